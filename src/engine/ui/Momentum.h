#pragma once

#include "engine/core/Math.h"

// The feel that dragged things share.
namespace vmag {

// The share that is left after fading at `rate` per second.
inline float Decay(float rate, float seconds) {
    return std::exp(-rate * seconds);
}

// How far something follows a pull beyond its end: half at first, and never as far as `reach`.
inline float RubberBand(float pull, float reach) {
    return Ratio(pull * reach, 2 * reach + std::abs(pull));
}

// Folds one frame's movement into a velocity that remembers about a twentieth of a second.
inline float TrackVelocity(float velocity, float movement, float seconds) {
    constexpr float kForgetting = 20;
    return Lerp(Ratio(movement, seconds), velocity, Decay(kForgetting, seconds));
}

}  // namespace vmag
