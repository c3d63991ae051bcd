#include "game/music/AudioSourceReset.h"

#include "engine/audio/AudioOutput.h"
#include "game/hud/GameOverPanel.h"
#include "game/hud/PausePanel.h"
#include "game/menu/MainMenuController.h"
#include "game/music/MixManager.h"
#include "game/run/GameManager.h"
#include "game/upgrades/IntraLevelUpgradeHandler.h"
#include "packages/sound/AudioManager.h"

namespace vmag {
namespace {

// The music player's two sources are the last children of the audio manager's object.
void RestartMusic(const Object& audioRoot) {
    const int count = audioRoot.ChildCount();
    for (int child = count - 1; child >= std::max(count - 2, 0); --child) {
        if (const auto source = audioRoot.Child(child).Get<AudioSource>()) source->Play();
    }
}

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

void AudioSourceReset::ResetAudio() {
    if (const auto audio = AudioManager::Instance()) RestartMusic(audio->Owner());
    if (const auto mix = MixManager::Instance()) RestoreMix(*mix);
}

}  // namespace vmag
