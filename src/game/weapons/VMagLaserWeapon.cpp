/*
 * Holds continuous beams and deals their damage in ticks. A change of level, super mode or firing
 * picks the current level entry and switches the beam lines on or off. On each late frame of
 * shooting, the beams are cast and drawn first, which refills the hit lists, and the tick check
 * then burns what those lists hold. Damage therefore falls on what the beams touch in that same
 * frame.
 */
#include "game/weapons/VMagLaserWeapon.h"

#include "engine/render/LineRenderer.h"
#include "game/bosses/BossHitBox.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/projectiles/Projectile.h"
#include "game/run/GameManager.h"

namespace vmag {
namespace {

// A beam ends just over the top of the screen, or it would burn the enemies that wait there unseen.
float RangeOnScreen(const Object& muzzle, float range) {
    constexpr float kOvershoot = 0.3f;
    // The height gained per unit of beam length. With the top at 5, a muzzle at height 1 and a
    // rise of 0.5, the beam may run (5 + 0.3 - 1) / 0.5 = 8.6 units; a range of 10 is cut to that.
    // A level or falling beam never crosses the top and keeps its full range, which also avoids a
    // division by zero.
    const float rise = muzzle.Forward().y;
    if (!GameManager::Instance || rise <= 0) return range;
    // A muzzle already above the limit gives a negative length, which the clamp turns into a beam
    // of no length.
    return Clamp((GameManager::Instance->YBounds.y + kOvershoot - muzzle.Position().y) / rise, 0, range);
}

}  // namespace

REGISTER_TYPE(VMagLaserWeapon);

void VMagLaserWeapon::LaserInfo::Describe(Type<LaserInfo>& type) {
    type.Field("damageRatio", &VMagLaserWeapon::LaserInfo::damageRatio);
    type.Field("shootingPoints", &VMagLaserWeapon::LaserInfo::shootingPoints);
    type.Field("laserWidth", &VMagLaserWeapon::LaserInfo::laserWidth);
}

void VMagLaserWeapon::Describe(Type<VMagLaserWeapon>& type) {
    type.Base<VMagWeapon>();
    type.Field("defaultLaserMaterial", &VMagLaserWeapon::defaultLaserMaterial);
    type.Field("damageTick", &VMagLaserWeapon::damageTick);
    type.Field("laserRange", &VMagLaserWeapon::laserRange);
    type.Field("isPiercing", &VMagLaserWeapon::isPiercing);
    type.Field("piercingFactor", &VMagLaserWeapon::piercingFactor);
    type.Field("minDamageScale", &VMagLaserWeapon::minDamageScale);
    type.Field("maxDamageScale", &VMagLaserWeapon::maxDamageScale);
    type.Field("timeToReachMax", &VMagLaserWeapon::timeToReachMax);
    type.Field("laserInfos", &VMagLaserWeapon::laserInfos).Required();
    type.Field("superLaserInfo", &VMagLaserWeapon::superLaserInfo);
    type.Field("laserLines", &VMagLaserWeapon::laserLines);
    type.Field("laserEnds", &VMagLaserWeapon::laserEnds);
    type.Rule(&VMagLaserWeapon::Check);
}

void VMagLaserWeapon::Check(Problems& problems) const {
    // The widest entry decides, the super one included, because the same lines serve them all.
    int beams = Count(superLaserInfo.shootingPoints);
    for (const LaserInfo& level : laserInfos) beams = std::max(beams, Count(level.shootingPoints));
    if (Count(laserLines) < beams) problems.push_back(fmt::format("laserLines needs {} lines, one a muzzle", beams));
}

void VMagLaserWeapon::UpdateWeaponState() {
    // Picked before the lines are switched, since SetLaserActive reads the muzzle count and width
    // from it. It is a copy, so later edits to the tables show only after the next update.
    currentActivedLaserInfo = PickLevel(laserInfos, superLaserInfo);
    // Beams are drawn in the world: one left standing while the gun is silent would hang where the machine was as it
    // lunges away to chomp.
    SetLaserActive(IsShooting());
}

void VMagLaserWeapon::SetLaserActive(bool active) {
    const int beams = active ? Count(currentActivedLaserInfo.shootingPoints) : 0;
    for (int i = 0; i < Count(laserLines); ++i) {
        LineRenderer& line = *laserLines[i];
        line.Owner().SetActive(i < beams);
        line.SetWidth(currentActivedLaserInfo.laserWidth);
        line.material = defaultLaserMaterial;
    }
    // Ends of beams in use are left alone, as LaserBeamRenderer shows or hides them by its hits.
    for (int i = beams; i < Count(laserEnds); ++i) laserEnds[i]->SetActive(false);
}

void VMagLaserWeapon::OnLateFrame() {
    if (!IsShooting()) return;
    LaserBeamRenderer();
    LaserDamageTickCheck();
}

void VMagLaserWeapon::LaserBeamRenderer() {
    laserHits.clear();
    for (int i = 0; i < Count(currentActivedLaserInfo.shootingPoints); ++i) {
        const Object& muzzle = *currentActivedLaserInfo.shootingPoints[i];
        const float range = RangeOnScreen(muzzle, laserRange);
        std::vector<CastHit> hits = Physics::CastRay(XY(muzzle.Position()), XY(muzzle.Forward()), range);
        // Done before the first hit is taken, so that a collider without the enemy tag neither
        // stops the beam nor lights its end.
        std::erase_if(hits, [](const CastHit& hit) { return !hit.collider->HasTag(Projectile::EnemyTag); });

        Vec3 end = muzzle.Position() + muzzle.Forward() * range;
        // A beam that does not pierce keeps only its nearest enemy and stops there; a piercing one
        // is drawn to its full range whatever it hits.
        if (!isPiercing && !hits.empty()) {
            hits.resize(1);
            end = Vec3(hits.front().point, 0);
        }
        // Throws if there are fewer lines than muzzles, which is what Check reports. Ends may be
        // fewer, hence the index test below.
        laserLines.at(i)->points = {muzzle.Position(), end};
        if (HasIndex(laserEnds, i)) {
            laserEnds[i]->SetPosition(end);
            laserEnds[i]->SetActive(!hits.empty());
        }
        // Stored even when empty, so that the lists stay one to a muzzle.
        laserHits.push_back(std::move(hits));
    }
}

void VMagLaserWeapon::LaserDamageTickCheck() {
    shootTimer += Clock::Delta();
    // The timer moves only while shooting, so a partly elapsed tick carries over a silence. Time
    // beyond the tick is dropped at the reset.
    if (shootTimer <= damageTick) return;
    ShootFire();
    shootTimer = 0;
}

void VMagLaserWeapon::ShootFire() {
    const auto damage = static_cast<float>(DamageAt(currentActivedLaserInfo.damageRatio));
    for (const std::vector<CastHit>& beam : laserHits) {
        float share = 1;
        for (const CastHit& hit : beam) {
            // Another beam may just have finished it.
            if (hit.collider && hit.collider->IsActiveAndEnabled()) Burn(*hit.collider, CeilToInt(share * damage));
            // With a damage of 10 and a factor of 0.5, the enemies in line take 10, 5 and 3, the
            // last rounded up from 2.5. The share falls for a skipped hit as well.
            share *= piercingFactor;
        }
    }
    PlayShootingSoundNow();
}

// The tick length goes along with the damage and its growth settings. A target that is neither
// kind of enemy is left unharmed.
void VMagLaserWeapon::Burn(Collider& target, int amount) {
    if (const auto enemy = target.Get<IRunnerEnemy>()) {
        enemy->TakeDamage(amount, damageTick, minDamageScale, maxDamageScale, timeToReachMax);
    } else if (const auto bossPart = target.Get<BossHitBox>()) {
        bossPart->TakeDamage(amount, damageTick, minDamageScale, maxDamageScale, timeToReachMax);
    }
}

}  // namespace vmag
