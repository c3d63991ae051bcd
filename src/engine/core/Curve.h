#pragma once

#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace vmag {

// Hermite keys in rising time. It holds its end values outside them and reads 0 when empty.
// Content: [[time, value], [time, value, inSlope, outSlope], ...]
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
        // Without a slope the curve heads straight for the neighbouring key.
        std::optional<float> inSlope;
        std::optional<float> outSlope;

        static void Describe(Type<Key>& type);
    };
    std::vector<Key> keys;

    float Evaluate(float time) const;

    static void Describe(Type<Curve>& type);
};

// Colours in rising time, blended linearly; white when empty. Content: [[time, colour], ...]
struct Gradient {
    struct Key {
        float time = 0;
        Color color;

        static void Describe(Type<Key>& type);
    };
    std::vector<Key> keys;
    // When it has keys, this replaces the colours' own alpha.
    Curve alpha;

    Color Evaluate(float time) const;

    static void Describe(Type<Gradient>& type);
};

}  // namespace vmag
