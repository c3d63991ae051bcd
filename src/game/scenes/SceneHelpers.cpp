/*
 * Loads scenes by name for its callers: SceneHelper takes the name with the call, while
 * SceneLoader keeps one in its required sceneName field.
 */
#include "game/scenes/SceneHelpers.h"

#include "engine/content/Scenes.h"
#include "game/music/GameSoundManager.h"

namespace vmag {

REGISTER_TYPE(SceneHelper);

void SceneHelper::Describe(Type<SceneHelper>& type) {
    type.Operation("ToMainMenu", &SceneHelper::ToMainMenu);
    type.Operation("LoadScene", &SceneHelper::LoadScene);
}

void SceneHelper::ToMainMenu() {
    // Calling LoadScene with the menu's name would change the scene but leave out this switch of
    // music.
    GameSoundManager::SetMusicMenu();
    LoadScene("MainMenu");
}

void SceneHelper::LoadScene(const std::string& name) {
    Scenes::Load(name);
}

REGISTER_TYPE(SceneLoader);

void SceneLoader::Describe(Type<SceneLoader>& type) {
    type.Field("sceneName", &SceneLoader::sceneName).Required();
    type.Operation("LoadScene", &SceneLoader::LoadScene);
}

void SceneLoader::LoadScene() {
    Scenes::Load(sceneName);
}

REGISTER_TYPE(DoNotDestroyOnLoad);
REGISTER_TYPE(NoDestroyOnLoad);

}  // namespace vmag
