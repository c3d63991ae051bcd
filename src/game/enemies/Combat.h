#pragma once

#include <optional>

#include "engine/scene/Component.h"

// What enemies, their weapons and the bosses all do.
namespace vmag {

class ProjectileSet;

// The pool tags that they use whatever their content says. Death shots have a pool of their own.
inline constexpr std::string_view kShotTag = "Projectile";
inline constexpr std::string_view kDeathShotTag = "projectile";
inline constexpr std::string_view kDamageNumberTag = "DamageNum";
inline constexpr std::string_view kChargePieceTag = "ChompChargePickup";
inline constexpr std::string_view kLevelUpTag = "LevelUp Drop";

// Where the machine's head is, when there is one.
std::optional<Vec3> PlayerPosition();
// Does nothing without a machine.
void HurtPlayer(int amount, bool useHitEffect = true, bool ignoreInvincible = false);

// Whether a point lies beyond the play area by more than a margin.
bool IsOutsidePlayArea(Vec3 point, Vec2 margin);
// Points the forward axis along a direction in the play plane.
Quat FacingAlong(Vec2 direction);
// Eases `heading` toward the direction from the machine to `from`, and turns the object's nose against it.
void TurnNoseToPlayer(Object& object, Vec3 from, Vec3& heading, float rate);

// These three give none when the effect pool lacks the tag.
Ref<Object> SpawnEffect(std::string_view tag, Vec3 position, Quat rotation = kNoRotation);
// Starts a pooled effect as a child of `holder`, at its origin.
Ref<Object> AttachEffect(std::string_view tag, Object& holder);
Ref<Object> FireShot(std::string_view tag, Ref<ProjectileSet> set, const Object& muzzle);
// Hands an effect back to its pool and forgets it.
void ReleaseEffect(Ref<Object>& effect);

void SetAllActive(const std::vector<Ref<Object>>& objects, bool active);
// Hits those of the enemies in range that shots can hurt, and says whether there were any.
bool BlastEnemies(Vec3 center, float radius, int damage);
// The damage of one tick of a beam. Each tick raises `heat`, which scales the next; the owner lets it fall with time.
int BeamDamage(float& heat, int amount, float tickTime, float minScale, float maxScale, float maxTime);

}  // namespace vmag
