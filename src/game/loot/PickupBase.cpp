/*
 * Moves a pickup from its spawn point to the machine's head and hands it over there. In each frame
 * it is taken, drifts, waits or homes in, depending on its distance to the head; once homing has
 * begun it lasts until the motion state is reset. Side limits derived from where the machine can
 * steer keep a drop takeable. Pickups are reused: DeActivated resets the motion state before
 * switching the object off, and the next enabling applies a new spawn offset.
 */
#include "game/loot/PickupBase.h"

#include "engine/physics/Body.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStats.h"
#include "game/pools/Poolers.h"
#include "game/run/GameManager.h"
#include "packages/sound/SoundCue.h"

namespace vmag {
namespace {

constexpr float kGlobalAttractAcceleration = 2;
constexpr float kHomingStartFactor = 1.5f;
// How far below the play area a falling pickup is given up.
constexpr float kFallOutMargin = 2;
constexpr Vec3 kEffectOffsetOnHead{0, 0.25f, 0};
// How far inside its homing range of the head's farthest a pickup is kept, so that a head that has not quite reached
// its side yet, or passes a little above or below, still draws it in.
constexpr float kReachMargin = 0.25f;

float RandomIn(Vec2 range) {
    return Random::Range(range.x, range.y);
}

// Keeps the sign; 0 counts as negative.
float AtLeast(float force, float minimum) {
    // With a minimum of 1, a force of 0.3 becomes 1 and -0.3 becomes -1, while -2 stays as it is.
    if (std::abs(force) >= minimum) return force;
    return force > 0 ? minimum : -minimum;
}

// Turns a heading round only when it leads further out of the bounds.
float Bounced(float heading, float position, Vec2 bounds) {
    // The heading is tested too, because a pickup that is still outside after turning would
    // otherwise turn again in every frame and stay stuck at the edge.
    const bool leaving = (position < bounds.x && heading < 0) || (position > bounds.y && heading > 0);
    return leaving ? -heading : heading;
}

}  // namespace

Ref<PlayerStats> FindMachine() {
    const Ref<GameManager> game = GameManager::Instance;
    // The game manager's reference comes first; the search through the scene is the fallback and
    // may find nothing.
    return game && game->playerStats ? game->playerStats : Find<PlayerStats>();
}

void _PickupBase::Describe(Type<_PickupBase>& type) {
    type.Field("pickupEffect", &_PickupBase::pickupEffect);
    type.Field("pickupSound", &_PickupBase::pickupSound);
    type.Field("parentEffectToPlayer", &_PickupBase::parentEffectToPlayer);
    type.Field("keepWorldPositionOnParent", &_PickupBase::keepWorldPositionOnParent);
    type.Field("pickUpRange", &_PickupBase::pickUpRange);
    type.Field("attractingRange", &_PickupBase::attractingRange);
    type.Field("movingSpeed", &_PickupBase::movingSpeed);
    type.Field("initialAttractionSpeed", &_PickupBase::initialAttractionSpeed);
    type.Field("attractionAcceleration", &_PickupBase::attractionAcceleration);
    type.Field("isFalling", &_PickupBase::isFalling);
    type.Field("enableGloabalAttract", &_PickupBase::enableGloabalAttract);
    type.Field("followDelay", &_PickupBase::followDelay);
    type.Field("useCustomSpawnBehaviour", &_PickupBase::useCustomSpawnBehaviour);
    type.Field("spawnBehaviour", &_PickupBase::spawnBehaviour);
    type.Field("spawnMinMaxX", &_PickupBase::spawnMinMaxX);
    type.Field("spawnMinMaxY", &_PickupBase::spawnMinMaxY);
    type.Field("usePhysics", &_PickupBase::usePhysics);
    type.Field("minMaxUpwardForce", &_PickupBase::minMaxUpwardForce);
    type.Field("minMaxSideForce", &_PickupBase::minMaxSideForce);
    type.Field("overallForceMultiplier", &_PickupBase::overallForceMultiplier);
    type.Field("minimumUpwardForce", &_PickupBase::minimumUpwardForce);
    type.Field("minimumSideForce", &_PickupBase::minimumSideForce);
    type.Field("pickupSize", &_PickupBase::pickupSize);
    type.Field("player", &_PickupBase::player);
    type.State("isAttracted", &_PickupBase::isAttracted);
}

void _PickupBase::OnEnable() {
    // The first time is the pool making its copy.
    if (std::exchange(firstEnable, false)) return;
    // The offset is relative to the current position, so whoever reuses the pickup must place it
    // before enabling it. Keeping it within reach comes second because the offset may carry it
    // out.
    SetupSpawnPosition();
    KeepWithinReach();
}

// Covers the first use only as far as the motion state goes; later uses rely on DeActivated having
// called Initialize.
void _PickupBase::OnStart() {
    if (!player) player = FindMachine();
    KeepWithinReach();
    Initialize();
}

std::optional<Vec2> _PickupBase::Reach() const {
    const Ref<PlayerController> steering = player ? player->Get<PlayerController>() : nullptr;
    const std::optional<Vec2> sides = steering ? steering->SteeringSides() : std::nullopt;
    if (!sides) return std::nullopt;
    // With sides at -4 and 4, an attracting range of 3 and a pickup range of 0.5, the reach is
    // 3.25 and the limits are -7.25 and 7.25. Small ranges stop at 0, so the limits never become
    // narrower than the sides.
    const float reach = std::max(0.f, attractingRange + pickUpRange - kReachMargin);
    return Vec2{sides->x - reach, sides->y + reach};
}

Vec2 _PickupBase::SideBounds() const {
    const Vec2 field = GameManager::Instance->XBounds;
    const std::optional<Vec2> reach = Reach();
    // Takes the narrower limit on each side, or the plain field when the steering sides are
    // unknown.
    return reach ? Vec2{std::max(field.x, reach->x), std::min(field.y, reach->y)} : field;
}

// On a screen wider than the field that the machine steers in, a drop beside that field would otherwise fall or wait
// where it can never be taken.
void _PickupBase::KeepWithinReach() {
    // Enabling can come before OnStart has set the player.
    if (!player) player = FindMachine();
    const std::optional<Vec2> reach = Reach();
    Vec3 position = Position();
    if (!reach || (position.x >= reach->x && position.x <= reach->y)) return;
    position.x = Clamp(position.x, reach->x, reach->y);
    SetPosition(position);
    // The sideways speed from the spawn impulse would carry the pickup straight out again.
    if (pickupRigidbody) pickupRigidbody->velocity.x = 0;
}

void _PickupBase::Initialize() {
    isAttracted = false;
    followTimer = 0;
    // Global attraction raises the drift speed over time, so it has to return to the configured
    // speed for the next use.
    m_driftSpeed = movingSpeed;
    direction = isFalling ? -kUp : Normalized(Vec3{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), 0});
}

