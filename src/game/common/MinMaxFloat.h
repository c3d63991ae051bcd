#pragma once

#include "engine/core/Random.h"
#include "engine/core/Type.h"

namespace vmag {

// A tuning value that is a range. Content: [min, max].
struct MinMaxFloat {
    float min = 0;
    float max = 0;

    float RandomValue() const { return Random::Range(min, max); }
    int RandomValueInt() const { return RoundToInt(RandomValue()); }
    float Clamp(float value) const { return vmag::Clamp(value, min, max); }
    // Not clamped; 0 for a range without width.
    float NormalizedValue(float value) const { return Ratio(value - min, max - min); }
    float LerpValue(float t) const { return Lerp(min, max, t); }

    static void Describe(Type<MinMaxFloat>& type) {
        type.Field("min", &MinMaxFloat::min);
        type.Field("max", &MinMaxFloat::max);
    }
};

}  // namespace vmag
