/*
 * Fires volleys of pooled projectiles at a set pace. OnFixedStep runs the timer and calls Fire,
 * which asks OffsetOf and AngleOf where each shot stands and points. Both work from the shot's
 * number and the live FiringLevel, so the layout follows the level without further setup. A super
 * attack overwrites FiringLevel for a while, and the level to return to is kept apart until it
 * ends.
 */
#include "game/weapons/VormagantAutoFire.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/pools/Poolers.h"
#include "game/projectiles/PlayerProjectile.h"

namespace vmag {
namespace {

// The shots of a volley go to the left and to the right in turn.
float SideOf(int shot) {
    // Shots 0, 1 and 2 give 1, -1 and 1. A middle shot has a side too, which its callers cancel
    // with a factor or rank of 0.
    return shot % 2 == 1 ? -1.f : 1.f;
}

// How many places out from the middle a shot stands. An odd volley has a shot at 0; an even one starts with a pair
// at 1.
int RankOf(int shot, int shots) {
    // Five shots rank 0, 1, 1, 2, 2 and four rank 1, 1, 2, 2.
    return shots % 2 == 1 ? (shot + 1) / 2 : shot / 2 + 1;
}

}  // namespace

REGISTER_TYPE(VormagantAutoFire);

void VormagantAutoFire::Describe(Type<VormagantAutoFire>& type) {
    type.Field("ProjectileTag", &VormagantAutoFire::ProjectileTag).Required();
    type.Field("FireAnimator", &VormagantAutoFire::FireAnimator);
    type.Field("FireSound", &VormagantAutoFire::FireSound);
    type.Field("FireVolume", &VormagantAutoFire::FireVolume);
    type.Field("FirePosition", &VormagantAutoFire::FirePosition).Required();
    type.Field("ShouldBeFiring", &VormagantAutoFire::ShouldBeFiring);
    type.Field("Damage", &VormagantAutoFire::Damage);
    type.Field("FireRate", &VormagantAutoFire::FireRate);
    type.Field("FiringLevel", &VormagantAutoFire::FiringLevel);
    type.Field("SuperAttackLevel", &VormagantAutoFire::SuperAttackLevel);
    type.Field("SuperAttackLength", &VormagantAutoFire::SuperAttackLength);
    type.Field("UsePaddingOnLevel", &VormagantAutoFire::UsePaddingOnLevel);
    type.Field("FirePositionPadding", &VormagantAutoFire::FirePositionPadding);
    type.Field("UseAngleOnLevel", &VormagantAutoFire::UseAngleOnLevel);
    type.Field("OnlyAngleAfterCertainLevel", &VormagantAutoFire::OnlyAngleAfterCertainLevel);
    type.Field("AngleAfterLevel", &VormagantAutoFire::AngleAfterLevel);
    type.Field("FireAngleIncrease", &VormagantAutoFire::FireAngleIncrease);
    type.Field("FireAngleAwayFromCenter", &VormagantAutoFire::FireAngleAwayFromCenter);
    type.Field("UseVerticalOffsetOnLevel", &VormagantAutoFire::UseVerticalOffsetOnLevel);
    type.Field("FireVerticalOffset", &VormagantAutoFire::FireVerticalOffset);
    type.State("inSuperAttack", &VormagantAutoFire::inSuperAttack);
    type.Operation("LevelUp", &VormagantAutoFire::LevelUp);
    type.Operation("ActivateSuperAttack", &VormagantAutoFire::ActivateSuperAttack);
    type.Operation("Fire", &VormagantAutoFire::Fire);
}

void VormagantAutoFire::OnFixedStep() {
    if (!ShouldBeFiring) return;
    fireRateTimer += Clock::Delta();
    if (fireRateTimer <= FireRate) return;
    Fire();
    // Time past FireRate is dropped, not carried over into the next volley.
    fireRateTimer = 0;
}

void VormagantAutoFire::LevelUp() {
    ++(inSuperAttack ? levelsWhileInSuper : FiringLevel);
}

void VormagantAutoFire::ActivateSuperAttack() {
    // Only a fresh start may save the level. In a restarted attack FiringLevel already holds
    // SuperAttackLevel, and saving that would make it permanent.
    if (!std::exchange(inSuperAttack, true)) {
        superInitialFiringLevel = FiringLevel;
        levelsWhileInSuper = 0;
    }
    Restart(m_superAttack, SuperAttack());
}

Routine VormagantAutoFire::SuperAttack() {
    FiringLevel = SuperAttackLevel;
    co_await RealSeconds(SuperAttackLength);
    inSuperAttack = false;
    // Level 3 with two level-ups during the attack comes back as 5, whatever SuperAttackLevel was.
    FiringLevel = superInitialFiringLevel + levelsWhileInSuper;
}

void VormagantAutoFire::Fire() {
    for (int shot = 0; shot < FiringLevel; ++shot) {
        // The offset is added as it is and does not turn with FirePosition, while the angle is
        // applied on top of its rotation.
        PlayerProjectile::Fire(EffectPooler::SharedInstance, ProjectileTag, FirePosition->Position() + OffsetOf(shot),
                               FirePosition->Rotation() * FromEuler(0, AngleOf(shot), 0), Damage);
    }
    if (const auto audioSource = Get<AudioSource>()) audioSource->PlayOneShot(FireSound, FireVolume);
    if (FireAnimator) FireAnimator->SetTrigger("Fire");
}

bool VormagantAutoFire::IsFanned() const {
    // With AngleAfterLevel 4 the fan begins at level 4 itself. During a super attack its own level
    // is the one compared.
    return UseAngleOnLevel && !(OnlyAngleAfterCertainLevel && FiringLevel < AngleAfterLevel);
}

Vec3 VormagantAutoFire::OffsetOf(int shot) const {
    const bool isEven = FiringLevel % 2 == 0;
    Vec3 offset = kZero;
    // A fan that is not allowed yet becomes a row.
    if (UsePaddingOnLevel || (UseAngleOnLevel && !IsFanned())) {
        // Shots 0 to 4 stand at 0, -1, 1, -2 and 2 paddings.
        offset.x = SideOf(shot) * static_cast<float>((shot + 1) / 2) * FirePositionPadding;
    }
    // Half a padding centres an even row: four shots move from 0, -1, 1, -2 to 0.5, -0.5, 1.5,
    // -1.5 paddings.
    if (UsePaddingOnLevel && isEven) offset.x += FirePositionPadding / 2;
    if (UseVerticalOffsetOnLevel) {
        // Even volleys take 1 off the rank, so that their inner pair stays level with FirePosition
        // as a middle shot does. Four shots drop by 0, 0, 1, 1 offsets and three by 0, 1, 1.
        offset.y = -static_cast<float>(RankOf(shot, FiringLevel) - (isEven ? 1 : 0)) * FireVerticalOffset;
    }
    return offset;
}

float VormagantAutoFire::AngleOf(int shot) const {
    const int rank = RankOf(shot, FiringLevel);
    if (!IsFanned() || rank == 0) return 0;
    // With FireAngleAwayFromCenter 5 and FireAngleIncrease 10, three shots turn by 0, -15 and 15,
    // and four by 15, -15, 25 and -25.
    return SideOf(shot) * (FireAngleAwayFromCenter + FireAngleIncrease * static_cast<float>(rank));
}

}  // namespace vmag
