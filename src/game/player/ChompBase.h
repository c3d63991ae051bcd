#pragma once

#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class BossHitBox;
class ChompIndicator;
class EnemyBoss;
class IRunnerEnemy;
class PlayerController;

// One pooled effect of a strike.
struct ChompParticleSettings {
    PoolTag<EffectPooler> Name;
    float Delay = 0;
    bool UseTrailDirection = false;

    const std::string& Tag() const { return Name; }

    static void Describe(Type<ChompParticleSettings>& type);
};

// What the chomp of PlayerStats and the older ChompMachanic share: their tuning, the lunge and a strike's effects.
class ChompBase : public Component {
public:
    enum class ChompingTargetSelect { Closest, Furthest, Random };

    int maxChompCharge = 3;
    float currentChompCharge = 0;
    bool isOnlyFullChargeChomp = true;
    float chompInvincibleTime = 1;
    float chompInvincibleTimer = 0;

    // From the head to its mouth, where reach is measured from.
    Vec3 chompOffset;
    float chompInitialRadius = 2;
    float chompChainRadius = 2;
    float chompCurrentRadius = 4;
    float chompBossRadius = 2;
    float chompAOERadius = 0.5f;
    ChompingTargetSelect chompTargetSelect = ChompingTargetSelect::Closest;
    Ref<IRunnerEnemy> desireChompTarget;
    // The target, then the enemies in its area.
    std::vector<Ref<IRunnerEnemy>> desireChompTargets;

    // A sequence is running, and whether it has struck yet.
    bool isAutoChomping = false;
    bool inAutoChompChain = false;
    float autoChompDelay = 0.2f;
    float autoChompTimer = 999;
    Vec3 locationBeforeChomp;

    // The lunge, or the flight home, is moving the head.
    bool isLerpingChomp = false;
    float chompLerpSpeed = 10;
    Vec3 desireChompPos;
    Vec3 desireChompRot;

    // Boss strikes keep to the nearest hit box instead of scattering over all of them.
    bool isLetchOn = false;
    bool isLetchedOn = false;
    Vec2 maxRandomDistance;
    float bossChompDamageMultiplier = 5;
    Ref<EnemyBoss> enemyBoss;
    std::vector<Ref<BossHitBox>> bossHitBoxes;
    Ref<BossHitBox> desireHitBox;
    Vec3 desireBossChompLocation;

    bool useChompParticles = true;
    std::vector<ChompParticleSettings> chompParticles;
    bool useChompCamShake = false;
    // The hit-stop, in real seconds.
    bool useChompHoldFrames = false;
    float chompHoldTimeDelay = 0;
    float initialChompHoldTime = 0;
    float chainChompHoldTime = 0;
    float finalChompHoldTime = 0;
    float chompHoldTimeMultiplier = 1;

    float CurrentChompCharge() const { return currentChompCharge; }
    float ChompChargePercentage() const { return Ratio(currentChompCharge, maxChompCharge); }
    bool AtNoChompCharge() const { return currentChompCharge <= 0; }
    bool AtLeastOneChompCharge() const { return currentChompCharge >= 1; }
    bool AtMaxChompCharge() const { return currentChompCharge >= maxChompCharge; }

    // Replaces any earlier boss.
    void RegisterBoss(Ref<EnemyBoss> boss);
    void StopPosLerping() { isLerpingChomp = false; }

    // For tuning controls. Text that is no number changes nothing.
    void ToggleChompParticle() { useChompParticles = !useChompParticles; }
    void ToggleCamShake() { useChompCamShake = !useChompCamShake; }
    void ToggleFrameHolds() { useChompHoldFrames = !useChompHoldFrames; }
    void ToggleFullChargeOnlyAutoChomp() { isOnlyFullChargeChomp = !isOnlyFullChargeChomp; }
    void ToggleLetchOnChomp() { isLetchOn = !isLetchOn; }
    void UpdateHoldFrameMultiplier(int choice);
    void UpdateInitChompRange(const std::string& text) { Convert(text, chompInitialRadius); }
    void UpdateChainChompRange(const std::string& text) { Convert(text, chompChainRadius); }
    void UpdateBossChompRange(const std::string& text) { Convert(text, chompBossRadius); }
    void UpdateBossChompDistX(const std::string& text) { Convert(text, maxRandomDistance.x); }
    void UpdateBossChompDistY(const std::string& text) { Convert(text, maxRandomDistance.y); }
    void UpdateChompLerpSpeed(const std::string& text) { Convert(text, chompLerpSpeed); }

    static void Describe(Type<ChompBase>& type);

protected:
    enum class StrikeKind { Initial, Chain, Final };

    static bool IsAlive(Ref<IRunnerEnemy> enemy);
    static void Bite(Ref<IRunnerEnemy> enemy, float damage);
    static bool IsAnyBossActive();

    // Takes the controller and the charge display from the head.
    void FindHeadParts();
    Vec3 Mouth() const { return Position() + chompOffset; }
    void ShowCharge() const;
    void SpendCharge();
    void BeginReturn();

    bool IsBossWithin(float radius) const;
    // Chooses the hit box and the point of a boss strike and lunges there. False when there can be no strike.
    bool LungeAtBoss(bool initialChomp);
    void HitBoss(float damage, bool isChomp);

    // The last of a sequence is the one that leaves less than a charge.
    StrikeKind KindByCharge(bool initialChomp) const;
    // Starts the hit-stop, and gives the real seconds until it is over.
    float HoldFrames(StrikeKind kind, float multiplier) const;
    void ShakeCamera(StrikeKind kind) const;
    Routine ShakeCameraAfter(float realSeconds, StrikeKind kind);
    void ShowStrikeParticles(Vec3 position);

    Ref<PlayerController> playerController;
    Ref<ChompIndicator> chompIndicator;

private:
    Routine ShowParticle(ChompParticleSettings settings, Vec3 position);
};

}  // namespace vmag
