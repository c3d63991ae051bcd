#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace vmag {

// The table "contacts": which object layers make contacts with each other. Casts do not consult it.
class ContactRules : public Asset {
public:
    // A layer listed here meets only the layers it names and those that name it. Two unlisted layers always meet.
    std::map<std::string, std::vector<std::string>> meets;

    bool Meet(const std::string& layerA, const std::string& layerB) const;

    static void Describe(Type<ContactRules>& type);
};

}  // namespace vmag
