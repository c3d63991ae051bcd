/*
 * Supplies the fixture that the steering and part tests share: a small level built from YAML text,
 * helpers that add opponents, and conversions from world points to screen points. BuildMachine
 * comes first in a test that uses stats, controller, Head or PixelOf, because it creates the
 * machine and the camera they rely on. Opponents are added afterwards, and Lost then reads what a
 * chomp has taken from them.
 */
#pragma once

#include "engine/render/Camera.h"
#include "game/bosses/EnemyBoss.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStats.h"
#include "game/run/Health.h"
#include "support/InterfaceTest.h"

namespace vmag {

// A bare machine at (0, -3) in an empty level, with sturdy enemies that stand still.
class MachineTest : public InterfaceTest {
public:
    // A round number keeps shares of health exact. AddBoss writes the same 10000 out in its YAML,
    // so the two have to change together.
    static constexpr int kSturdy = 10000;

    // Each argument is the inside of a YAML map: further fields, or further components of the head.
    void BuildMachine(const std::string& statsFields = "", const std::string& controllerFields = "",
                      const std::string& headComponents = "") {
        // Doubled braces are literal braces for fmt, and single pairs take the arguments in order.
        // An empty argument leaves a trailing comma, which a YAML flow map accepts.
        Build(fmt::format(R"(
            - template: level/camera
            - name: Managers
              components: {{GameManager: {{}}, TimeManager: {{}}, FrameHolder: {{}}}}
            - name: Player
              components: {{InputHandler: {{}}, TapInputDetector: {{}}, PlayerDisabler: {{}}}}
              children:
                - name: Head
                  tag: Player
                  position: [0, -3]
                  components: {{CircleCollider: {{radius: 0.25}}, Health: {{}},
                               PlayerStats: {{chargeFunctionality: PickupCollect, chompInitialRadius: 20,
                                              chompChainRadius: 20, chompBossRadius: 20, {}}},
                               PlayerController: {{lerpSpeed: 20, minClamp: 1, tiltBackSpeed: 10, {}}}, {}}})",
                          statsFields, controllerFields, headComponents));
        stats = Find<PlayerStats>();
        controller = Find<PlayerController>();
        // A second passes before the test gets the machine, so times measured in a test begin
        // after this settling.
        RunFor(1);
    }

    IRunnerEnemy& AddEnemy(Vec2 position) {
        const Object& object = Build(fmt::format(R"(
            {{tag: Enemy, position: [{}, {}], children: [{{name: Slot}}],
              components: {{CircleCollider: {{radius: 0.1}}, Health: {{maxHealth: {}}}, IRunnerEnemy: {{patternPos: ./Slot}}}}}})",
                                                 position.x, position.y, kSturdy));
        IRunnerEnemy& enemy = *object.Get<IRunnerEnemy>();
        enemy.ResetValues(0, nullptr, 0);
        Step(2);
        return enemy;
    }

    EnemyBoss& AddBoss() {
        // The boss is placed at its enterYValue with movement stopped, so it stays at y = 3. Its
        // hit box sits on a child and points back to it.
        const Object& object = Build(R"(
            position: [0, 3]
            components: {Health: {maxHealth: 10000}, EnemyBoss: {stopMovement: true, enterYValue: 3, deathDuration: 5}}
            children: [{name: Hull, components: {SpriteRenderer: {}, BossHitBox: {theBoss: ..}}}])");
        Step(5);
        return *object.Get<EnemyBoss>();
    }

    // Works from any component, as long as the same object carries a Health.
    static int Lost(const Component& victim) {
        return victim.Get<Health>()->maxHealth - victim.Get<Health>()->currentHealth;
    }
    static Vec2 PixelOf(Vec2 point) { return XY(Camera::Main()->WorldToScreen(Vec3(point, 0))); }
    // Where the finger holds the head in its starting place.
    static Vec2 HomePixel() { return PixelOf({0, -3.5f}); }
    Vec2 Head() const { return XY(stats->Position()); }

    Ref<PlayerStats> stats;
    Ref<PlayerController> controller;
};

}  // namespace vmag
