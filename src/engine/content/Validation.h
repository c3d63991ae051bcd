#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vmag {

// Loads every scene, template and table without waking anything, and returns what was logged as wrong on the way.
std::vector<std::string> ValidateContent();
// The same for whatever `load` loads.
std::vector<std::string> Validate(const std::function<void()>& load);
// True inside those two. A rule that has to load other content asks, so that the running game is spared it.
bool IsValidating();

}  // namespace vmag
