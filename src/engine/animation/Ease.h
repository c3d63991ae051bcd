#pragma once

namespace vmag {

// How a movement spends its time. In starts slowly, Out ends slowly; Back overshoots, Elastic rings, and Step holds
// the start until the very end.
enum class Ease {
    Linear,
    Step,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The share of the way covered after the share `t` of the time: exactly 0 up to t = 0 and exactly 1 from t = 1.
float Eased(Ease ease, float t);

}  // namespace vmag
