/*
 * Builds a Glance from the live objects of the level. Look moves the last positions to m_before,
 * and Note then compares each object with its entry there to judge its speed and records the new
 * position in m_now. Beams and blasts bypass Note and count as standing still. The game,
 * projectile and player singletons must exist before Look is called.
 */
#include "drive/pilot/Sight.h"

#include "engine/physics/Collider.h"
#include "game/bosses/BossHitBox.h"
#include "game/bosses/EnemyBoss.h"
#include "game/enemies/DamageArea.h"
#include "game/enemies/DamageZone.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/loot/ChompChargePickup.h"
#include "game/loot/WeaponPickup.h"
#include "game/player/PlayerStats.h"
#include "game/projectiles/Projectile.h"
#include "game/projectiles/ProjectileManager.h"
#include "game/run/GameManager.h"
#include "game/upgrades/IntraLevelUpgradeHandler.h"
#include "game/upgrades/IntraLevelUpgradeInGameBolt.h"

namespace vmag {
namespace {

// Anything faster has been reused or moved by force, not flown.
constexpr float kFastestSeen = 25;
// Missiles are announced by a marker while they are still this far above the screen.
constexpr float kWarnedAbove = 2.5f;

// The sides allow 0.3 of slack; `above` raises only the top edge.
bool IsInView(Vec2 point, float above = 0) {
    const GameManager& game = *GameManager::Instance;
    return point.x > game.XBounds.x - 0.3f && point.x < game.XBounds.y + 0.3f && point.y > game.YBounds.x &&
           point.y < game.YBounds.y + above;
}

Shape ShapeOf(const Component& component, float radiusWithoutCollider) {
    const auto collider = component.Get<Collider>();
    return collider ? collider->WorldShape() : Shape::Circle(XY(component.Position()), radiusWithoutCollider);
}

}  // namespace

Glance Sight::Look() {
    // On the first look this spans the whole clock, which does no harm because m_before is empty
    // and no speed is computed.
    m_elapsed = Clock::Time() - std::exchange(m_lastTime, Clock::Time());
    // Only the previous glance is remembered, so an object that was out of view for one starts
    // again with no speed.
    m_before = std::exchange(m_now, {});

    Glance glance{.gameTime = Clock::Time()};
    SeeShots(glance);
    SeeEnemies(glance);
    if (const Ref<EnemyBoss> boss = GameManager::Instance->Boss(); boss && boss->Owner().IsActive())
        SeeBoss(glance, *boss);
    SeeBlasts(glance);
    SeePickups(glance);
    glance.chompReady = PlayerStats::Instance->AtMaxChompCharge() && PlayerStats::Instance->IsPlayerChompAvailable();
    return glance;
}

void Sight::Note(std::vector<Glance::Thing>& things, const Component& source, Shape shape, float weight) {
    const auto before = m_before.find(source.Id().slot);
    // Moving 0.5 in 0.1 s gives a speed of 5. A jump of 3 in that time gives 30, which is over
    // kFastestSeen, so the object is noted as standing still.
    const Vec2 velocity = before == m_before.end() ? Vec2() : (shape.center - before->second) * Ratio(1, m_elapsed);
    m_now[source.Id().slot] = shape.center;
    things.push_back({shape, Length(velocity) < kFastestSeen ? velocity : Vec2(), weight});
}

void Sight::SeeShots(Glance& glance) {
    for (const Ref<Projectile>& shot : ProjectileManager::Instance->activeProjectiles) {
        if (!shot || shot->isPlayerProjectile || !IsInView(shot->Position())) continue;
        Note(glance.dangers, *shot, Shape::Circle(XY(shot->Position()), shot->colliderRadius), 1);
    }
}

void Sight::SeeEnemies(Glance& glance) {
    for (const Ref<IRunnerEnemy>& enemy : ProjectileManager::Instance->allEnemies) {
        if (!enemy || !IsInView(enemy->Position(), enemy->IsHazard ? kWarnedAbove : 0)) continue;
        Note(glance.dangers, *enemy, ShapeOf(*enemy, 0.3f), 1.5f);
        // Copies the danger just noted, with its speed. This has to come before SeeBeams, which
        // may append other dangers.
        if (!enemy->IsHazard) glance.targets.push_back(glance.dangers.back());
        SeeBeams(glance, enemy->Owner());
    }
}

void Sight::SeeBoss(Glance& glance, const EnemyBoss& boss) {
    // These shots are searched for by type, apart from the projectile manager's list that SeeShots
    // reads.
    for (const Ref<EnemyProjectile>& shot : FindAll<EnemyProjectile>()) {
        if (IsInView(shot->Position())) Note(glance.dangers, *shot, Shape::Circle(XY(shot->Position()), 0.15f), 1);
    }
    SeeBeams(glance, boss.Owner());
    for (const Ref<BossHitBox>& part : boss.Owner().GetAllInChildren<BossHitBox>()) {
        if (!IsInView(part->Position())) continue;
        Note(glance.dangers, *part, ShapeOf(*part, 0.5f), 1.5f);
        // A part with hasDestroy set is still avoided but no longer aimed at.
        if (!part->hasDestroy) glance.targets.push_back(glance.dangers.back());
    }
}

// Beams count from the moment their aiming line shows.
void Sight::SeeBeams(Glance& glance, const Object& enemy) {
    for (const Ref<EnemyLaserWeapon>& laser : enemy.GetAllInChildren<EnemyLaserWeapon>()) {
        for (const Ref<DamageArea>& beam : laser->laserFiringAreas) {
            // While the laser charges, its beams count even if their objects are inactive. The
            // weight of 2 is the highest given to a danger.
            if (laser->isCharging || beam->Owner().IsActive()) glance.dangers.push_back({ShapeOf(*beam, 0.2f), {}, 2});
        }
    }
}

// Blasts count from their warning ring.
void Sight::SeeBlasts(Glance& glance) {
    for (const Ref<DamageZone>& zone : FindAll<DamageZone>()) {
        // The full radius counts from the start, and the lower weight makes a blast cheaper to
        // touch than a shot.
        glance.dangers.push_back({Shape::Circle(XY(zone->Position()), zone->zoneRadius), {}, 0.7f});
    }
}

void Sight::SeePickups(Glance& glance) {
    for (const Ref<_PickupBase>& pickup : FindAll<_PickupBase>()) {
        // Lure multiplies the worth by up to 4, so within reach these pull with 16, 4 or 2.8.
        const float worth = pickup.As<WeaponLevelUpNew>() ? 4 : pickup.As<ChompChargePickup>() ? 1 : 0.7f;
        if (IsInView(pickup->Position())) Note(glance.pickups, *pickup, Shape::Point(XY(pickup->Position())), worth);
    }
    // The bolt has the greatest worth: within reach it pulls with 24, ahead of every pickup above.
    if (const auto bolt = IntraLevelUpgradeHandler::Instance->inGameBolt; bolt && bolt->Owner().IsActive())
        Note(glance.pickups, *bolt, Shape::Point(XY(bolt->Position())), 6);
}

}  // namespace vmag
