#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace vmag {

class Object;

// Every asset that the described fields of an object and of those under it lead to, also by way of templates and
// other assets. Each is listed once.
std::vector<Ref<Asset>> AssetsInReach(Object& top);

}  // namespace vmag
