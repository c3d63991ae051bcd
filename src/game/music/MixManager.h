#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class AudioMixerSnapshot;

// Moves the mixer between the balances of the menu, of play, of the pause and card screens, and of the end of a run.
class MixManager : public Component {
public:
    Ref<AudioMixerSnapshot> MixSnapshot_MainMenu;
    float MainMenuTransitionTime = 1.5f;
    Ref<AudioMixerSnapshot> MixSnapshot_GamePlay;
    float GamePlayTransitionTime = 2;
    Ref<AudioMixerSnapshot> MixSnapshot_LevelUp;
    Ref<AudioMixerSnapshot> MixSnapshot_GameOver;

    // None when the scene has no manager.
    static Ref<MixManager> Instance();

    void SetMix_Menu() { BlendTo(MixSnapshot_MainMenu, MainMenuTransitionTime); }
    void SetMix_GamePlay() { BlendTo(MixSnapshot_GamePlay, GamePlayTransitionTime); }
    void SetMix_LevelUp() { BlendTo(MixSnapshot_LevelUp, 0); }
    void SetMix_GameOver() { BlendTo(MixSnapshot_GameOver, 0.5f); }
    // Blends over a second, from the next frame on.
    Routine TransitionToSnapshot(Ref<AudioMixerSnapshot> snapshot);
    Ref<AudioMixerSnapshot> CurrentSnapshot() const { return _currentAudioSnapshot; }

    static void Describe(Type<MixManager>& type);

private:
    void OnWake() override;
    void BlendTo(Ref<AudioMixerSnapshot> snapshot, float seconds);

    Ref<AudioMixerSnapshot> _currentAudioSnapshot;
};

}  // namespace vmag
