#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace vmag {

class Image;
class SpriteRenderer;
class TextRenderer;

// A bar in the world, of three strips that are scaled along x: health, recent gain and recent loss.
class HealthBar : public Component {
public:
    Ref<Object> healthBar;
    Ref<Object> gainHealth;
    Ref<Object> loseHealth;
    Ref<Object> barBG;
    Ref<Object> barEnd;
    float changeRate = 0.3f;
    // Otherwise the five are the first renderers under the strips and the background.
    bool manuallySetTheseRenderers = false;
    Ref<SpriteRenderer> healthRenderer;
    Ref<SpriteRenderer> healthBg;
    Ref<SpriteRenderer> gainBar;
    Ref<SpriteRenderer> loseBar;
    Ref<SpriteRenderer> generalBar;
    bool hideBeforeDamaged = false;
    bool fadeOutWhenNoDamage = false;
    float fadeOutRate = 0.5f;
    float maxTransparencyRatio = 0.3f;

    void SetUpHealth(int max);
    void UpdateHealth(int newHealth);
    void SetActive(bool on);
    void ResetFadeOut();

    static void Describe(Type<HealthBar>& type);

private:
    void OnWake() override;
    void OnFrame() override;
    void ShowGain(float from, float to);
    void ShowLoss(float from, float to);
    void SetBarLocation(Object& strip, float fill) const;
    void Fade(SpriteRenderer& renderer, float fullAlpha) const;

    float healthMinT = 1;
    float BGMinT = 1;
    bool hasAppeared = false;
    float maxHealth = 100;
    float currentHealth = 100;
};

// A bar in the world, of resized sprites, whose damage strip trails the health.
class HealthBarV3 : public Component {
public:
    Ref<SpriteRenderer> hpBG;
    Ref<SpriteRenderer> hpBar;
    Ref<SpriteRenderer> damageBar;
    Ref<Object> whiteMask;
    Ref<Object> barEnd;
    Ref<TextRenderer> numberText;
    float whiteDepleteSpeed = 10;
    bool hideDuringChomp = false;
    bool hideBeforeDamaged = false;
    bool fadeOutWhenNoDamage = false;
    // Of the fade during a chomp, per frame.
    float fadeOutRate = 0.5f;
    float minTransparencyRatio = 0.3f;

    void InitializeBar(int max);
    void UpdateHealth(int newHealth);
    void SetMaxHealth(int max) { maxHealth = max; }
    void SetActive(bool on);

    static void Describe(Type<HealthBarV3>& type);

private:
    void OnWake() override;
    void OnFrame() override;
    void SetBarFill(SpriteRenderer& bar, float ratio) const;
    void SetTransparency(float alpha);
    void ShowNumber();
    float Fraction() const { return Ratio(currentHealth, maxHealth); }

    int maxHealth = 0;
    int currentHealth = 0;
    Vec2 barStartSize{0, 0};
    float damageBarCurrentRatio = 1;
    float currentTrans = 1;
};

// An interface bar of three filled images, as the bosses have.
class ImprovedHealthBar : public Component {
public:
    Ref<Image> gainHealth;
    Ref<Image> loseHealth;
    Ref<Image> healthBar;
    float changeRate = 0;
    bool onlyAppearWhenLoseHealth = false;
    // Every change gives the gain and loss images back the colours they started with.
    bool useTransparency = false;
    bool disableHealthEffects = false;

    void SetUpHealth(int maxHealth);
    void UpdateHealth(int newHealth);
    void SetActive(bool on);

    static void Describe(Type<ImprovedHealthBar>& type);

private:
    void OnWake() override;
    void OnFrame() override;
    void ShowFills();

    Color gainFrom;
    Color loseFrom;
    float healthMax = 0;
    float healthFill = 0;
    float loseHealthFill = 0;
    float gainHealthFill = 0;
};

}  // namespace vmag
