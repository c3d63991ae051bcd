/*
 * Sets up the scene that the enemy tests share: camera, managers, pools, shots and a player with
 * plain health to hit. Tests launch a pooled enemy by tag or build a custom one, and both ways end
 * in the same reset, so the enemy is ready to use. Damage and shots are then read from the live
 * scene.
 */
#pragma once

#include "game/enemies/IRunnerEnemy.h"
#include "game/player/PlayerStats.h"
#include "game/pools/Poolers.h"
#include "game/projectiles/Projectile.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "support/SceneTest.h"

namespace vmag {

// The shipped pools and shots, and an unarmed machine that stands still at (0, -3).
class BattleTest : public SceneTest {
public:
    // Must equal the maxHealth given to Head in the scene text, as MachineDamage subtracts the
    // current health from it.
    static constexpr int kMachineHealth = 1000;

    BattleTest() {
        Build(R"(
            - {position: [0, 0, -10], components: {Camera: {fieldOfView: 53}}}
            - components: {GameManager: {playerHealth: /Head, playerStats: /Head}, TimeManager: {}, IRunnerBossControl: {}}
            - template: level/pools
            - template: level/projectiles
            - name: Head
              tag: Player
              layer: Player
              position: [0, -3]
              components: {CircleCollider: {radius: 0.25}, Health: {maxHealth: 1000},
                           PlayerStats: {chompInitialRadius: 20, chompChainRadius: 20},
                           PlayerController: {enabled: false, lerpSpeed: 20, minClamp: 1}})");
        // The managers have to start before Game() is used. The bounds are set after that, so
        // these values are the ones in force when a test begins.
        Step();
        Game().XBounds = {-2.8f, 2.8f};
        Game().YBounds = {-5, 5};
    }

    static GameManager& Game() { return *GameManager::Instance; }
    static int MachineDamage() { return kMachineHealth - Game().playerHealth->currentHealth; }
    static int ShotsInFlight() { return Count(FindAll<Projectile>()); }

    static IRunnerEnemy& Launch(std::string_view tag, Vec2 position) {
        return Ready(*EnemyPooler::SharedInstance->SpawnPoolObject(tag, {position, 0}));
    }
    // An enemy at (0, 2) on the shipped base, with overrides and children as in a template.
    IRunnerEnemy& Custom(const std::string& entries) {
        return Ready(Build(fmt::format("{{template: enemies/parts/base, position: [0, 2], {}}}", entries)));
    }

private:
    static IRunnerEnemy& Ready(const Object& object) {
        IRunnerEnemy& enemy = *object.Get<IRunnerEnemy>();
        // Resets with no formation; a test that wants one calls ResetValues again with its own.
        enemy.ResetValues(0, nullptr, 0);
        return enemy;
    }
};

}  // namespace vmag
