#pragma once

#include "packages/sound/ISound.h"
#include "packages/sound/SoundTrigger.h"

namespace vmag {

class AudioManager;

// A trigger that plays through the audio manager and can stop its latest play.
class ManagedSoundTrigger : public SoundTrigger {
public:
    void Stop() override;

protected:
    void HandleEnable() override;

    // Takes the latest play. A refused one must not lose the handle of a loop that is still sounding.
    void Hold(Playback play) {
        if (play) m_playbackContext = std::move(play);
    }

    Ref<AudioManager> m_audioManager;
    Playback m_playbackContext;
};

// Plays one sound, on its object's SingleAudioSource if there is one. A placed sound follows the emitter.
class SoundCueTrigger : public ManagedSoundTrigger {
public:
    Ref<ISound> m_sound;
    // The emitter, when that is not the trigger's own object.
    Ref<Object> m_soundPositionSource;

    Vec3 EmitterPosition() const { return m_soundPositionSource ? m_soundPositionSource->Position() : Position(); }

    static void Describe(Type<SoundCueTrigger>& type);

protected:
    void HandleWake() override;
    void HandleFrame() override;
    void PlayInternal() override;

private:
    Ref<IAudioSourceProvider> m_audioSourceProvider;
};

// Plays the one of its sounds that is asked for by name.
class SoundCueTriggerBank : public ManagedSoundTrigger {
public:
    std::vector<Ref<ISound>> m_sounds;

    using SoundTrigger::Play;
    void Play(std::string_view sound);

    static void Describe(Type<SoundCueTriggerBank>& type);

private:
    void PlayInternal() override;

    Ref<ISound> m_selectedSound;
};

// The first sound of that name, which may be given without its table: "hit" finds "sounds/hit".
Ref<ISound> FindInSoundBank(const std::vector<Ref<ISound>>& sounds, std::string_view name);

}  // namespace vmag
