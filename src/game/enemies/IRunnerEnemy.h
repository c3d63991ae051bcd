#pragma once

#include <memory>

#include "game/enemies/KnockBackBody.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class Animator;
class B_BezierSpline;
class EnemyEventManager;
class EnemyWeapon;
class Health;
class P_ScenePattern;
class PathFollower;
class SoundCue;
class SpriteRenderer;
struct FollowPathEnemyArgs;

// A regular enemy, from leaving its pool to returning there: its intro, flight, hits, fire and death.
class IRunnerEnemy : public KnockBackBody {
public:
    enum class ChompRangeFlag { Ready, Added, Removed };

    // A dive that follows only the machine's x aims at this height, plus its overshoot.
    static constexpr float kColumnDiveLine = -3.8f;

    // These three are found on the object, or under it, unless set.
    Ref<Animator> animator;
    Ref<Health> health;
    Ref<SpriteRenderer> spriteRenderer;
    // A child that keeps the enemy's place in its formation while it dives or is knocked back.
    Ref<Object> patternPos;
    Ref<Object> outlineObj;
    Ref<EnemyEventManager> eventManager;
    // Starts the animator at a random point, so that neighbours are out of step.
    bool OffsetAnimators = false;

    int enemyTypeID = 0;
    // A hit that leaves this share of the health, or less, kills.
    float executionRatio = 0.05f;
    // A hazard holds no formation open and cannot be chomped.
    bool IsHazard = false;
    bool IgnorePlayerShots = false;
    bool isUsingKnockBack = false;
    PoolTag<EffectPooler> invincibilityShieldTag = "EnemyInvincibleShield";
    PoolTag<EffectPooler> delayDeathEffect;
    Ref<Object> healthDrop;

    bool CanAttack = false;
    bool CanShoot = false;
    int TokensRequired = 0;
    // For Shoot; weapons have their own.
    Ref<Object> shootingPoint;
    Ref<SoundCue> shootingSound;
    PoolTag<EffectPooler> ProjectileTag;
    PoolTag<EffectPooler> ShootChargingTag;

    bool IsFollowing = false;
    bool IsAttacking = false;
    bool IsCharging = false;
    bool IsIntroBezierFollowing = false;
    bool IsCompletedIntroBezier = false;
    bool IsCompletedIntro = false;
    float DownwardSpeed = 0;
    // Its own offset from the line of an intro.
    Vec2 randomizePosition{0, 0};
    // The slot in its formation; -1 when dead.
    int enemyID = 0;
    ChompRangeFlag chompRangeFlag = ChompRangeFlag::Ready;

    IRunnerEnemy();
    ~IRunnerEnemy() override;

    Ref<P_ScenePattern> ParentPattern() const { return parentPattern; }
    bool KilledByPlayer() const { return killedByPlayer; }
    bool isAboveScreen() const;
    bool isBelowScreen() const;
    bool isRightOfScreen() const;
    bool isLeftOfScreen() const;
    bool IsOnScreen() const;
    bool IsDead() const;
    bool IsInactive() const { return !Owner().IsActive(); }
    // While true the enemy moves in the world, and its formation moves `patternPos` instead.
    bool IsAwayFromSlot() const { return IsAttacking || knockBackState != kSteady; }
    // The enemy itself, or its marker while it is away.
    Object& SlotHolder() const;

    // Begins a new life. Without a formation there is no intro to wait for.
    void ResetValues(float downwardSpeed, Ref<P_ScenePattern> parent, int ID);
    void SetLevel(int desireLevel);
    void SetIntroCompletion(bool toValue);

    void TakeDamage(int amount, bool chomped, bool isCrit, bool isHeadShot);
    // One tick of a beam, which hurts more the longer it is held.
    void TakeDamage(int amount, float tickTime, float minDamageScale, float maxDamageScale, float maxTime);
    void KillEnemy(bool byPlayer, bool chomped);
    void KillThisEnemy(bool byPlayer, bool chomped) { KillEnemy(byPlayer, chomped); }
    void FlashDeathMark(float markDuration);
    void SetOutlineActive(bool isActive);
    // Nothing to do: the chomp measures its own distances.
    void UpdatePlayerDistance() {}

    // Runs one cycle of a weapon picked at random.
    void FireWeapons();
    bool IsReadyToFireWeapons() const;
    bool AreWeaponsTracking() const;
    // Charges, then lets one `ProjectileTag` go; or commands the event sequence's weapon.
    void Shoot(float chargeTime, float projSpeedMultiplier);

    // Flies the spline, then glides to `actualPatternPos`. Intros and paths lie in the formation's space.
    void StartIntroBezierMovement(const B_BezierSpline& spline, float duration, float speed, float returnDuration,
                                  Vec3 actualPatternPos);
    void StartMovingToFollowPath(const FollowPathEnemyArgs& args, float toPathDuration, bool useBezier);
    void StartFollow(const FollowPathEnemyArgs& args, bool useBezier);
    // From now on a hit makes the enemy dive.
    void SetUpAttack(float speed, float offset, bool attackX);
    void StartAttack(Vec3 playerPosition, float speed);
    void StopAttack();
    void StartKnockback();
    void StopKnockback() override;
    void UpdateDownwardMovement();
    // These two are the spawner's intro effects, and do nothing where it has them off.
    void Tilt(float horizontalVelocity);
    void DrawScatter();
    // Points the object's up axis at the position, and so its nose away from it.
    static void LookAtIn2D(Object& tf, Vec2 desirePos);

    static void Describe(Type<IRunnerEnemy>& type);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void Check(Problems& problems) const;

    void ResetMovement();
    void JoinChompRange();
    void Straighten();
    Routine ChargeAndShoot(float chargeTime);

    void Hurt(int amount);
    void DiveIfProvoked();
    void RewardKill(bool chomped);
    void DropHealth();
    void DropChargePieces();

    void UpdateMovement();
    void UpdateIntroFlight();
    Routine GlideToSlot();
    Routine MoveToFollowPath(FollowPathEnemyArgs args, float toPathDuration, bool useBezier);
    void UpdatePathFollow();
    void UpdateDive();
    void UpdateReturn() override;
    void LeaveSlot();
    void RecallMarker();

    Ref<P_ScenePattern> parentPattern;
    std::vector<Ref<EnemyWeapon>> weapons;
    Ref<Object> invincibilityShield;
    Ref<Object> chargingEffect;
    float laserDamageTimer = 0;
    bool addedToChompableEnemies = false;
    bool killedByPlayer = false;
    bool m_dying = false;

    std::unique_ptr<PathFollower> m_path;
    Vec3 endIntroPos = kZero;
    float followReturnDuration = 0;
    bool useScroller = false;

    // Where a dive is heading, and then where it turned back.
    Vec3 playerPos = kZero;
    Vec3 lerpedDirection = kZero;
    float attackTimer = 0;
    float attackSpeed = 0;
    float attackOffset = 0;
    bool toPlayerPos = false;
    bool attackWhenHurt = false;
    bool attackXOnly = false;
};

}  // namespace vmag
