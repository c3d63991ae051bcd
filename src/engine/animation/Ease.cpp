#include "engine/animation/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace vmag {
namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;

// Each family is given by its slow-start form; the other two are mirrored from it.
float Sine(float t) {
    return 1 - std::cos(t * kHalfTurn / 2);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
float Expo(float t) {
    return (std::exp2(10 * t) - 1) / 1023;
}

float Back(float t) {
    constexpr float kPull = 1.7f;  // overshoots by a tenth
    return t * t * ((kPull + 1) * t - kPull);
}

float Elastic(float t) {
    constexpr float kPeriod = 0.3f;
    return Expo(t) * std::cos((1 - t) * 2 * kHalfTurn / kPeriod);
}

// Arcs that double in length and quadruple in height, the last one cut off at its top.
float Bounce(float t) {
    float x = t * 11;
    float halfWidth = 0.5f;
    while (halfWidth < 4 && x > 2 * halfWidth) {
        x -= 2 * halfWidth;
        halfWidth *= 2;
    }
    return x * (2 * halfWidth - x) / 16;
}

// In the order of the enumeration.
constexpr std::array kFamilies{Sine, Quad, Cubic, Expo, Back, Elastic, Bounce};

}  // namespace

float Eased(Ease ease, float t) {
    if (t >= 1) return 1;
    if (t <= 0 || ease == Ease::Step) return 0;
    if (ease == Ease::Linear) return t;

    const auto index = static_cast<size_t>(ease) - static_cast<size_t>(Ease::InSine);
    const auto slowStart = kFamilies.at(index / 3);
    switch (index % 3) {
        case 0: return slowStart(t);
        case 1: return 1 - slowStart(1 - t);
        default: return t < 0.5f ? slowStart(2 * t) / 2 : 1 - slowStart(2 - 2 * t) / 2;
    }
}

}  // namespace vmag
