/*
 * Runs a boss's weapons in turn and fires their volleys. The holder keeps one index and one timer:
 * the current weapon waits out its delay, is switched on for its duration, and then hands over to
 * the next one that still has an active shooting point. While switched on, a weapon times its own
 * volleys and calls ShootFrom for each active point, which the projectile weapon answers with a
 * pooled shot. While a boss is dying, the holder clears the shots once and holds the turns.
 */
#include "game/bosses/BossWeapon.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/enemies/Combat.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/run/GameManager.h"

namespace vmag {
namespace {

void PlayOn(const Component& owner, Ref<AudioClip> clip) {
    if (const Ref<AudioSource> source = owner.Get<AudioSource>()) source->PlayOneShot(clip);
}

}  // namespace

REGISTER_TYPE(BossProjectileWeapon);
REGISTER_TYPE(BossWeaponHolder);

void BossWeapon::Describe(Type<BossWeapon>& type) {
    type.Field("shootingPoints", &BossWeapon::shootingPoints);
    type.Field("turrets", &BossWeapon::turrets);
    type.Field("isAimingPlayer", &BossWeapon::isAimingPlayer);
    type.Field("isSycnAim", &BossWeapon::isSycnAim);
    type.Field("attackDamage", &BossWeapon::attackDamage);
    type.Field("shootDelay", &BossWeapon::shootDelay);
    type.Field("frenzyShootDelay", &BossWeapon::frenzyShootDelay);
    type.Field("shootingSound", &BossWeapon::shootingSound);
    type.State("isFiring", &BossWeapon::isFiring);
}

bool BossWeapon::IsArmed() const {
    return std::ranges::any_of(shootingPoints, [](const Ref<Object>& point) { return point->IsActive(); });
}

void BossWeapon::SetFiring(bool isActive) {
    // The volley timer is left alone, so time gathered in the last turn counts towards the next:
    // stopped at 0.1 with a delay of 0.15, the weapon fires again after a little over 0.05
    // seconds.
    shootCount = 0;
    isFiring = isActive;
}

void BossWeapon::OnFrame() {
    if (isFiring) {
        shootTimer += Clock::Delta();
        // Fires at most one volley a frame, and ShootFire drops the time left over. With a delay
        // of 0.15 and frames of 0.1 seconds, volleys come every 0.2.
        if (shootTimer > (isFrenzy ? frenzyShootDelay : shootDelay)) ShootFire();
    }
    if (isAimingPlayer) AimTurrets();
}

void BossWeapon::ShootFire() {
    shootTimer = 0;
    ++shootCount;
    for (const Ref<Object>& point : shootingPoints) {
        if (point->IsActive()) ShootFrom(*point);
    }
    if (IsArmed()) PlayOn(*this, shootingSound);
}

void BossWeapon::AimTurrets() {
    const std::optional<Vec3> player = PlayerPosition();
    if (!player) return;
    for (const Ref<Object>& turret : turrets) {
        // A shared leader gives every turret the same direction, so they stay parallel; otherwise
        // each one's line runs to the player from its own place.
        const Object& leader = isSycnAim ? *turrets.front() : *turret;
        turret->SetRotation(FacingAlong(XY(*player - leader.Position())));
    }
}

void BossProjectileWeapon::Describe(Type<BossProjectileWeapon>& type) {
    type.Base<BossWeapon>();
    type.Field("projectileName", &BossProjectileWeapon::projectileName).Required();
}

void BossProjectileWeapon::ShootFrom(const Object& point) {
    const Ref<Object> shot = SpawnEffect(projectileName, point.Position(), point.Rotation());
    if (shot) shot->Get<EnemyProjectile>()->Initialize(attackDamage);
}

void BossWeaponAttack::Describe(Type<BossWeaponAttack>& type) {
    type.Field("weaponComponent", &BossWeaponAttack::weaponComponent).Required();
    type.Field("startShootDelay", &BossWeaponAttack::startShootDelay);
    type.Field("shootDuration", &BossWeaponAttack::shootDuration);
    type.Field("startShootSound", &BossWeaponAttack::startShootSound);
}

void BossWeaponHolder::Describe(Type<BossWeaponHolder>& type) {
    type.Field("weapons", &BossWeaponHolder::weapons);
    type.Field("defaultDelayTime", &BossWeaponHolder::defaultDelayTime);
    type.Field("frenzyDuration", &BossWeaponHolder::frenzyDuration);
    type.State("currentActiveWeaponNum", &BossWeaponHolder::currentActiveWeaponNum);
    type.State("isFrenzy", &BossWeaponHolder::isFrenzy);
    type.Operation("SetFiring", &BossWeaponHolder::SetFiring);
    type.Operation("SetFrenzy", &BossWeaponHolder::SetFrenzy);
}

void BossWeaponHolder::OnEnable() {
    currentActiveWeaponNum = 0;
    Silence();
    SetFrenzy(false);
}

void BossWeaponHolder::OnFrame() {
    // The flag may also be that of an earlier boss, so the turns go on once it is down again.
    if (GameManager::Instance->isBossDying) {
        // std::exchange returns the old value, so the shots are cleared in the first frame of a
        // death and not again until the flag has dropped and risen once more.
        if (!std::exchange(clearedAllProjectiles, true)) ClearAllProjectiles();
        return;
    }
    clearedAllProjectiles = false;
    FrenzyDurationCheck();
    if (isIterating && !weapons.empty()) IteratingWeapons();
}

void BossWeaponHolder::SetFrenzy(bool isActive) {
    isFrenzy = isActive;
    frenzyTimer = 0;
    for (const BossWeaponAttack& attack : weapons) attack.weaponComponent->SetFrenzy(isActive);
}

void BossWeaponHolder::FrenzyDurationCheck() {
    if (!isFrenzy) return;
    frenzyTimer += Clock::Delta();
    if (frenzyTimer > frenzyDuration) SetFrenzy(false);
}

void BossWeaponHolder::IteratingWeapons() {
    const BossWeaponAttack& attack = weapons.at(currentActiveWeaponNum);
    m_turnTimer += Clock::Delta();
    if (isFiring) {
        if (m_turnTimer < attack.shootDuration) return;
        // The weapon must be stopped before the index moves on, since the call acts on the current
        // one; the other way round, the old weapon would go on firing.
        SetWeaponFiringMode(false);
        SwitchNextWeapon();
    } else if (m_turnTimer > (attack.startShootDelay == 0 ? defaultDelayTime : attack.startShootDelay)) {
        SetWeaponFiringMode(true);
        PlayOn(*this, attack.startShootSound);
    }
}

void BossWeaponHolder::SetWeaponFiringMode(bool isActive) {
    weapons.at(currentActiveWeaponNum).weaponComponent->SetFiring(isActive);
    isFiring = isActive;
    m_turnTimer = 0;
}

// A broken weapon loses its turn, so that a battered boss does not fall idle.
void BossWeaponHolder::SwitchNextWeapon() {
    // The last try is the weapon that just fired: from index 0 of three, the order is 1, 2, 0.
    // With none armed, the index ends where it began.
    for (int tries = Count(weapons); tries > 0; --tries) {
        currentActiveWeaponNum = (currentActiveWeaponNum + 1) % Count(weapons);
        if (weapons[currentActiveWeaponNum].weaponComponent->IsArmed()) return;
    }
}

void BossWeaponHolder::ClearAllProjectiles() {
    for (const Ref<EnemyProjectile>& shot : FindAll<EnemyProjectile>()) shot->DestroyProjectile(false);
    Silence();
}

void BossWeaponHolder::Silence() {
    for (const BossWeaponAttack& attack : weapons) attack.weaponComponent->SetFiring(false);
    isFiring = false;
    m_turnTimer = 0;
}

}  // namespace vmag
