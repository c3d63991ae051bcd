#include "engine/core/Curve.h"

#include "engine/core/Type.h"

namespace vmag {

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const Key& from = *(next - 1);
    const float span = next->time - from.time;
    const float rise = next->value - from.value;
    const float leaving = from.outSlope ? *from.outSlope * span : rise;
    const float arriving = next->inSlope ? *next->inSlope * span : rise;
    const float t = (time - from.time) / span;
    // The straight line plus what the slopes bend it by, which keeps straight segments exact.
    return from.value + rise * t + t * (1 - t) * ((leaving - rise) * (1 - t) - (arriving - rise) * t);
}

static Color BlendKeys(const std::vector<Gradient::Key>& keys, float time) {
    using Key = Gradient::Key;
    if (keys.empty()) return kWhite;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().color;
    if (next == keys.end()) return keys.back().color;
    const Key& from = *(next - 1);
    return Lerp(from.color, next->color, InverseLerp(from.time, next->time, time));
}

Color Gradient::Evaluate(float time) const {
    const Color color = BlendKeys(keys, time);
    return alpha.keys.empty() ? color : color.WithAlpha(alpha.Evaluate(time));
}

void Curve::Key::Describe(Type<Key>& type) {
    type.Field("time", &Key::time);
    type.Field("value", &Key::value);
    type.Field("inSlope", &Key::inSlope);
    type.Field("outSlope", &Key::outSlope);
}

void Curve::Describe(Type<Curve>& type) {
    type.Field("keys", &Curve::keys).Shorthand();
}

void Gradient::Key::Describe(Type<Key>& type) {
    type.Field("time", &Key::time);
    type.Field("color", &Key::color);
}

void Gradient::Describe(Type<Gradient>& type) {
    type.Field("keys", &Gradient::keys).Shorthand();
    type.Field("alpha", &Gradient::alpha);
}

}  // namespace vmag