void _PickupBase::SetupSpawnPosition() {
    if (!useCustomSpawnBehaviour) return;
    if (usePhysics) {
        SetupPhysicsSpawn();
        return;
    }

    Vec3 offset{RandomIn(spawnMinMaxX), RandomIn(spawnMinMaxY), 0};
    if (spawnBehaviour == SpawnBehaviours::RandomInCone) {
        // The cone widens with height.
        const Vec2 middle{(spawnMinMaxX.x + spawnMinMaxX.y) / 2};
        // For a width of -2 to 2 and a height of 0 to 4, an offset at height 1 picks x between
        // -0.5 and 0.5; only at height 4 is the full width open.
        offset.x = RandomIn(Lerp(middle, spawnMinMaxX, InverseLerp(spawnMinMaxY.x, spawnMinMaxY.y, offset.y)));
    } else {
        // The factors lie between -1 and 1, so the offset can shrink or flip to the other side of
        // the spawn point.
        offset.x *= Random::InUnitSphere().x;
        offset.y *= Random::InUnitSphere().y;
    }
    Owner().Move(offset);
}

void _PickupBase::SetupPhysicsSpawn() {
    if (!pickupRigidbody) pickupRigidbody = Get<Body2D>();
    if (!pickupRigidbody) {
        Log::Error("No Rigidbody2D could be found on {}! Aborting Pickup Physics!", Owner().name);
        return;
    }
    // Home switches the simulation off, so a reused pickup needs it back before the impulse.
    pickupRigidbody->simulated = true;
    const float up = AtLeast(RandomIn(minMaxUpwardForce), minimumUpwardForce);
    const float side = AtLeast(RandomIn(minMaxSideForce), minimumSideForce);
    pickupRigidbody->AddImpulse(Vec2(side, up) * overallForceMultiplier);
}

