#pragma once

#include <deque>

#include "drive/pilot/Sight.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace vmag {

class IntraLevelUpgradeScreen;
class PlayerController;

// Where the pilot steers the head: the sides where the machine stops, which a screen wider than 9:16 has short of its
// own, and a little inside its lowest and highest. A screen taller than 9:16 raises that lowest above its bottom.
Rect SteeringField(const PlayerController& controller);

// Plays a level by touch alone, acting on what it saw a human's reaction time ago.
// It leaves the pause, revive and game-over panels to the script.
class Pilot {
public:
    enum class Duties { Everything, CardsOnly };

    explicit Pilot(Duties duties) : m_duties(duties) {}
    ~Pilot() { Lift(); }
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;

    // Before each frame.
    void Act();

private:
    void PickCard(IntraLevelUpgradeScreen& screen);
    void Fly(PlayerController& controller);
    void Press(Vec2 pixel);
    void Lift();

    Duties m_duties;
    Sight m_sight;
    std::deque<Glance> m_glances;
    RandomGenerator m_random{"pilot"};
    int m_frame = 0;
    // Frames for which the finger does nothing.
    int m_pause = 0;
    bool m_readCards = false;
    bool m_pressed = false;

    // On the play plane: where the head should end up, where it is being steered now, and the finger's offset from
    // that.
    Vec2 m_course;
    Vec2 m_steered;
    Vec2 m_grip;
};

}  // namespace vmag
