#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class AudioSource;
class SoundCueTrigger;

// Mutes a source while sound effects are switched off.
class AudioSourceMuteControl : public Component {
public:
    // The object's own when not set.
    Ref<AudioSource> aSource;

    static void Describe(Type<AudioSourceMuteControl>& type);

private:
    void OnEnable() override;
    void OnFrame() override;
    void ApplyMute();
};

// Stops its object's sound trigger when the game is paused.
class SoundCueOnPauseListener : public Component {
private:
    void OnStart() override;
    void OnPaused(bool isPaused);

    Ref<SoundCueTrigger> m_soundCueTrigger;
};

}  // namespace vmag
