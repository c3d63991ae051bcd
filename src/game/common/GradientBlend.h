#pragma once

#include "engine/core/Curve.h"

// Blends two gradients at the key times of both. The variants only choose which kinds of key supply those times.
namespace vmag::Util::Gradient {

vmag::Gradient Lerp(const vmag::Gradient& a, const vmag::Gradient& b, float t, bool noAlpha = false,
                    bool noColor = false);

inline vmag::Gradient LerpNoAlpha(const vmag::Gradient& a, const vmag::Gradient& b, float t) {
    return Lerp(a, b, t, true, false);
}
inline vmag::Gradient LerpNoColor(const vmag::Gradient& a, const vmag::Gradient& b, float t) {
    return Lerp(a, b, t, false, true);
}

}  // namespace vmag::Util::Gradient
