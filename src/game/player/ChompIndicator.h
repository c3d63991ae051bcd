#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class ChompCrystal;
class Image;
class LineRenderer;
class PlayerStats;
class SpriteRenderer;

// Shows the chomp charge on the machine, and a line and reticle towards a target.
class ChompIndicator : public Component {
public:
    // One for each whole number of charges, from 0.
    std::vector<Ref<Image>> countNumbers;
    bool useChompChargeEffects = false;
    bool isOnlyFullChargeAnim = false;
    std::vector<Ref<ChompCrystal>> crystals;
    Ref<Object> chompJawGlow;
    Ref<Animator> chompJawGlowAnim;

    Ref<Object> reticleTransform;
    bool isLerping = false;
    float lerpSpeed = 10;
    bool isUsingLineIndicator = false;
    Ref<LineRenderer> lineIndicator;
    float scrollSpeed = 1;
    // Fades out once after each change of target.
    bool isUsingFadeOut = false;
    float fadeOutTime = 0.3f;

    void UpdateChompChargeInfo(float charge);
    void UpdateChompTarget(Ref<Object> target);
    void UpdateBossChompInfo() {}
    void SetUsingLine(bool used);

    static void Describe(Type<ChompIndicator>& type);

private:
    void OnWake() override;
    void OnFrame() override;

    bool IsFull() const;
    void DisplayNumber(int number);
    void UpdateCrystalCharge(float charge);
    void UpdateJawGlow();
    void MoveReticle();
    void Fade();
    void ChangeAlpha(float alpha);
    void LineIndicator();
    void KeepUp();

    Ref<PlayerStats> player;
    Ref<SpriteRenderer> reticleSprite;
    Ref<Object> previousTarget;
    float currentChompCharge = 0;
    float currentLineScroll = 0;
    // From 0, fully visible, to `fadeOutTime`.
    float fadeOutTimer = 0;
    bool hasSwitchedTarget = false;
    bool hasPlayedAnim = false;
};

}  // namespace vmag
