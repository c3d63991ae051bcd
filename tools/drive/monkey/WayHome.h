#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vmag {

class Control;
class Driver;

// A control that would answer a tap at `point`.
struct ControlInReach {
    Ref<Control> control;
    Vec2 point;

    const std::string& Name() const;
    // A stage on the map.
    bool IsStage() const;
};

std::vector<ControlInReach> FindControlsInReach();

enum class RunningLevel { Leave, PlayOut };

// Gets from any state to the menu's map as a player would, by the pilot and the visible buttons, and signs in as
// `address` if nobody is signed in. Throws a DriveError at a dead end.
void FindWayHome(Driver& driver, RunningLevel level, const std::string& address);

}  // namespace vmag
