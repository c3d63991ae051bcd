/*
 * Samples both gradients at the merged key times and mixes each pair of samples by t; the set
 * keeps the times sorted and free of duplicates.
 */
#include "game/common/GradientBlend.h"

#include <set>

namespace vmag {

Gradient Util::Gradient::Lerp(const vmag::Gradient& a, const vmag::Gradient& b, float t, bool noAlpha, bool noColor) {
    std::set<float> times;
    for (const vmag::Gradient* gradient : {&a, &b}) {
        const bool coloursCarryAlpha = gradient->alpha.keys.empty();
        // Without alpha keys, the colour keys supply the alpha times too, so noColor alone does
        // not drop them.
        if (!noColor || (!noAlpha && coloursCarryAlpha)) {
            for (const auto& key : gradient->keys) times.insert(key.time);
        }
        if (noAlpha) continue;
        for (const auto& key : gradient->alpha.keys) times.insert(key.time);
    }

    vmag::Gradient blend;
    for (const float time : times) blend.keys.push_back({time, vmag::Lerp(a.Evaluate(time), b.Evaluate(time), t)});
    return blend;
}

}  // namespace vmag
