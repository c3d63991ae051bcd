#pragma once

namespace vmag {

// Whether the game has a back end that it can talk to.
enum class DependencyStatus { Available, UnavailableOther };

}  // namespace vmag
