#pragma once

#include "engine/animation/AnimationState.h"
#include "engine/core/Node.h"

namespace vmag {

class Object;

// Reads an animator's states and binds them to `owner` and the objects below it. What is wrong is left out, and added
// to `problems` with its file and line.
AnimationGraph ReadAnimation(const Node& states, Object& owner, Problems& problems);

}  // namespace vmag
