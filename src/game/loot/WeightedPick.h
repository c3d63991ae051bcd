#pragma once

#include <numeric>
#include <optional>

#include "engine/core/Lists.h"
#include "engine/core/Random.h"

namespace vmag {

// An index drawn by weight. None when the draw passes them all, as it does when they are all 0.
inline std::optional<int> PickByWeight(const std::vector<float>& weights) {
    float rest = std::accumulate(weights.begin(), weights.end(), 0.f) * Random::Fraction();
    for (int i = 0; i < Count(weights); ++i) {
        if (rest < weights[i]) return i;
        rest -= weights[i];
    }
    return std::nullopt;
}

}  // namespace vmag
