/*
 * Draws health as three separate kinds of bar: scaled strips, resized sprites and filled images.
 * Each is first given a maximum, then told the new health as a total, not as a change, and its
 * frame update eases the strips that trail behind. In the first and last kind a gain climbs
 * gradually, while in the sprite kind the health strip jumps both ways and only the damage strip
 * lags.
 */
#include "game/enemies/HealthBar.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerStats.h"

namespace vmag {
namespace {

float FillOf(const Object& strip) {
    // The x scale is the only record of a strip's fill, so a change that comes in mid-animation
    // carries on from what is on screen.
    return strip.LocalScale().x;
}

void SetFill(Object& strip, float fill) {
    strip.SetLocalScale({fill, strip.LocalScale().y, strip.LocalScale().z});
}

}  // namespace

REGISTER_TYPE(HealthBar);
REGISTER_TYPE(HealthBarV3);
REGISTER_TYPE(ImprovedHealthBar);

void HealthBar::Describe(Type<HealthBar>& type) {
    type.Field("healthBar", &HealthBar::healthBar).Required();
    type.Field("gainHealth", &HealthBar::gainHealth).Required();
    type.Field("loseHealth", &HealthBar::loseHealth).Required();
    type.Field("barBG", &HealthBar::barBG).Required();
    type.Field("barEnd", &HealthBar::barEnd).Required();
    type.Field("changeRate", &HealthBar::changeRate);
    type.Field("manuallySetTheseRenderers", &HealthBar::manuallySetTheseRenderers);
    type.Field("healthRenderer", &HealthBar::healthRenderer);
    type.Field("healthBg", &HealthBar::healthBg);
    type.Field("gainBar", &HealthBar::gainBar);
    type.Field("loseBar", &HealthBar::loseBar);
    type.Field("generalBar", &HealthBar::generalBar);
    type.Field("hideBeforeDamaged", &HealthBar::hideBeforeDamaged);
    type.Field("fadeOutWhenNoDamage", &HealthBar::fadeOutWhenNoDamage);
    type.Field("fadeOutRate", &HealthBar::fadeOutRate);
    type.Field("maxTransparencyRatio", &HealthBar::maxTransparencyRatio);
}

void HealthBar::OnWake() {
    if (!manuallySetTheseRenderers) {
        healthRenderer = generalBar = healthBar->GetInChildren<SpriteRenderer>();
        healthBg = barBG->GetInChildren<SpriteRenderer>();
        gainBar = gainHealth->GetInChildren<SpriteRenderer>();
        loseBar = loseHealth->GetInChildren<SpriteRenderer>();
    }
    if (!fadeOutWhenNoDamage) return;
    // Despite their names, these hold the alphas of the fully shown bar: ResetFadeOut returns to
    // them and Fade is capped by them.
    healthMinT = healthRenderer->color.a;
    BGMinT = healthBg->color.a;
}

void HealthBar::SetUpHealth(int max) {
    maxHealth = currentHealth = max;
    SetFill(*healthBar, 1);
    SetFill(*gainHealth, 0);
    SetFill(*loseHealth, 0);
    if (hideBeforeDamaged) SetActive(false);
}

void HealthBar::SetActive(bool on) {
    barBG->SetActive(on);
    // The strips are only made invisible, so their scales keep animating. Clearing `hasAppeared`
    // lets the next health change show a hidden bar again.
    gainBar->visible = loseBar->visible = generalBar->visible = hasAppeared = on;
}

void HealthBar::UpdateHealth(int newHealth) {
    // Both shares are taken before `currentHealth` is overwritten, since the strips are sized by
    // the difference.
    const float from = Ratio(currentHealth, maxHealth);
    const float to = Ratio(newHealth, maxHealth);
    if (hideBeforeDamaged && !hasAppeared) SetActive(true);
    SetBarLocation(*gainHealth, to);
    if (newHealth > currentHealth) ShowGain(from, to);
    if (newHealth < currentHealth) ShowLoss(from, to);
    currentHealth = newHealth;
    if (fadeOutWhenNoDamage) ResetFadeOut();
}

// The gain strip reaches back from the new value, so its scale is negative.
void HealthBar::ShowGain(float from, float to) {
    // From 0.5 to 0.7 with an empty strip gives -0.2, which spans 0.7 back to 0.5. A further gain
    // to 0.8 before it shrinks gives -0.3.
    const float gain = from - to + FillOf(*gainHealth);
    SetFill(*gainHealth, gain);
    SetFill(*loseHealth, 0);
    if (to > FillOf(*healthBar)) {
        SetBarLocation(*loseHealth, to);
        SetFill(*loseHealth, -gain);
    }
}

void HealthBar::ShowLoss(float from, float to) {
    // Whatever is left of an earlier loss is added: from 0.7 to 0.4 with an empty strip gives 0.3,
    // and a further drop to 0.3 while 0.1 remains gives 0.2.
    const float loss = from - to + FillOf(*loseHealth);
    SetBarLocation(*loseHealth, to);
    SetFill(*loseHealth, loss);
    // When the gain strip is longer than the loss, the health strip stays put and the gain is
    // measured again from it: a strip at 0.5 and a new value of 0.7 give -0.2.
    if (std::abs(FillOf(*gainHealth)) > loss) {
        SetFill(*gainHealth, FillOf(*healthBar) - to);
    } else {
        SetFill(*healthBar, to);
        SetFill(*gainHealth, 0);
    }
}

void HealthBar::SetBarLocation(Object& strip, float fill) const {
    // These are local positions, so the strips and `barEnd` must share a parent space to line up.
    // With ends at x 0 and 2, a fill of 0.25 lands at 0.5.
    strip.SetLocalPosition(Lerp(healthBar->LocalPosition(), barEnd->LocalPosition(), fill));
}

void HealthBar::ResetFadeOut() {
    healthRenderer->SetAlpha(healthMinT);
    healthBg->SetAlpha(BGMinT);
}

void HealthBar::OnFrame() {
    const float step = changeRate * Clock::Delta();
    SetFill(*loseHealth, Clamp01(FillOf(*loseHealth) - step));
    // The gain strip shrinks towards its right end at the rate the health strip climbs, so the two
    // stay joined. At a rate of 0.3, a gain of 0.2 closes in about 0.67 seconds.
    if (FillOf(*gainHealth) != 0) SetFill(*gainHealth, MoveTowards(FillOf(*gainHealth), 0, step));
    SetFill(*healthBar, Clamp(FillOf(*healthBar) + step, 0, Ratio(currentHealth, maxHealth)));
    if (!fadeOutWhenNoDamage) return;
    Fade(*healthRenderer, healthMinT);
    Fade(*healthBg, BGMinT);
}

void HealthBar::Fade(SpriteRenderer& renderer, float fullAlpha) const {
    const float alpha = renderer.color.a;
    renderer.SetAlpha(Clamp(alpha - fadeOutRate * Clock::Delta(), alpha * maxTransparencyRatio, fullAlpha));
}

void HealthBarV3::Describe(Type<HealthBarV3>& type) {
    type.Field("hpBG", &HealthBarV3::hpBG).Required();
    type.Field("hpBar", &HealthBarV3::hpBar).Required();
    type.Field("damageBar", &HealthBarV3::damageBar).Required();
    type.Field("whiteMask", &HealthBarV3::whiteMask);
    type.Field("barEnd", &HealthBarV3::barEnd);
    type.Field("numberText", &HealthBarV3::numberText);
    type.Field("whiteDepleteSpeed", &HealthBarV3::whiteDepleteSpeed);
    type.Field("hideDuringChomp", &HealthBarV3::hideDuringChomp);
    type.Field("hideBeforeDamaged", &HealthBarV3::hideBeforeDamaged);
    type.Field("fadeOutWhenNoDamage", &HealthBarV3::fadeOutWhenNoDamage);
    type.Field("fadeOutRate", &HealthBarV3::fadeOutRate);
    type.Field("minTransparencyRatio", &HealthBarV3::minTransparencyRatio);
    // This changes only the divisor. The health strip is not resized until the next UpdateHealth.
    type.Operation("SetMaxHealth", &HealthBarV3::SetMaxHealth);
}

void HealthBarV3::OnWake() {
    // Measured before any resizing, as each later fill is a share of this size. InitializeBar must
    // come afterwards: earlier, it would shrink the bars to zero, and that zero would be measured
    // here.
    barStartSize = hpBar->size.value_or(hpBar->LocalBounds().Size());
    SetBarFill(*damageBar, 1);
}

void HealthBarV3::InitializeBar(int max) {
    currentHealth = maxHealth = max;
    damageBarCurrentRatio = 1;
    // Only the tracked value is cleared, not the sprites' alpha. It keeps the idle fade from
    // running until UpdateHealth sets it to 1.
    currentTrans = 0;
    SetBarFill(*hpBar, 1);
    SetBarFill(*damageBar, 1);
    if (whiteMask) whiteMask->SetLocalPosition(kZero);
    if (hideBeforeDamaged) SetActive(false);
    ShowNumber();
}

void HealthBarV3::UpdateHealth(int newHealth) {
    const bool lost = newHealth < currentHealth;
    currentHealth = newHealth;
    if (hideBeforeDamaged) SetActive(true);
    if (fadeOutWhenNoDamage) currentTrans = 1;
    SetBarFill(*hpBar, Fraction());
    // After a loss the mask moves to the new end of the health; after a gain or an unchanged value
    // it goes to the full end.
    if (whiteMask && barEnd) whiteMask->SetPosition(Lerp(hpBar->Position(), barEnd->Position(), lost ? Fraction() : 1));
    ShowNumber();
}

void HealthBarV3::SetActive(bool on) {
    hpBG->visible = hpBar->visible = damageBar->visible = on;
}

void HealthBarV3::OnFrame() {
    if (damageBarCurrentRatio > Fraction()) {
        // Each frame closes a share of the gap: from 1 towards 0.5, with a delta of 0.02 and a
        // speed of 10, it goes to 0.9 and then 0.82.
        damageBarCurrentRatio = Lerp(damageBarCurrentRatio, Fraction(), Clock::Delta() * whiteDepleteSpeed);
        SetBarFill(*damageBar, damageBarCurrentRatio);
    }
    if (hideDuringChomp && PlayerStats::Instance) {
        SetTransparency(MoveTowards(currentTrans, PlayerStats::Instance->IsChomping() ? 0.f : 1.f, fadeOutRate));
    }
    // This fade runs at one unit a second, whatever `fadeOutRate` is, and stops at the minimum:
    // from 1 to 0.3 takes about 0.7 seconds.
    if (fadeOutWhenNoDamage && currentTrans > minTransparencyRatio) {
        SetTransparency(std::max(0.f, currentTrans - Clock::Delta()));
    }
}

void HealthBarV3::SetBarFill(SpriteRenderer& bar, float ratio) const {
    // The clamp keeps health above the maximum or below zero from stretching or inverting the
    // strip.
    bar.size = Vec2(barStartSize.x * Clamp01(ratio), barStartSize.y);
}

void HealthBarV3::SetTransparency(float alpha) {
    currentTrans = hpBG->color.a = hpBar->color.a = damageBar->color.a = alpha;
    if (numberText) numberText->color.a = alpha;
}

void HealthBarV3::ShowNumber() {
    if (numberText) numberText->text = std::to_string(currentHealth);
}

void ImprovedHealthBar::Describe(Type<ImprovedHealthBar>& type) {
    type.Field("gainHealth", &ImprovedHealthBar::gainHealth).Required();
    type.Field("loseHealth", &ImprovedHealthBar::loseHealth).Required();
    type.Field("healthBar", &ImprovedHealthBar::healthBar).Required();
    type.Field("changeRate", &ImprovedHealthBar::changeRate);
    type.Field("onlyAppearWhenLoseHealth", &ImprovedHealthBar::onlyAppearWhenLoseHealth);
    type.Field("useTransparency", &ImprovedHealthBar::useTransparency);
    type.Field("disableHealthEffects", &ImprovedHealthBar::disableHealthEffects);
    type.State("healthFill", &ImprovedHealthBar::healthFill);
    type.Operation("UpdateHealth", &ImprovedHealthBar::UpdateHealth);
}

void ImprovedHealthBar::OnWake() {
    gainFrom = gainHealth->color;
    loseFrom = loseHealth->color;
    if (onlyAppearWhenLoseHealth) SetActive(false);
}

void ImprovedHealthBar::SetUpHealth(int maxHealth) {
    // The fills are in health points and become shares only when shown.
    healthMax = healthFill = loseHealthFill = gainHealthFill = maxHealth;
    ShowFills();
}

void ImprovedHealthBar::UpdateHealth(int newHealth) {
    // `gainHealthFill` holds the latest health and is the target the others ease to. On a gain
    // `healthFill` is left to climb, and the loss image drops back to it so that no loss shows.
    if (gainHealthFill < newHealth) {
        loseHealthFill = healthFill;
    } else {
        // A hit during a climb starts the loss from the target, not from the half-filled bar: a
        // fill of 50 on its way to 80, hit down to 60, shows a loss from 80. Otherwise the loss
        // image stays where it is, so quick hits add up.
        if (gainHealthFill > healthFill) loseHealthFill = gainHealthFill;
        healthFill = newHealth;
        if (onlyAppearWhenLoseHealth) SetActive(true);
    }
    gainHealthFill = newHealth;
    if (useTransparency) {
        loseHealth->color = loseFrom;
        gainHealth->color = gainFrom;
    }
    ShowFills();
}

void ImprovedHealthBar::SetActive(bool on) {
    // Only the images are switched, so the fills go on easing while the bar is hidden.
    for (const Ref<Image>& image : {gainHealth, loseHealth, healthBar}) image->SetEnabled(on);
}

void ImprovedHealthBar::OnFrame() {
    const float share = changeRate * Clock::Delta();
    // A share of 0.1 takes 50 towards 80 to 53. After a loss this fill is already at the target,
    // and only the loss image moves.
    healthFill = Lerp(healthFill, gainHealthFill, share);
    loseHealthFill = Lerp(loseHealthFill, gainHealthFill, share);
    ShowFills();
}

void ImprovedHealthBar::ShowFills() {
    healthBar->SetFillAmount(Ratio(healthFill, healthMax));
    if (disableHealthEffects) return;
    loseHealth->SetFillAmount(Ratio(loseHealthFill, healthMax));
    gainHealth->SetFillAmount(Ratio(gainHealthFill, healthMax));
}

}  // namespace vmag
