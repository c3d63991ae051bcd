/*
 * Sets up the small field shared by the formation and wave controller tests, and turns lists of
 * points into live formations on it. BuildField has to run first, since it creates the spawner and
 * the pool that the other helpers rely on. Slots writes the text that SpawnFormation parses, and
 * KillAll finishes off what that returned.
 */
#pragma once

#include "game/enemies/IRunnerEnemy.h"
#include "game/run/GameManager.h"
#include "game/waves/P_PatternSpawner.h"
#include "game/waves/P_ScenePattern.h"
#include "support/SceneTest.h"

namespace vmag {

// A field of 5.6 by 10 with a spawner, and a pool of plain enemies: SwarmEnemy, Diver, Gunner and Missile.
class WaveFixture : public SceneTest {
protected:
    // `more` is further components beside the spawner.
    void BuildField(const std::string& more = "") {
        // The order of ItemsToPool matters, as tests expect tag IDs counted from it. `more` lands
        // inside the components of Waves, so it must consist of `Name: {...}` entries.
        Build(R"(
- {name: Machine, position: [0, -4], components: {Health: {}, GameManager: {playerHealth: .}}}
- name: Pool
  components:
    EnemyPooler:
      ItemsToPool: [[EmptyPattern, 1, waves/holder], [SwarmEnemy, 1, ./Swarmer], [Diver, 1, ./Diver], [Gunner, 1, ./Gunner],
                    [Missile, 1, ./Missile]]
  children:
    - &enemy {name: Swarmer, active: false, children: [{name: Slot}],
              components: {Health: {maxHealth: 10}, IRunnerEnemy: {patternPos: ./Slot}}}
    - {<<: *enemy, name: Diver, components: {IRunnerEnemy: {CanAttack: true}}}
    - <<: *enemy
      name: Gunner
      components:
        IRunnerEnemy: {CanShoot: true, TokensRequired: 2}
        EnemyProjectileWeapon: {enemy: ., weaponAttributes: {chargeTime: 0.5, fireRate: 1}, projectileSet: {}, shootingPoints: [.]}
    - {name: Missile, active: false, components: {IRunnerEnemyProjectile: {MoveOnWake: false}}}
- name: Waves
  components: {P_PatternSpawner: {MissileWaveTemplateKey: Missile}, TokenManager: {}, )" +
              more + "}");
        // GameManager is created by the build above, so its bounds can only be set from here on.
        GameManager::Instance->XBounds = {-2.8f, 2.8f};
        GameManager::Instance->YBounds = {-5, 5};
        Step();
        TakeWarnings();  // about the music, which this scene lacks
    }

    // Slots of one tag at the given points, as an `Enemies` entry.
    static std::string Slots(const std::vector<Vec2>& points, const std::string& tag = "SwarmEnemy") {
        // Every entry ends in a comma, including the last, which the parser accepts.
        std::string slots;
        for (const Vec2& point : points)
            slots += fmt::format("{{EndPosition: [{}, {}], EnemyTag: {}}}, ", point.x, point.y, tag);
        return "Enemies: [" + slots + "]";
    }

    // Adds the outer braces itself, so `fields` is a bare list of keys.
    P_ScenePattern& SpawnFormation(const std::string& fields) {
        return *P_PatternSpawner::Instance->SpawnPattern(BuildAsset<P_Pattern>("{" + fields + "}"));
    }

    // LivingEnemy yields nothing for a dead slot, so formations that are already partly killed can
    // be passed. Sub-formations are cleared at every depth.
    static void KillAll(P_ScenePattern& formation) {
        for (int ID = 0; ID < Count(formation.patternEnemies); ++ID) {
            if (const Ref<IRunnerEnemy> enemy = formation.LivingEnemy(ID)) enemy->KillEnemy(false, false);
        }
        for (const Ref<P_ScenePattern>& sub : formation.subPatterns) KillAll(*sub);
    }
};

}  // namespace vmag
