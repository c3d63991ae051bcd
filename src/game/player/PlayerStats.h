#pragma once

#include "engine/physics/Collider.h"
#include "game/player/ChompBase.h"

namespace vmag {

class Animator;
class CameraObjectFollow;
class Health;
class SoundCue;
class SoundCueTrigger;
class Sprite;
class SpriteRenderer;
class VMagIntraWeaponHolder;
class VMagWeaponHolder;

// The machine's chomp, the charge that it spends, and every hit that the machine takes.
// Its bodies are in PlayerStats.cpp (charge and hits), PlayerStatsChomp.cpp and PlayerStatsTargets.cpp.
class PlayerStats : public ChompBase, public ContactListener {
public:
    enum class ChompChargeFunctionality { Time, OnKill, PickupCollect, Powerup, CollectablesAndPowerup };

    // A delayed hit that spreads outwards from a strike.
    struct EnemyChompMark {
        Ref<IRunnerEnemy> enemy;
        float deathDelay = 0;
        float damageRatio = 0;
    };

    static inline Ref<PlayerStats> Instance;

    // What touching an enemy costs the machine, and the enemy.
    int DamageTakenOnHit = 10;
    int collideDamage = 30;
    bool isDebugInvincible = false;
    Ref<SoundCue> OnDamageTakenSound;
    Ref<Object> playerHitEffect;
    Ref<Object> playerDestroyedEffect;
    Ref<SpriteRenderer> coreSprite;
    Ref<Health> playerHealth;

    ChompChargeFunctionality chargeFunctionality = ChompChargeFunctionality::Time;
    // In Time mode: seconds for one charge, and the pause after a strike.
    float chompChargeTime = 3;
    float chompChargeDelay = 2;
    float defaultChompChargeOnKill = 0.25f;
    Ref<SoundCueTrigger> chompChargedLoopSound;
    Ref<Animator> chompReadyAnimator;

    float chompBaseDamage = 200;
    float chompLastAOERadius = 0.5f;
    // The delay of a mark at the edge of the area.
    float maxDeathDelay = 0.2f;
    bool isPathKnockBack = false;
    int pathKnockBackDamage = 0;
    bool alwaysKillAllEnemies = false;

    // A request starts a timed sequence of strikes instead of striking once.
    bool isAutoChomp = false;
    bool isDamageAfterChomp = false;
    bool isSlowingTime = false;
    // On a boss, each strike of a sequence waits for a request of its own.
    bool isManualChomp = false;
    float regularChompLerpSpeed = 100;
    float resetChompLerpSpeed = 10;
    float chompCompleteInvincibleTime = 1;

    bool useChompAnticipationWait = false;
    float chompAnticipationDuration = 0;
    float cameraFollowSpeed = 0;
    float cameraZoomSpeed = 0;
    float cameraZoomAmount = 0;
    float cameraZoomResetSpeed = 0;
    Ref<SoundCue> chompStartSoundEffect;
    Ref<SoundCue> chompSoundEffect;
    Ref<SoundCue> chompFinishSoundEffect;
    Ref<SoundCue> finalChompSoundEffect;
    // These work the jaws.
    SceneEvent onSequenceStarted;
    SceneEvent onStrike;
    SceneEvent onSequenceEnded;

    // A sequence has begun and not yet struck a regular enemy.
    bool isChomping = false;
    bool isInChompAnticipation = false;
    int totalChompsInLevel = 0;
    std::vector<Ref<IRunnerEnemy>> enemiesWithinChompRange;

    int currentHealth() const;
    bool isInvincible() const { return chompInvincibleTimer > 0; }
    bool IsInvincible() const { return isInvincible() || isDebugInvincible; }
    // From the request until the head is home.
    bool IsChomping() const { return isChomping || inAutoChompChain || isLerpingChomp; }

