// How an enemy moves by itself, rather than with its formation.
#include "engine/animation/Animator.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/enemies/PathFollower.h"
#include "game/run/GameManager.h"
#include "game/waves/P_Pattern.h"
#include "game/waves/P_PatternSpawner.h"
#include "game/waves/P_ScenePattern.h"

namespace vmag {

// Subtracting 90 turns a heading measured from the x axis into a rotation of the up axis: a target
// straight above has heading 90 and leaves the object practically unrotated.
void IRunnerEnemy::LookAtIn2D(Object& tf, Vec2 desirePos) {
    tf.SetEuler({0, 0, Heading(desirePos - XY(tf.Position())) + 0.01f - 90});
}

void IRunnerEnemy::ResetMovement() {
    // A formation that is taken down leaves its enemies wherever they were.
    RecallMarker();
    knockBackState = kSteady;
    Owner().SetRotation(kNoRotation);
    m_path.reset();
    randomizePosition = {0, 0};
    lerpedDirection = kZero;
    attackOffset = 0;
    attackWhenHurt = attackXOnly = false;
    // KillEnemy leaves IsAttacking as it was, so an enemy that died in a dive would count as away
    // from its slot in its next life without this.
    IsFollowing = IsAttacking = IsIntroBezierFollowing = IsCompletedIntroBezier = false;
}

// One thing moves the enemy at a time, or none of them would arrive: a knockback, else a dive, else its path.
void IRunnerEnemy::UpdateMovement() {
    if (knockBackState != kSteady) return;
    if (IsAttacking) {
        UpdateDive();
    } else if (IsIntroBezierFollowing) {
        UpdateIntroFlight();
    } else if (IsFollowing) {
        UpdatePathFollow();
    }
}

void IRunnerEnemy::Tilt(float horizontalVelocity) {
    const Ref<P_PatternSpawner> spawner = P_PatternSpawner::Instance;
    // Away from its slot the enemy's rotation belongs to the dive or knockback, and the intro must
    // not overwrite it.
    if (!spawner || !spawner->useRotationEffects || IsAwayFromSlot()) return;
    Owner().SetEuler({0, 0, spawner->rotationAmount.Clamp(spawner->rotationMultiplier * horizontalVelocity)});
}

void IRunnerEnemy::DrawScatter() {
    const Ref<P_PatternSpawner> spawner = P_PatternSpawner::Instance;
    // A zero offset means not drawn yet. This is called on every frame of the flight, and the
    // check keeps the first draw, so the enemy does not jitter.
    if (!spawner || !spawner->useMovementEffects || !Same(randomizePosition, Vec2(0))) return;
    randomizePosition = {spawner->movementAmount.RandomValue(), spawner->movementAmount.RandomValue()};
}

void IRunnerEnemy::StartIntroBezierMovement(const B_BezierSpline& spline, float duration, float speed,
                                            float returnDuration, Vec3 actualPatternPos) {
    FollowPathEnemyArgs flight(duration, speed, P_Modifier::PathMovementTypes::Bezier, spline);
    // The path begins at the place held in the formation, which is the marker's if the enemy is
    // away.
    m_path = std::make_unique<PathFollower>(std::move(flight), XY(SlotHolder().LocalPosition()));
    endIntroPos = actualPatternPos;
    followReturnDuration = returnDuration;
    IsIntroBezierFollowing = true;
    IsCompletedIntroBezier = false;
}

void IRunnerEnemy::UpdateIntroFlight() {
    const std::optional<PathFollower::Sample> sample = m_path->FlyOnce();
    if (!sample) {
        // Cleared before the glide starts, so that the finished path and the routine do not both
        // move the enemy.
        IsIntroBezierFollowing = false;
        Start(GlideToSlot());
        return;
    }

    Tilt(sample->velocity.x);
    DrawScatter();
    Owner().SetLocalPosition({XY(sample->position) + randomizePosition, 0});
}

// SlotHolder is asked anew on each frame because the enemy may dive or be knocked back in
// mid-glide; the marker then finishes the glide in its place. A duration of 0 skips the loop and
// lands at once.
Routine IRunnerEnemy::GlideToSlot() {
    const Vec3 from = SlotHolder().LocalPosition();
    for (float elapsed = Clock::Delta(); elapsed < followReturnDuration; elapsed += Clock::Delta()) {
        SlotHolder().SetLocalPosition(Lerp(from, endIntroPos, elapsed / followReturnDuration));
        // The remaining horizontal distance stands in for speed, so the tilt fades as the enemy
        // arrives.
        Tilt(endIntroPos.x - SlotHolder().LocalPosition().x);
        co_await NextFrame();
    }
    SlotHolder().SetLocalPosition(endIntroPos);
    SetIntroCompletion(true);
    // Also when its formation had ended the intro before this straggler arrived.
    IsCompletedIntroBezier = true;
}

void IRunnerEnemy::StartMovingToFollowPath(const FollowPathEnemyArgs& args, float toPathDuration, bool useBezier) {
    // MoveToFollowPath takes the first point without checking, so an empty list has to be refused
    // here.
    if (!useBezier && args.FollowPoints.empty()) return Log::Error("{}: a path has no points", LogName());
    IsIntroBezierFollowing = false;
    Start(MoveToFollowPath(args, toPathDuration, useBezier));
}

// Takes the arguments by value, because the routine goes on after its caller has returned and a
// reference could dangle.
Routine IRunnerEnemy::MoveToFollowPath(FollowPathEnemyArgs args, float toPathDuration, bool useBezier) {
    const Vec3 from = SlotHolder().LocalPosition();
    const Vec3 to = useBezier ? args.BezierSpline.GetPoint(0) : Vec3(args.FollowPoints.front(), 0);
    for (float elapsed = Clock::Delta(); elapsed < toPathDuration; elapsed += Clock::Delta()) {
        SlotHolder().SetLocalPosition(Lerp(from, to, elapsed / toPathDuration));
        co_await NextFrame();
    }
    SlotHolder().SetLocalPosition(to);
    // Started only on arrival, since StartFollow reads the current slot position as the start of
    // the path.
    StartFollow(args, useBezier);
}

void IRunnerEnemy::StartFollow(const FollowPathEnemyArgs& args, bool useBezier) {
    FollowPathEnemyArgs path = args;
    if (useBezier) path.PathMovement = P_Modifier::PathMovementTypes::Bezier;
    m_path = std::make_unique<PathFollower>(std::move(path), XY(SlotHolder().LocalPosition()));
    IsIntroBezierFollowing = false;
    IsFollowing = true;
}

void IRunnerEnemy::UpdatePathFollow() {
    // On a path of points the tilt follows the horizontal distance from the segment's start; on a
    // spline it is left alone.
    if (m_path->Loop(Owner()) && !m_path->IsSpline()) Tilt(Owner().LocalPosition().x - m_path->SegmentStart().x);
}

void IRunnerEnemy::SetUpAttack(float speed, float offset, bool attackX) {
    attackSpeed = speed;
    attackOffset = offset;
    attackXOnly = attackX;
    attackWhenHurt = true;
}

void IRunnerEnemy::StartAttack(Vec3 playerPosition, float speed) {
    // Must come before IsAttacking is set: LeaveSlot does nothing for an enemy that already counts
    // as away, and the marker would stay attached to it.
    LeaveSlot();
    playerPos = playerPosition;
    attackSpeed = speed;
    attackTimer = 0;
    toPlayerPos = IsAttacking = true;
    if (animator) animator->SetTrigger("Dive");
}

void IRunnerEnemy::UpdateDive() {
    constexpr float kTurnBackWithin = 0.7f;
    constexpr float kHomeWithin = 0.01f;
    const float step = Clock::Delta() * attackSpeed;

    if (!toPlayerPos) {
        attackTimer += step;
        SetPosition(Lerp(playerPos, patternPos->Position(), attackTimer));
        if (Distance(Position(), patternPos->Position()) < kHomeWithin) StopAttack();
        return;
    }

    lerpedDirection = Lerp(lerpedDirection, Normalized(Position() - playerPos), Clock::Delta() * 10);
    LookAtIn2D(Owner(), XY(Position() + lerpedDirection));
    SetPosition(Lerp(Position(), playerPos, step));
    if (Distance(Position(), playerPos) < kTurnBackWithin) {
        // From here on playerPos holds the turning point, the fixed start of the way back.
        playerPos = Position();
        toPlayerPos = false;
    }
}

void IRunnerEnemy::StopAttack() {
    // IsAttacking is cleared first, so IsAwayFromSlot now answers for a knockback alone. If one is
    // running, the enemy stays detached and StopKnockback brings it back.
    if (!std::exchange(IsAttacking, false) || IsAwayFromSlot()) return;
    Owner().SetParent(patternPos->Parent());
    Owner().SetLocalPosition(patternPos->LocalPosition());
    // Last, because it puts the marker under the enemy; before that, the marker's parent and local
    // position are what lead back into the formation.
    RecallMarker();
}

void IRunnerEnemy::StartKnockback() {
    LeaveSlot();
    Push(PushDirection());
}

void IRunnerEnemy::UpdateReturn() {
    constexpr float kHomeWithin = 0.05f;
    if (!isReturningPath) return StopKnockback();

    const Vec3 slot = patternPos->Position();
    const ReturnStep step = FlyHome(slot);
    // A long frame can step over the moment at which the arc passes through the slot.
    if (Distance(Position(), slot) < kHomeWithin || (step.timeIsUp && step.arc <= 0)) {
        SetPosition(slot);
        StopKnockback();
    }
}

void IRunnerEnemy::StopKnockback() {
    // The mirror of StopAttack: if a dive is still under way, the enemy stays detached until that
    // ends.
    if (std::exchange(knockBackState, kSteady) == kSteady || IsAwayFromSlot()) return;
    Owner().SetParent(patternPos->Parent());
    if (isReturningPath) RecallMarker();
}

void IRunnerEnemy::LeaveSlot() {
    if (IsAwayFromSlot()) return;
    // The marker takes the enemy's parent before the enemy lets go of it; the other way round
    // there would be no formation left to join.
    patternPos->SetParent(Owner().Parent());
    Owner().SetParent({});
}

Object& IRunnerEnemy::SlotHolder() const {
    return IsAwayFromSlot() ? *patternPos : Owner();
}

// Does not ask whether the marker is away, so a death or reset can call it in any state.
void IRunnerEnemy::RecallMarker() {
    patternPos->SetParent(Owner(), Keep::LocalPose);
    patternPos->SetLocalPosition(kZero);
}

void IRunnerEnemy::UpdateDownwardMovement() {
    constexpr float kFallenOut = 2;
    if (!useScroller) {
        // A sub-pattern waits for its parent to be completed, not itself. After that the fall
        // speeds up: an Acceleration of 2 adds 2 to DownwardSpeed each second.
        const Ref<P_ScenePattern> top =
            parentPattern && parentPattern->isSubPattern ? parentPattern->patternParent : parentPattern;
        if (top && top->Completed) DownwardSpeed += top->Pattern->Acceleration * Clock::Delta();
        Owner().Move(-kUp * (DownwardSpeed * Clock::Delta()));
    }
    if (Position().y < GameManager::Instance->YBounds.x - kFallenOut) KillEnemy(false, false);
}

}  // namespace vmag
