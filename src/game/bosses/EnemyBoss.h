#pragma once

#include <optional>

#include "game/enemies/KnockBackBody.h"

namespace vmag {

class Animator;
class EnemyLevelControl;
class Health;
class ImprovedHealthBar;
class ParticleSystem;
struct HealthArgs;

// A boss's body: it enters, patrols from side to side, takes what its hit boxes pass on, and dies at length.
// Its model is its first child.
class EnemyBoss : public KnockBackBody {
public:
    enum class BossState { Enter, Patrol, Dying };

    Ref<EnemyLevelControl> enemyLevelControl;
    int enemyTypeID = 0;
    // Its death wins the level.
    bool isFinalBoss = false;

    float enterSpeed = 5;
    // The patrol line, where the screen's top is where formations were authored for; it moves as they do.
    float enterYValue = 4.5f;
    // Patrols the camera's width less `bossWidth` on each side, instead of the two values, which are then the patrol of
    // the 9:16 screen that the level is laid out for. The width counts at most `fieldMaxHalfWidth` either side of the
    // middle, 0 for no limit: a wider screen shows more of the sides, but the fight keeps to the field it was made for.
    bool useActualBounds = false;
    float bossWidth = 0.5f;
    float fieldMaxHalfWidth = 0;
    float xMinValue = -1.6f;
    float xMaxValue = 1.6f;
    float patrolSpeed = 3;
    Vec3 moveDirection{-1, 0, 0};
    bool stopMovement = false;

    // A shot that follows another within the window does only a part of its damage.
    bool RepeatDamageReduction = true;
    float DamageReductionFactor = 10;
    float RepeatWindowDuration = 0.04f;

    float knockBackMaxRandomDirection = 1;
    bool useKnockBackRotation = false;
    float maxKnockRotation = 10;

    Ref<Object> deathParticlesTemplate;
    float deathDuration = 0;
    float deathShakeAmount = 0;

    Ref<Health> bossHealth;
    Ref<Animator> animator;
    BossState currentState = BossState::Enter;

    bool IsDying() const { return currentState == BossState::Dying; }
    void TakeDamage(int damageAmount, bool isChomp);
    void Healing(int healAmount);
    void SetLevel(int desireLevel);
    void BossDeath();
    void StartKnockback();
    // Makes a boss that was moved off the screen come down again.
    void Enter();

    static void Describe(Type<EnemyBoss>& type);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnStart() override { BeginLife(); }
    void OnFrame() override;
    void UpdateReturn() override;
    void Check(Problems& problems) const;

    void BeginLife();
    void PatrolTheField();
    void ShowHealth(HealthArgs change);
    void Patrol();
    Routine ShowDeathParticles();
    void UpdateDeath();
    void FinishDeath();

    Ref<ImprovedHealthBar> m_bar;
    Ref<Object> m_deathEffects;
    std::vector<Ref<ParticleSystem>> deathParticles;
    float deathTimer = 0;
    double m_lastShotTime = -1e9;
    // The patrol's right end as written, before a wider screen moved it out.
    std::optional<float> m_authoredXMax;
    // Where the first of a run of pushes began.
    Vec3 originalPos = kZero;
};

}  // namespace vmag