    void DoDamage(int damageAmount, bool isUseEffect, bool ignoreInvincible);
    // Neither shortens a running invincibility.
    void SetInvincible() { chompInvincibleTimer = std::max(chompInvincibleTimer, chompInvincibleTime); }
    void SetInvincible(int seconds) { chompInvincibleTimer = std::max<float>(chompInvincibleTimer, seconds); }
    void SetDebugInvincible(bool invincible) { isDebugInvincible = invincible; }

    // The stage's figure, or the default outside a stage.
    float chompChargeOnKill() const;
    void SetChompChargeOnKill(float charge) { defaultChompChargeOnKill = charge; }
    // Only the pickup modes use the amount.
    void UpdateChompCharge(float chargeAmount);
    void MaxOutChompCharge();
    void SetChargeLoopingSoundActive(bool active);

    // An enemy calls the first once it is on screen, and the second when it dies or leaves.
    void AddChompableEnemy(Ref<IRunnerEnemy> enemy);
    void ForgetEnemy(Ref<IRunnerEnemy> enemy);
    bool IsPlayerChompAvailable() const;
    bool HasEnemiesInChompRange() const;
    void StartChomp(bool initialChomp);
    // Ends a running chomp where the head is.
    void CancelChomp();
    // Both the in-run gun and the core gun.
    void SetGunsFiring(bool firing);

    // A zero scale or rotation leaves the core's own.
    void UpdateCoreVisuals(Ref<Sprite> sprite, Vec3 scale, Vec3 rotation);
    void ActivateHPBarWithDelay(float delay);
    void WeaponLevelChange(int /*levels*/) {}
    void DoChompAnimation() {}

    void ToggleAutoChomp() { isAutoChomp = !isAutoChomp; }
    void ToggleBossChompLetchManualChomp() { isManualChomp = !isManualChomp; }
    void UpdateBossChompDamageMult(const std::string& /*text*/) {}
    void SetChompChargeFunctionality(int choice);
    void SetChompTargetFunctionality(int choice);

    static void Describe(Type<PlayerStats>& type);

private:
    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;
    void OnContactEnter(Collider& other) override;
    void CheckSettings(Problems& problems) const;
    void SetExposed(bool exposed);
    void ShowHealthBar(bool shown);
    void OnChargeChanged();

    bool HasChargeToStart() const { return isOnlyFullChargeChomp ? AtMaxChompCharge() : AtLeastOneChompCharge(); }
    bool HasTarget() const;
    void BeginSequence();
    void UpdateAutoChomp();
    void EndSequence();
    void UpdateChomp();
    void UpdateLunge();
    void ChompClosestEnemy(bool initialChomp);
    void StrikeEnemies(bool initialChomp);
    void BiteAndMark(Ref<IRunnerEnemy> enemy, float distanceFromTarget);
    void KnockBackPath();
    bool BossChomp(bool initialChomp);
    void CompleteStrike(Vec3 position);
    void ShowShockwave(Vec3 position) const;
    void UpdateMarkedEnemies();

    const std::vector<Ref<IRunnerEnemy>>& EnemiesInUse() const;
    void UpdateChompableEnemy();
    void ChooseHitBox();

    Ref<CircleCollider> mainCollider;
    Ref<VMagIntraWeaponHolder> weaponHolder;
    Ref<VMagWeaponHolder> coreWeaponHolder;
    Ref<CameraObjectFollow> cameraObjectFollow;
    float chompChargeDelayTimer = 0;
    bool previousAtMaxCharge = false;
    float currentChompAnticipationTimer = 0;
    bool isClickedChomp = false;
    // Taken at each request, so that enemies who arrive during a chomp stay out of it.
    std::vector<Ref<IRunnerEnemy>> startChompEnemiesWithinChompRange;
    // Those whose damage waits for the end of the sequence.
    std::vector<Ref<IRunnerEnemy>> enemyTakenChomp;
    std::vector<EnemyChompMark> markedEnemies;
    // Runs from the oldest pending mark.
    float chompDurationTimer = 0;
};

}  // namespace vmag
