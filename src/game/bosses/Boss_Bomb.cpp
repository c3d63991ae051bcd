/*
 * Handles a boss's bomb from the moment it is enabled until it is switched off. Contacts with
 * player shots go through TakeShot, which caps them and hands them to TakeDamage, where an
 * uncapped hit can also hurt the player. The object is deactivated, not destroyed, so OnEnable
 * fills its health again for each use.
 */
#include "game/bosses/Boss_Bomb.h"

#include "game/enemies/Combat.h"
#include "game/pools/Poolers.h"
#include "game/projectiles/PlayerProjectile.h"
#include "game/run/Health.h"

namespace vmag {
namespace {

constexpr int kStrongestShot = 900;

}  // namespace

REGISTER_TYPE(Boss_Bomb);

void Boss_Bomb::Describe(Type<Boss_Bomb>& type) {
    type.Field("IgnoreProjectiles", &Boss_Bomb::IgnoreProjectiles);
    type.Field("attackDamage", &Boss_Bomb::attackDamage);
    type.Field("explosionRadioObject", &Boss_Bomb::explosionRadioObject);
}

void Boss_Bomb::OnEnable() {
    Health& health = *Get<Health>();
    health.ResetHealth(health.maxHealth);
}

void Boss_Bomb::OnFrame() {
    constexpr float kLowest = -6.2f;
    if (Position().y < kLowest) Owner().SetActive(false);
}

void Boss_Bomb::TakeDamage(int damageAmount) {
    Health& health = *Get<Health>();
    health.DoDamage(damageAmount, true, true);
    // A hit above the limit sets the bomb off whatever health is left. The cap in TakeShot makes a
    // shot of 5000 count as 900, which fails this strict test.
    if (damageAmount > kStrongestShot) {
        HurtPlayer(attackDamage);
        PlayEffect("Damaged Player Explosion", Position());
    } else if (health.currentHealth > 0) {
        return;
    }
    Owner().SetActive(false);
}

void Boss_Bomb::TakeShot(int damageAmount) {
    if (!IgnoreProjectiles) TakeDamage(std::min(damageAmount, kStrongestShot));
}

void Boss_Bomb::OnContactEnter(Collider& other) {
    const Ref<PlayerProjectile> shot = other.Get<PlayerProjectile>();
    if (IgnoreProjectiles || !shot || !other.HasTag("PlayerProjectile")) return;
    if (explosionRadioObject) Spawn(*explosionRadioObject, Position());
    shot->DestroyProjectile(false);
    TakeShot(shot->attackDamage);
}

}  // namespace vmag
