/*
 * Blends the mixer towards one of four snapshots and remembers the latest target. Blends go
 * through BlendTo, from the SetMix calls at once and from TransitionToSnapshot a frame later, so
 * CurrentSnapshot tells where the mix is heading, not whether it has arrived.
 */
#include "game/music/MixManager.h"

#include "engine/audio/AudioMixer.h"
#include "packages/sound/SceneInstance.h"

namespace vmag {

REGISTER_TYPE(MixManager);

void MixManager::Describe(Type<MixManager>& type) {
    type.Field("MixSnapshot_MainMenu", &MixManager::MixSnapshot_MainMenu).Required();
    type.Field("MainMenuTransitionTime", &MixManager::MainMenuTransitionTime);
    type.Field("MixSnapshot_GamePlay", &MixManager::MixSnapshot_GamePlay).Required();
    type.Field("GamePlayTransitionTime", &MixManager::GamePlayTransitionTime);
    type.Field("MixSnapshot_LevelUp", &MixManager::MixSnapshot_LevelUp).Required();
    type.Field("MixSnapshot_GameOver", &MixManager::MixSnapshot_GameOver).Required();
    type.State("_currentAudioSnapshot", &MixManager::_currentAudioSnapshot);
    type.Operation("SetMix_Menu", &MixManager::SetMix_Menu);
    type.Operation("SetMix_GamePlay", &MixManager::SetMix_GamePlay);
    type.Operation("SetMix_LevelUp", &MixManager::SetMix_LevelUp);
    type.Operation("SetMix_GameOver", &MixManager::SetMix_GameOver);
}

Ref<MixManager> MixManager::Instance() {
    return SceneInstance<MixManager>();
}

void MixManager::OnWake() {
    // A surplus manager removes its own component and leaves the object alone.
    if (Instance() != this) return Destroy(this);
    // Records the snapshot without starting a blend.
    _currentAudioSnapshot = MixSnapshot_MainMenu;
}

Routine MixManager::TransitionToSnapshot(Ref<AudioMixerSnapshot> snapshot) {
    co_await NextFrame();
    BlendTo(snapshot, 1);
}

void MixManager::BlendTo(Ref<AudioMixerSnapshot> snapshot, float seconds) {
    // Recorded even when it is none; then no blend starts.
    _currentAudioSnapshot = snapshot;
    if (snapshot) snapshot->TransitionTo(seconds);
}

}  // namespace vmag
