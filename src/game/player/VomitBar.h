#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Image;
class Label;
class ParticleSystem;

// A HUD bar of normal and over-charged attacks, with a timer bar.
class VomitBar : public Component {
public:
    Ref<Image> progressBar;
    // Trails behind the over-charge bar as that empties.
    Ref<Image> progressDepleteEffectBar;
    Ref<Image> overChargeProgressBar;
    Ref<Image> timerBar;
    Ref<Label> swipeIndicator;
    // The banner "DoubleTap" takes the label's place.
    bool useNewIndicator = false;
    std::vector<Ref<ParticleSystem>> overchargeSparks;
    int maxNormalAttacks = 10;
    int maxChargeAttacks = 5;
    float changeRate = 10;

    void UpdateProgressBar(int newValue, bool isDepleting);
    void UpdateTimerBar(float seconds);
    void SetSwipeIndicatorVisibility(bool show);

    static void Describe(Type<VomitBar>& type);

private:
    void OnFrame() override;
    void ShowOvercharge(float share);

    float maxTime = 0;
    float timeLeft = 0;
    bool shownNewIndicator = false;
};

}  // namespace vmag
