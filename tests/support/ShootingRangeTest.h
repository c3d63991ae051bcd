/*
 * Sets up a scene for testing shots: one Build call adds the game manager, the shipped projectiles
 * and small pools, then the play area is bounded and one frame runs before the test body.
 */
#pragma once

#include "game/enemies/IRunnerEnemy.h"
#include "game/pools/Poolers.h"
#include "game/projectiles/ProjectileManager.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "support/Target.h"

namespace vmag {

// A play area of 6 by 10 with the shipped shots and their manager, and targets that stand still.
class ShootingRangeTest : public SceneTest {
public:
    // High enough that a target outlasts many hits, so that Lost can add up their damage.
    static constexpr int kTargetHealth = 10000;

    ShootingRangeTest() {
        Build(R"(
          - components: {GameManager: {}}
          - template: level/projectiles
          - components:
              EffectPooler:
                ItemsToPool: [[Projectile, 2, shots/projectile], [Needle, 2, shots/needle], [Lance, 1, shots/lance],
                              [Seeker, 1, shots/seeker], [Shell, 1, shots/shell], [Rocket, 1, shots/rocket],
                              [Wave, 1, shots/wave], [SiegeWave, 1, shots/siege_wave], [ShellBurst, 1, shots/shell_burst]]
          - components: {PlayerPooler: {ItemsToPool: [[Pellet, 1, shots/needle]]}})");
        // Set only after Build, which adds the GameManager that is reached here.
        GameManager::Instance->XBounds = {-3, 3};
        GameManager::Instance->YBounds = {-5, 5};
        Step();
    }

    static ProjectileManager& Manager() { return *ProjectileManager::Instance; }

    Health& AddTarget(float x, float y, float radius = 0.3f) {
        return BuildTarget(*this, {x, y}, radius, kTargetHealth);
    }
    // A target left with 9990 has lost 10.
    static int Lost(const Health& target) { return kTargetHealth - target.currentHealth; }
};

}  // namespace vmag
