/*
 * Describes the weighted items to the type system and draws the numbers that ItemAt turns into
 * items.
 */
#include "packages/sound/WeightedRandom.h"

#include <random>

#include "engine/core/Random.h"
#include "engine/core/Type.h"

namespace vmag::WeightedRandom {

void Item::Describe(Type<Item>& type) {
    type.Field("m_weight", &Item::m_weight);
    type.Field("m_chance", &Item::m_weight);  // its name in older content
}

void StringItem::Describe(Type<StringItem>& type) {
    type.Base<Item>();
    type.Field("m_itemId", &StringItem::m_itemId);
}

float Draw(float total, int seed) {
    if (seed == kNoSeed) return Random::Range(0.f, total);
    std::mt19937 generator(seed);
    // Dividing in double keeps all 32 bits of the output; the largest one gives exactly `total`.
    return total * static_cast<float>(static_cast<double>(generator()) / std::mt19937::max());
}

}  // namespace vmag::WeightedRandom
