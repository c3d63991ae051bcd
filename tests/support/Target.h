/*
 * Builds a stationary enemy from YAML for shots to hit, with a child Slot as its pattern position.
 */
#pragma once

#include "game/enemies/IRunnerEnemy.h"
#include "game/run/Health.h"
#include "support/SceneTest.h"

namespace vmag {

// Adds an enemy that stands still and takes what comes.
inline Health& BuildTarget(SceneTest& scene, Vec2 position, float radius, int hitPoints) {
    // Doubled braces come out of fmt as single ones; the {} take position and radius.
    Object& target = scene.Build(fmt::format(R"(
        tag: Enemy
        layer: Enemy
        position: [{}, {}]
        components:
          CircleCollider: {{radius: {}}}
          Health: {{}}
          IRunnerEnemy: {{patternPos: ./Slot}}
        children: [{{name: Slot}}])",
                                             position.x, position.y, radius));
    target.Get<IRunnerEnemy>()->ResetValues(0, nullptr, 0);
    Health& health = *target.Get<Health>();
    // Comes after the reset, so that hitPoints is what stands.
    health.currentHealth = health.maxHealth = hitPoints;
    return health;
}

}  // namespace vmag
