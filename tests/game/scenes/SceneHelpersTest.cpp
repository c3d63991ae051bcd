/*
 * Changes scenes through two helpers and uses Ref, which tests false once its object is destroyed,
 * to see what survives.
 */
#include "game/scenes/SceneHelpers.h"

#include "engine/content/Scenes.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

using SceneHelpersTest = SceneTest;

TEST_F(SceneHelpersTest, ALoaderChangesTheSceneAndOnlyMarkedObjectsStay) {
    const Ref<Object> keptFromStart = BuildWith<DoNotDestroyOnLoad>().Owner();
    const Ref<Object> keptFromEnable = BuildWith<NoDestroyOnLoad>().Owner();
    const Ref<SceneLoader> loader = BuildWith<SceneLoader>("{sceneName: StudioSplash}");
    loader->LoadScene();
    Step();
    EXPECT_EQ(Scenes::Current(), "StudioSplash");
    EXPECT_TRUE(keptFromStart);
    EXPECT_TRUE(keptFromEnable);
    EXPECT_FALSE(loader);

    // Built only now, because an unmarked helper made earlier would have gone the way of the
    // loader.
    BuildWith<SceneHelper>().ToMainMenu();
    Step();
    EXPECT_EQ(Scenes::Current(), "MainMenu");
}

}  // namespace
}  // namespace vmag
