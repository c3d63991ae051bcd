#pragma once

#include <string>
#include <vector>

namespace vmag {

// Loads every scene, template and table without waking anything, and returns what was logged as wrong on the way.
std::vector<std::string> ValidateContent();

}  // namespace vmag
