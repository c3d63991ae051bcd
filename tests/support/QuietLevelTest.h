#pragma once

#include "engine/content/Scenes.h"
#include "engine/platform/Preferences.h"
#include "game/player/PlayerStats.h"
#include "game/waves/W_WaveController.h"
#include "support/InterfaceTest.h"

namespace vmag {

// The shipped level, woken but not yet started, with the tutorials done and no waves coming unless a test ends one.
class QuietLevelTest : public InterfaceTest {
public:
    QuietLevelTest() {
        for (const char* key : {"tutorialCompleted", "TutorialChargePickupComplete", "TutorialChompComplete"}) {
            Preferences::SetInt(key, 1);
        }
        LoadLevel();
    }

    static void LoadLevel() {
        Scenes::Load("SpaceShooterScene");
        World::Run(Phase::SceneLoad);
        The<W_WaveController>().FirstWaveWaitDuration = 1e6f;
    }

    template <class T>
    static T& The() {
        return *Find<T>(Search::WithInactive);
    }
    static Vec3 Head() { return The<PlayerStats>().Position(); }
};

}  // namespace vmag
