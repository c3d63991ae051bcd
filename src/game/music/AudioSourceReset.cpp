#include "game/music/AudioSourceReset.h"

#include "engine/audio/AudioOutput.h"
#include "game/hud/GameOverPanel.h"
#include "game/hud/PausePanel.h"
#include "game/menu/MainMenuController.h"
#include "game/music/MixManager.h"
#include "game/run/GameManager.h"
#include "game/upgrades/IntraLevelUpgradeHandler.h"

namespace vmag {
namespace {

bool IsGameOverShown() {
    const auto game = GameManager::Instance;
    return game && game->gameOverPanel && game->gameOverPanel->Owner().IsActive();
}

void RestoreMix(MixManager& mix) {
    if (MainMenuController::Instance) return mix.SetMix_Menu();
    const auto upgrades = IntraLevelUpgradeHandler::Instance;
    if (!upgrades) return;
    if (upgrades->CurrentlyUpgrading() || (PausePanel::Instance && PausePanel::Instance->IsOpen)) {
        mix.SetMix_LevelUp();
    } else if (IsGameOverShown()) {
        mix.SetMix_GameOver();
    } else {
        mix.SetMix_GamePlay();
    }
}

}  // namespace

REGISTER_TYPE(AudioSourceReset);

void AudioSourceReset::Describe(Type<AudioSourceReset>& type) {
    type.Operation("ResetAudio", &AudioSourceReset::ResetAudio);
}

void AudioSourceReset::OnEnable() {
    AudioOutput::DeviceChanged.Subscribe(this, &AudioSourceReset::ResetAudio);
}

void AudioSourceReset::OnDisable() {
    AudioOutput::DeviceChanged.Unsubscribe(this);
}

// The music is left alone: a change of device stops no source, since each voice keeps its own playhead and the new
// device takes it up from there. Starting the player's sources again would throw the track back to its first sample,
// or replay a track that had ended or faded out.
void AudioSourceReset::ResetAudio() {
    if (const auto mix = MixManager::Instance()) RestoreMix(*mix);
}

}  // namespace vmag
