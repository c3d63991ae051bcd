#pragma once

#include <exception>

#include "engine/core/Event.h"

namespace vmag {

// Raised, after the error line, for each exception that the engine catches at the edge of a callback.
Event<std::exception>& UncaughtException();

}  // namespace vmag
