/*
 * Decides from a table of layer names whether two layers meet, whichever of them is passed first.
 */
#include "engine/physics/ContactRules.h"

#include "engine/core/Lists.h"
#include "engine/core/Type.h"

namespace vmag {

REGISTER_TYPE(ContactRules);

void ContactRules::Describe(Type<ContactRules>& type) {
    type.Field("meets", &ContactRules::meets);
}

bool ContactRules::Meet(const std::string& layerA, const std::string& layerB) const {
    const auto a = meets.find(layerA);
    const auto b = meets.find(layerB);
    if (a == meets.end() && b == meets.end()) return true;
    // With only "a" listed, naming "b", an unlisted "c" does not meet "a".
    return (a != meets.end() && Contains(a->second, layerB)) || (b != meets.end() && Contains(b->second, layerA));
}

}  // namespace vmag