void _PickupBase::OnFrame() {
    followTimer += Clock::Delta();
    if (!player) return;

    const float distance = Distance(Position(), player->Position());
    if (distance < pickUpRange) {
        // The reward and both effects come before DeActivated, while the pickup is still active
        // and in its place.
        PickupEvent();
        pickUpVisualEffect();
        PickupAudioEffect();
        DeActivated();
        return;
    }

    if (!isAttracted) {
        // Between the two ranges a pickup neither slides nor homes until followDelay has passed.
        // With an attracting range of 3 and a pickup range of 0.5, it slides at distance 4 and
        // waits or homes at 2.
        if (distance > attractingRange + pickUpRange) {
            Sliding();
        } else if (followTimer > followDelay) {
            isAttracted = true;
            // Without a configured speed, homing starts at one and a half times the drift speed: a
            // drift of 2 gives 3.
            attractingSpeed = initialAttractionSpeed > 0 ? initialAttractionSpeed : kHomingStartFactor * m_driftSpeed;
        }
    }
    if (isAttracted) Home();
    StopAtSideWalls();
}

void _PickupBase::Sliding() {
    const Vec3 position = Position();
    if (enableGloabalAttract) {
        m_driftSpeed += kGlobalAttractAcceleration * Clock::Delta();
        // Until the delay has passed the pickup speeds up along its old heading. This branch
        // checks neither the side limits nor the lower limit.
        if (followTimer > followDelay) direction = Normalized(player->Position() - position);
    } else {
        const GameManager& game = *GameManager::Instance;
        if (isFalling && position.y < game.YBounds.x - kFallOutMargin) {
            DeActivated();
            return;
        }
        direction.x = Bounced(direction.x, position.x, SideBounds());
        // A falling pickup must not bounce here, or it would turn back at the lower bound and
        // never reach the line where it is given up.
        if (!isFalling) direction.y = Bounced(direction.y, position.y, game.YBounds);
    }
    Owner().Move(direction * (m_driftSpeed * Clock::Delta()));
}

void _PickupBase::Home() {
    // Otherwise the body's own velocity would compete with the steps towards the head.
    if (pickupRigidbody) pickupRigidbody->simulated = false;
    attractingSpeed += attractionAcceleration * Clock::Delta();
    // Stops at the head: in a long frame a fast pickup would otherwise leap over it.
    SetPosition(MoveTowards(Position(), player->Position(), attractingSpeed * Clock::Delta()));
}

void _PickupBase::StopAtSideWalls() {
    if (!usePhysics || !pickupRigidbody || pickupRigidbody->kinematic) return;
    const Vec2 bounds = SideBounds();
    const float x = Position().x;
    // pickupSize acts as half a width: with bounds of -5 and 5 and a size of 0.5, the sideways
    // speed is cleared from 4.5 outwards. The pickup is not pushed back, and its vertical speed is
    // kept.
    if (x - pickupSize <= bounds.x || x + pickupSize >= bounds.y) pickupRigidbody->velocity.x = 0;
}

void _PickupBase::pickUpVisualEffect() {
    const Ref<EffectPooler> pool = EffectPooler::SharedInstance;
    const Ref<Object> effect = pool ? pool->GetPooledObject(pickupEffect) : nullptr;
    if (!effect) return;
    // Placed in the world first, then attached; the fixed offset on the head replaces that place
    // unless the world position is to be kept. Switching the effect on comes last, so it starts
    // where it belongs.
    effect->SetPosition(Position());
    if (parentEffectToPlayer) {
        effect->SetParent(player->Owner());
        if (!keepWorldPositionOnParent) effect->SetLocalPosition(kEffectOffsetOnHead);
    }
    effect->SetActive(true);
}

void _PickupBase::PickupAudioEffect() {
    PlaySound(pickupSound, Position());
}

void _PickupBase::DeActivated() {
    // Resetting here leaves the pickup ready for its next use; one switched off in another way
    // would keep homing when enabled again.
    Initialize();
    Owner().SetActive(false);
}

}  // namespace vmag
