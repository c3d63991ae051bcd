/*
 * Keeps either the menu's or the level's music object active, and plays two short sounds at the
 * manager's own position. The calls are static and look the manager up afresh each time, so
 * callers hold no reference to it. Without a manager the music calls leave a warning in the log,
 * while the sound calls do nothing.
 */
#include "game/music/GameSoundManager.h"

#include "packages/sound/ISound.h"
#include "packages/sound/SceneInstance.h"

namespace vmag {

REGISTER_TYPE(GameSoundManager);

void GameSoundManager::Describe(Type<GameSoundManager>& type) {
    type.Field("StartButtonSound", &GameSoundManager::StartButtonSound);
    type.Field("StartLevelSound", &GameSoundManager::StartLevelSound);
    type.Field("MusicMenuObj", &GameSoundManager::MusicMenuObj).Required();
    type.Field("GameMusicObj", &GameSoundManager::GameMusicObj).Required();
    type.Operation("SetMusicMenu", &GameSoundManager::SetMusicMenu);
    type.Operation("SetMusicGame", &GameSoundManager::SetMusicGame);
    type.Operation("PlayStartButtonSound", &GameSoundManager::PlayStartButtonSound);
    type.Operation("PlayStartLevelSound", &GameSoundManager::PlayStartLevelSound);
}

Ref<GameSoundManager> GameSoundManager::Instance() {
    return SceneInstance<GameSoundManager>();
}

void GameSoundManager::SetMusicMenu() {
    const auto manager = Instance();
    if (!manager) return Log::Warning("Game Sound Manager Instance was null when setting menu music! Aborting!");
    // Both objects are set on every switch, so the result doesn't depend on which was active
    // before, and a repeated call changes nothing.
    manager->MusicMenuObj->SetActive(true);
    manager->GameMusicObj->SetActive(false);
}

void GameSoundManager::SetMusicGame() {
    const auto manager = Instance();
    if (!manager) return Log::Warning("Game Sound Manager Instance was null when setting game music! Aborting!");
    manager->MusicMenuObj->SetActive(false);
    manager->GameMusicObj->SetActive(true);
}

void GameSoundManager::PlayStartButtonSound() {
    // The sound reference goes to PlaySound unchecked, as its field isn't marked as required.
    if (const auto manager = Instance()) PlaySound(manager->StartButtonSound, manager->Position());
}

void GameSoundManager::PlayStartLevelSound() {
    if (const auto manager = Instance()) PlaySound(manager->StartLevelSound, manager->Position());
}

}  // namespace vmag
