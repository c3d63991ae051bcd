#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class HealthBar;
class HealthBarV3;
class OnHitEffect;

struct HealthArgs {
    int currentHealth = 0;
    int maxHealth = 0;
    // The whole hit, also when less than that was left; 0 for gains.
    int healthLost = 0;
};

// The hit points of the machine, an enemy, a boss or a bomb.
class Health : public Component {
public:
    int maxHealth = 0;
    int currentHealth = 0;

    // Under the lives rule a big hit costs a life and a fixed share of the maximum, and then shields for a moment.
    bool useLivesSystem = false;
    int maxLives = 3;
    int currentLives = 0;
    int minLifeLostDamage = 10;
    float invulnerabiltyDuration = 1;

    Ref<HealthBar> spriteHealthBar;
    Ref<HealthBarV3> healthBarV3;
    Ref<Object> destroyEffect;
    PoolTag<EffectPooler> destroyEffectTag;

    Event<HealthArgs> OnHealthLoss;
    Event<HealthArgs> OnHealthGain;

    float Percentage() const { return currentHealth <= 0 ? 0 : Ratio(currentHealth, maxHealth); }
    int CurrentLives() const { return currentLives; }

    void DoDamage(int value, bool useHitEffect, bool useDeathEffect);
    void Heal(int value);
    void GainLives(int amount) { currentLives += amount; }
    // A higher maximum adds its difference to the health; a lower one caps it.
    void UpdateMaxHealth(int toHealth);
    // Sets the current health, silently.
    void ResetHealth(int newMaxHealth);
    void UpdateHealthBar();

    static void Describe(Type<Health>& type);

private:
    // Stats and enemy levels set the maximum when they start, and must find the health set up.
    bool StartsEarly() const override { return true; }
    void OnStart() override;
    void OnEnable() override { effectInstantiated = false; }

    int LoseLife();
    void PlayDeathEffect();
    void SetUpBars();

    Ref<OnHitEffect> onHitEffect;
    double m_shieldedUntil = 0;
    bool effectInstantiated = false;
};

}  // namespace vmag
