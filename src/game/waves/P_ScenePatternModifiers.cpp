/*
 * Animates a formation by applying one modifier at a time, each call advancing it by one frame's
 * delta. Rotation, movement and sine act on the formation's own object, while enemy movement,
 * spacing and follow set the slots of the living enemies through PlaceEnemies. Path following
 * differs: it starts a routine once, which sends the enemies off one after another. Progress is
 * kept in the formation and not in the modifier, and PatternMovement and PatternSine share
 * patternMoveTime and reachedInitialPos.
 */
#include "game/enemies/FollowPathEnemyArgs.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/waves/P_ScenePattern.h"

namespace vmag {
namespace {

// Measured in patternMoveTime, which runs at MovementSpeed: at a speed of 0.5 a swing takes about
// 2.2 seconds.
constexpr float kSwingPeriod = 1.1f;
constexpr float kSineCatchDistance = 0.01f;

Vec3 PositionIn(P_Modifier::Space space, const Object& object) {
    return space == P_Modifier::Space::Self ? object.LocalPosition() : object.Position();
}

void PlaceIn(P_Modifier::Space space, Object& object, Vec3 position) {
    if (space == P_Modifier::Space::Self) {
        object.SetLocalPosition(position);
    } else {
        object.SetPosition(position);
    }
}

}  // namespace

// The clamp lands exactly on 0 or 1, which is why the equality test can detect the turn. Overshoot
// is dropped: from 0.9 a step of 0.3 gives 1 and turns round, and the next step gives 0.7.
void P_ScenePattern::PingPongTimer::Advance(float step) {
    time = Clamp01(reverse ? time - step : time + step);
    if (time == (reverse ? 0 : 1)) reverse = !reverse;
}

void P_ScenePattern::ApplyModifier(const P_Modifier& modifier) {
    using Type = P_Modifier::ModType;
    switch (modifier.Type) {
        case Type::PatternRotation: return PatternRotation(modifier);
        case Type::PatternMovement: return PatternMovement(modifier);
        case Type::EnemyMovement: return EnemyMovement(modifier);
        case Type::EnemySpacing: return EnemySpacing(modifier);
        case Type::EnemyFollow: return EnemyFollow(modifier);
        case Type::PathFollow: return PathFollow(modifier);
        case Type::PatternSine: return PatternSine(modifier);
    }
}

// Moves each living enemy's slot to what `place` makes of its ID and its present local position.
template <class Place>
void P_ScenePattern::PlaceEnemies(Place place) {
    for (int ID = 0; ID < Count(patternEnemies); ++ID) {
        const Ref<IRunnerEnemy> enemy = LivingEnemy(ID);
        // A dead enemy's ID is passed over but not reused, so the survivors keep their own places
        // in the formation.
        if (!enemy) continue;
        Object& holder = enemy->SlotHolder();
        holder.SetLocalPosition(place(ID, holder.LocalPosition()));
    }
}

void P_ScenePattern::PatternRotation(const P_Modifier& modifier) {
    Owner().Rotate({0, 0, modifier.RotDirectionMult() * modifier.RotationSpeed * Clock::Delta()});
}

void P_ScenePattern::PatternMovement(const P_Modifier& modifier) {
    // Time restarts from 0 on the call after the period is reached, and the excess is dropped. The
    // end of the first swing also ends the easing for good, as nothing here clears
    // reachedInitialPos.
    if (patternMoveTime < kSwingPeriod) {
        patternMoveTime += Clock::Delta() * modifier.MovementSpeed;
    } else {
        patternMoveTime = 0;
        reachedInitialPos = true;
    }
    const Vec2 offset =
        modifier.MovementDirection * modifier.MovementCurve.Evaluate(patternMoveTime) * modifier.MovementMultiplier;
    const Vec3 target = StartPos + downwardMovement + Vec3(offset, 0);
    // The first swing eases in from wherever the formation is.
    const Vec3 from = PositionIn(modifier.MovementSpace, Owner());
    // The easing starts from the present position on each call, so it closes in faster than a
    // plain blend. Its weight is at least 1.1 on the last call before the switch, so the formation
    // is at the target by then.
    PlaceIn(modifier.MovementSpace, Owner(), reachedInitialPos ? target : Lerp(from, target, patternMoveTime));
}

void P_ScenePattern::PatternSine(const P_Modifier& modifier) {
    const float step = Clock::Delta() * modifier.MovementSpeed;
    patternMoveTime += step;
    const Vec2 swing = modifier.MovementDirection * modifier.MovementMultiplier;
    // The target swings about the start position, which downwardMovement shifts, by at most the
    // length of swing to either side.
    const Vec2 target = XY(StartPos + downwardMovement) + swing * std::sin(patternMoveTime);
    // Until the target passes close enough, the formation is left where it is. The tolerance grows
    // with the distance the sine can cover in this frame: a swing of length 3 and a step of 0.02
    // allow 0.06 on top of the fixed 0.01.
    const Vec3 from = PositionIn(modifier.MovementSpace, Owner());
    // The sine picks the formation up as it passes, however far it gets in one frame.
    if (Distance(XY(from), target) <= kSineCatchDistance + Length(swing * step)) reachedInitialPos = true;
    if (reachedInitialPos) PlaceIn(modifier.MovementSpace, Owner(), MoveTowards(from, {target, 0}, patternMoveTime));
}

void P_ScenePattern::EnemyMovement(const P_Modifier& modifier) {
    enemyMoveTime.Advance(Clock::Delta() * modifier.FromToSpeed);
    const std::vector<Curve::Key>& from = modifier.EnemyMovementFrom.keys;
    const std::vector<Curve::Key>& to = modifier.EnemyMovementTo.keys;
    enemyCurve.keys.clear();
    // Keys are paired by index, and the longer curve's surplus keys are ignored. The blend runs
    // from one curve to the other and back with enemyMoveTime.
    for (size_t k = 0; k < std::min(from.size(), to.size()); ++k) {
        enemyCurve.keys.push_back({Lerp(from[k].time, to[k].time, enemyMoveTime.time),
                                   Lerp(from[k].value, to[k].value, enemyMoveTime.time), 0.f, 0.f});
    }
    // Spreads the slots evenly over the curve from 0 to 1: with five enemies they sample it at 0,
    // 0.25, 0.5, 0.75 and 1. Only one axis of each slot is overwritten, so another modifier can
    // drive the other.
    const float enemyFactor = Ratio(1, Count(Pattern->Enemies) - 1);
    PlaceEnemies([&](int ID, Vec3 position) {
        (modifier.VerticalMovement ? position.y : position.x) =
            enemyCurve.Evaluate(enemyFactor * ID) * modifier.FromToMultiplier;
        return position;
    });
}

void P_ScenePattern::EnemySpacing(const P_Modifier& modifier) {
    enemySpacingTime.Advance(Clock::Delta() * modifier.SpacingSpeed);
    const float spacing =
        modifier.MinimumSpacing + modifier.SpacingCurve.Evaluate(enemySpacingTime.time) * modifier.SpacingMultiplier;
    // Scales the designed position and not the present one, so repeated calls don't add up. An
    // EndPosition of (2, 1) with a spacing of 1.5 gives (3, 1.5).
    PlaceEnemies([&](int ID, Vec3) { return Vec3(Pattern->Enemies.at(ID).EndPosition * spacing, 0); });
}

void P_ScenePattern::EnemyFollow(const P_Modifier& modifier) {
    if (enemyFollowTime < 1) {
        enemyFollowTime += Clock::Delta() * modifier.FollowSpeed;
    } else {
        // Returning here leaves enemyFollowTime at 1 or above, so the next call asks again and the
        // slots hold still during the rest.
        if (RestsBetweenFollowSteps(modifier)) return;
        enemyFollowTime = 0;
        ++m_followSteps;
    }
    const std::vector<P_Enemy>& slots = Pattern->Enemies;
    const float t = modifier.ReverseFollow ? 1 - enemyFollowTime : enemyFollowTime;
    PlaceEnemies([&](int ID, Vec3 position) {
        // The modulo closes the slots into a ring: with four slots and two steps done, the enemy
        // with ID 3 blends between slots 1 and 2.
        const Vec2 previous = slots[(ID + m_followSteps) % slots.size()].EndPosition;
        const Vec2 next = slots[(ID + m_followSteps + 1) % slots.size()].EndPosition;
        return Vec3(Lerp(previous, next, t), position.z);
    });
}

bool P_ScenePattern::RestsBetweenFollowSteps(const P_Modifier& modifier) {
    // Counts finished steps, and only when the cap is in use. With a FollowMaxCap of 3, counting
    // from 0, the first two finished steps lead straight into the next and the third one rests.
    // The count also rises on each call during the rest, which does not matter because it is reset
    // afterwards.
    if (!modifier.UseFollowCap || ++enemyFollowCap < modifier.FollowMaxCap) return false;
    if (enemyFollowCapTime < modifier.FollowDelay) {
        enemyFollowCapTime += Clock::Delta();
        return true;
    }
    enemyFollowCap = 0;
    enemyFollowCapTime = 0;
    return false;
}

void P_ScenePattern::PathFollow(const P_Modifier& modifier) {
    if (!std::exchange(hasSetUpEnemyFollow, true)) Start(SetUpPathFollow(modifier));
}

// The modifier is taken by value because the routine goes on after PathFollow has returned, and a
// reference could outlive what it refers to.
Routine P_ScenePattern::SetUpPathFollow(P_Modifier modifier) {
    const bool isBezier = modifier.PathMovement == P_Modifier::PathMovementTypes::Bezier;
    const FollowPathEnemyArgs args(modifier, isBezier);
    for (int ID = 0; ID < Count(patternEnemies); ++ID) {
        // Looked up at its turn and not beforehand, since an enemy may die while the routine waits
        // for those ahead of it. Skipped enemies cost no PathSpacing.
        const Ref<IRunnerEnemy> enemy = LivingEnemy(ID);
        if (!enemy || enemy->IsFollowing) continue;
        enemy->StartMovingToFollowPath(args, modifier.ToPathDuration, isBezier);
        co_await RealSeconds(modifier.PathSpacing);
    }
}

}  // namespace vmag
