#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/Random.h"

namespace vmag {

class Driver;

// Operates the whole game at random, to find crashes, logged errors and dead ends. It throws a DriveError for those.
class Monkey {
public:
    explicit Monkey(Driver& driver) : m_driver(driver) {}

    // Runs at least that many frames, and ends in the menu.
    void Run(int64_t frames);
    std::string Report() const;

private:
    void RunSpell(int64_t lastFrame);
    void EnterLevel();
    void MakeGesture();
    void GoHome();
    void LetGo();

    void TapControl();
    void TapTwoControls();
    void TapAnywhere();
    void Drag();
    void LeaveFingerDown();
    void TurnWheel();
    void PressBack();
    void Write();
    void LookAway();
    void LetPilotFly();
    void Idle();
    void Draw();

    Vec2 AnyPoint();
    Vec2 PointOfAnyControl();
    void RunFrames(int least, int most);
    std::string Address() const;

    Driver& m_driver;
    RandomGenerator m_random{"monkey"};

    std::map<std::string, int64_t> m_framesByScene;
    std::set<std::string> m_tappedControls;
    int m_gestures = 0;
    int m_restarts = 0;
    int m_waysHome = 0;
};

}  // namespace vmag
