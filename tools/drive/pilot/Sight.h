#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Shape.h"

namespace vmag {

class Component;
class EnemyBoss;
class Object;

// What could be seen of the field at one moment.
struct Glance {
    struct Thing {
        Shape shape;
        Vec2 velocity;
        // How much it matters: the harm of a danger, the worth of a target or a pickup.
        float weight = 1;

        Vec2 CenterAfter(float seconds) const { return shape.center + velocity * seconds; }
    };

    float gameTime = 0;
    std::vector<Thing> dangers;
    std::vector<Thing> targets;
    std::vector<Thing> pickups;
    bool chompReady = false;
};

// Looks at the level as a player does: only at what is on screen, with speeds judged from one glance to the next.
class Sight {
public:
    Glance Look();

private:
    void SeeShots(Glance& glance);
    void SeeEnemies(Glance& glance);
    void SeeBoss(Glance& glance, const EnemyBoss& boss);
    static void SeeBeams(Glance& glance, const Object& enemy);
    static void SeeBlasts(Glance& glance);
    void SeePickups(Glance& glance);
    void Note(std::vector<Glance::Thing>& things, const Component& source, Shape shape, float weight);

    std::map<uint32_t, Vec2> m_before;
    std::map<uint32_t, Vec2> m_now;
    float m_lastTime = 0;
    float m_elapsed = 0;
};

}  // namespace vmag
