/*
 * Keeps an object's health through damage, healing and changes of the maximum, and passes the
 * results to its bars, effects and events. OnStart fills the health, so changes of the maximum
 * belong after it. DoDamage first lets the lives rule refuse or replace the damage, then lowers
 * the health, updates the bars, plays the hit or death effect and raises OnHealthLoss last, so
 * that listeners see the finished state.
 */
#include "game/run/Health.h"

#include "game/effects/OnHitEffect.h"
#include "game/enemies/HealthBar.h"
#include "game/pools/Poolers.h"

namespace vmag {
namespace {

constexpr int kDefaultMaxHealth = 100;
// Two lives cost less than the whole health, so that the third is the one that ends it.
constexpr float kHitsPerLife = 2.2f;
constexpr float kDeathEffectSeconds = 4;

}  // namespace

REGISTER_TYPE(Health);

void Health::Describe(Type<Health>& type) {
    type.Field("maxHealth", &Health::maxHealth);
    type.Field("useLivesSystem", &Health::useLivesSystem);
    type.Field("maxLives", &Health::maxLives);
    type.Field("minLifeLostDamage", &Health::minLifeLostDamage);
    type.Field("invulnerabiltyDuration", &Health::invulnerabiltyDuration);
    type.Field("spriteHealthBar", &Health::spriteHealthBar);
    type.Field("healthBarV3", &Health::healthBarV3);
    type.Field("destroyEffect", &Health::destroyEffect);
    type.Field("destroyEffectTag", &Health::destroyEffectTag);
    type.State("currentHealth", &Health::currentHealth);
    type.State("currentLives", &Health::currentLives);
    type.Property("Percentage", &Health::Percentage);
    type.Operation("DoDamage", &Health::DoDamage);
    type.Operation("Heal", &Health::Heal);
    type.Operation("GainLives", &Health::GainLives);
    type.Operation("UpdateMaxHealth", &Health::UpdateMaxHealth);
    type.Operation("ResetHealth", &Health::ResetHealth);
}

void Health::OnStart() {
    onHitEffect = Get<OnHitEffect>();
    if (maxHealth == 0) maxHealth = kDefaultMaxHealth;
    currentHealth = maxHealth;
    SetUpBars();
    if (useLivesSystem) currentLives = maxLives;
}

void Health::DoDamage(int value, bool useHitEffect, bool useDeathEffect) {
    if (useLivesSystem) {
        // While the shield lasts, small hits are dropped too, and no event is raised.
        if (Clock::PreciseRealTime() < m_shieldedUntil) return;
        // Smaller hits cost no life and take off their own value.
        if (value >= minLifeLostDamage) value = LoseLife();
    }

    currentHealth = value >= currentHealth ? 0 : currentHealth - value;
    UpdateHealthBar();
    if (currentHealth == 0) {
        if (useDeathEffect) PlayDeathEffect();
    } else if (useHitEffect && onHitEffect) {
        onHitEffect->Flash();
    }
    OnHealthLoss.Raise({currentHealth, maxHealth, value});
}

// Returns what the life costs in health.
int Health::LoseLife() {
    // Compares the count from before the decrement, so the last life costs the whole maximum and
    // starts no shield.
    if (currentLives-- == 1) return maxHealth;
    m_shieldedUntil = Clock::PreciseRealTime() + invulnerabiltyDuration;
    // With a maximum of 100 a life costs 45, so with three lives the big hits lead to 55, 10 and
    // 0.
    return RoundToInt(maxHealth / kHitsPerLife);
}

void Health::PlayDeathEffect() {
    // OnEnable clears the flag, so an object that is used again can spawn its effect again.
    if (effectInstantiated) return;
    if (destroyEffect) {
        Destroy(Spawn(*destroyEffect, Position(), Owner().Rotation()), kDeathEffectSeconds);
        effectInstantiated = true;
    } else {
        PlayEffect(destroyEffectTag, Position());
    }
}

void Health::Heal(int value) {
    // At 90 of 100, healing 30 adds 10.
    currentHealth += std::min(value, maxHealth - currentHealth);
    OnHealthGain.Raise({currentHealth, maxHealth, 0});
    UpdateHealthBar();
}

void Health::UpdateMaxHealth(int toHealth) {
    if (toHealth == maxHealth) return;
    // Needs the old maximum, so it comes before the assignment: 60 of 100 becomes 110 of 150,
    // while 90 of 100 becomes 80 of 80.
    currentHealth = std::min(currentHealth + std::max(0, toHealth - maxHealth), toHealth);
    maxHealth = toHealth;
    OnHealthGain.Raise({currentHealth, maxHealth, 0});
    SetUpBars();
    UpdateHealthBar();
}

void Health::ResetHealth(int newMaxHealth) {
    currentHealth = newMaxHealth;
    if (healthBarV3) healthBarV3->InitializeBar(newMaxHealth);
}

void Health::SetUpBars() {
    if (spriteHealthBar) spriteHealthBar->SetUpHealth(maxHealth);
    if (healthBarV3) healthBarV3->InitializeBar(maxHealth);
}

void Health::UpdateHealthBar() {
    if (spriteHealthBar) spriteHealthBar->UpdateHealth(currentHealth);
    if (healthBarV3) healthBarV3->UpdateHealth(currentHealth);
}

}  // namespace vmag
