/*
 * Drives a boss through three states: it comes down to its patrol line, moves from side to side,
 * and dies over a set time. BeginLife prepares each life, from OnStart the first time and from
 * OnEnable when a dead boss is switched on again. TakeDamage lowers the health, whose events
 * update the bar, and at zero BossDeath starts the death that OnFrame then plays out. FinishDeath
 * switches the object off and leaves the state at Dying, which is how OnEnable knows that a new
 * life is due.
 */
#include "game/bosses/EnemyBoss.h"

#include <algorithm>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/bosses/BossHitBox.h"
#include "game/effects/ParticleController.h"
#include "game/enemies/HealthBar.h"
#include "game/levels/EnemyLevelControl.h"
#include "game/player/PlayerStats.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/waves/P_PatternSpawner.h"

namespace vmag {

REGISTER_TYPE(EnemyBoss);

void EnemyBoss::Describe(Type<EnemyBoss>& type) {
    type.Base<KnockBackBody>();
    type.Field("enemyLevelControl", &EnemyBoss::enemyLevelControl);
    type.Field("enemyTypeID", &EnemyBoss::enemyTypeID);
    type.Field("isFinalBoss", &EnemyBoss::isFinalBoss);
    type.Field("enterSpeed", &EnemyBoss::enterSpeed);
    type.Field("enterYValue", &EnemyBoss::enterYValue);
    type.Field("useActualBounds", &EnemyBoss::useActualBounds);
    type.Field("bossWidth", &EnemyBoss::bossWidth);
    type.Field("fieldMaxHalfWidth", &EnemyBoss::fieldMaxHalfWidth);
    type.Field("xMinValue", &EnemyBoss::xMinValue);
    type.Field("xMaxValue", &EnemyBoss::xMaxValue);
    type.Field("patrolSpeed", &EnemyBoss::patrolSpeed);
    type.Field("moveDirection", &EnemyBoss::moveDirection);
    type.Field("stopMovement", &EnemyBoss::stopMovement);
    type.Field("RepeatDamageReduction", &EnemyBoss::RepeatDamageReduction);
    type.Field("DamageReductionFactor", &EnemyBoss::DamageReductionFactor);
    type.Field("RepeatWindowDuration", &EnemyBoss::RepeatWindowDuration);
    type.Field("knockBackMaxRandomDirection", &EnemyBoss::knockBackMaxRandomDirection);
    type.Field("useKnockBackRotation", &EnemyBoss::useKnockBackRotation);
    type.Field("maxKnockRotation", &EnemyBoss::maxKnockRotation);
    type.Field("deathParticlesTemplate", &EnemyBoss::deathParticlesTemplate);
    type.Field("deathDuration", &EnemyBoss::deathDuration);
    type.Field("deathShakeAmount", &EnemyBoss::deathShakeAmount);
    type.State("bossHealth", &EnemyBoss::bossHealth);
    type.State("currentState", &EnemyBoss::currentState);
    type.Operation("TakeDamage", &EnemyBoss::TakeDamage);
    type.Operation("Healing", &EnemyBoss::Healing);
    type.Rule(&EnemyBoss::Check);
}

void EnemyBoss::Check(Problems& problems) const {
    const Ref<Health> health = Get<Health>();
    if (!health || health->maxHealth <= 0) problems.push_back("a boss needs a Health with maxHealth above 0");
    if (Owner().ChildCount() == 0) problems.push_back("a boss needs its model as first child");
}

void EnemyBoss::OnWake() {
    bossHealth = Get<Health>();
    animator = Get<Animator>();
    m_bar = Owner().GetInChildren<ImprovedHealthBar>(Search::WithInactive);
    bossHealth->OnHealthLoss.Subscribe(this, &EnemyBoss::ShowHealth);
    bossHealth->OnHealthGain.Subscribe(this, &EnemyBoss::ShowHealth);
}

// The pool has handed out a boss that died before.
void EnemyBoss::OnEnable() {
    if (IsDying()) BeginLife();
}

void EnemyBoss::BeginLife() {
    currentState = BossState::Enter;
    StopKnockback();
    Owner().SetRotation(kNoRotation);
    for (const auto& part : Owner().GetAllInChildren<BossHitBox>(Search::WithInactive)) part->Repair();

    if (useActualBounds) PatrolTheField();
    fieldShift = P_PatternSpawner::Instance ? P_PatternSpawner::Instance->FieldShift() : 0;
    if (PlayerStats::Instance) PlayerStats::Instance->RegisterBoss(this);
    GameManager::Instance->RegisterBoss(this);
    SetLevel(GameManager::Instance->enemyLevel);
}

// The camera's sides as the level measured them at its start, since a chomp's zoom or a follow may be under way now.
void EnemyBoss::PatrolTheField() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    constexpr float kPlayDepth = 10;
    const Vec2 sides = GameManager::Instance ? GameManager::Instance->XBounds
                                             : Vec2(camera->ViewportToWorld({0, 0, kPlayDepth}).x,
                                                    camera->ViewportToWorld({1, 1, kPlayDepth}).x);
    // Kept from the first call, because the lines below overwrite xMaxValue and a later life would
    // otherwise measure against its own result.
    if (!m_authoredXMax) m_authoredXMax = xMaxValue;
    const float most = fieldMaxHalfWidth > 0 ? fieldMaxHalfWidth : std::numeric_limits<float>::max();
    xMinValue = std::max(sides.x, -most) + bossWidth;
    // With sides at -3 and 3, a bossWidth of 0.5 and no limit, the patrol runs from -2.5 to 2.5,
    // and against a written end of 1.6 the widening is 0.9. A fieldMaxHalfWidth of 2.5 brings the
    // right end down to 2 and the widening to 0.4.
    xMaxValue = std::min(sides.y, most) - bossWidth;
    // The written patrol is the one for the screen that the level is laid out for; pushes get as much more room.
    fieldWidening = std::max(0.f, xMaxValue - *m_authoredXMax);
}

void EnemyBoss::SetLevel(int desireLevel) {
    // The maximum is settled first, because both the reset and the bar take their value from it.
    // Without a level control the present maximum stands.
    if (enemyLevelControl) bossHealth->maxHealth = enemyLevelControl->GetEnemyHealth(enemyTypeID, desireLevel, true);
    bossHealth->ResetHealth(bossHealth->maxHealth);
    if (m_bar) m_bar->SetUpHealth(bossHealth->maxHealth);
}

void EnemyBoss::ShowHealth(HealthArgs change) {
    if (m_bar) m_bar->UpdateHealth(change.currentHealth);
}

void EnemyBoss::Enter() {
    if (IsDying()) return;
    currentState = BossState::Enter;
    StopKnockback();
    // The way in follows the boss's own up axis, so a tilt left by a push would bring it down at a
    // slant.
    Owner().SetRotation(kNoRotation);
}

void EnemyBoss::OnFrame() {
    UpdateKnockback();
    switch (currentState) {
        case BossState::Enter:
            Owner().Move(-Owner().Up() * (enterSpeed * Clock::Delta()));
            if (Position().y < enterYValue + fieldShift) currentState = BossState::Patrol;
            break;
        case BossState::Patrol:
            if (!stopMovement && knockBackState == kSteady) Patrol();
            break;
        case BossState::Dying: UpdateDeath();
    }
}

void EnemyBoss::Patrol() {
    // Sets the direction outright instead of flipping it, so a boss pushed well past an end heads
    // inwards for as many frames as it takes.
    if (Position().x < xMinValue) moveDirection = kRight;
    if (Position().x > xMaxValue) moveDirection = -kRight;
    Owner().Move(Owner().Rotation() * moveDirection * (patrolSpeed * Clock::Delta()));
}

void EnemyBoss::TakeDamage(int damageAmount, bool isChomp) {
    if (IsDying()) return;
    if (RepeatDamageReduction && !isChomp) {
        if (Clock::PreciseTime() - m_lastShotTime < RepeatWindowDuration) {
            // Rounds up and keeps at least 1: with a factor of 10, a shot of 25 does 3 and one of
            // 4 does 1.
            damageAmount = std::max(1, CeilToInt(Ratio(damageAmount, DamageReductionFactor)));
        }
        // Reduced shots renew the window as well. With a window of 0.04 seconds, shots at 0, 0.03
        // and 0.06 do full, reduced and reduced damage, though the third comes 0.06 after the
        // first. Chomps are neither reduced nor renew it; a hit box's beam ticks count as shots.
        m_lastShotTime = Clock::PreciseTime();
    }
    bossHealth->DoDamage(damageAmount, true, true);
    if (bossHealth->currentHealth <= 0) BossDeath();
}

void EnemyBoss::Healing(int healAmount) {
    if (!IsDying()) bossHealth->Heal(healAmount);
}

void EnemyBoss::StartKnockback() {
    // A push on the way in would return the boss to where it was, above its patrol line, with the entry over.
    if (currentState == BossState::Enter) return;
    Vec3 direction = PushDirection();
    direction.x += Random::Range(-knockBackMaxRandomDirection, knockBackMaxRandomDirection);
    if (useKnockBackRotation) Owner().SetEuler({0, 0, Random::Range(-maxKnockRotation, maxKnockRotation)});
    // A push during another keeps the first starting point; taking the position again would make
    // the boss return to a place it was merely thrown to.
    if (knockBackState == kSteady) originalPos = Position();
    Push(direction);
}

void EnemyBoss::UpdateReturn() {
    Owner().SetRotation(kNoRotation);
    if (!isReturningPath || FlyHome(originalPos).timeIsUp) StopKnockback();
}

void EnemyBoss::BossDeath() {
    if (IsDying()) return;
    // The death needs frames, also for a boss that was hit on its way out.
    SetEnabled(true);
    // Changed after the component is enabled, because OnEnable takes the Dying state as the sign
    // to begin a new life.
    currentState = BossState::Dying;
    deathTimer = 0;
    GameManager::Instance->OnBossDeath(*this);
    if (animator) animator->SetTrigger("Die");

    // The list may still hold the last life's particles. Without a template it has to stay empty,
    // since FinishDeath uses its last entry.
    deathParticles.clear();
    if (!deathParticlesTemplate) return;
    m_deathEffects = Spawn(*deathParticlesTemplate, Owner());
    if (const auto list = m_deathEffects->Get<BossDeathParticles>()) deathParticles = list->Particles;
    Start(ShowDeathParticles());
}

Routine EnemyBoss::ShowDeathParticles() {
    // The last one begins a little before the end.
    const float interval = Ratio(deathDuration, Count(deathParticles) * 1.15f);
    // With a duration of 4.6 and four entries the interval is 1 second, so they start at 0, 1, 2
    // and 3.
    for (const Ref<ParticleSystem>& particles : deathParticles) {
        particles->Owner().SetActive(true);
        co_await RealSeconds(interval);
    }
}

void EnemyBoss::UpdateDeath() {
    static RandomGenerator random("boss death");
    if (deathTimer >= deathDuration) return FinishDeath();
    deathTimer += Clock::Delta();
    // The offset replaces the last one instead of adding to it, so the model stays within
    // deathShakeAmount of its place on each axis, and the boss's own position is untouched.
    Owner().Child(0).SetLocalPosition(Vec3{random.Range(-1, 1), random.Range(-1, 1), 0} * deathShakeAmount);
}

void EnemyBoss::FinishDeath() {
    constexpr float kLastParticlesLife = 10;
    if (!deathParticles.empty()) {
        Object& last = deathParticles.back()->Owner();
        // Freed from its parent before the effects and the boss go, so that it can finish playing.
        last.SetParent({});
        Destroy(last, kLastParticlesLife);
    }
    Destroy(m_deathEffects);
    Owner().Child(0).SetLocalPosition(kZero);
    Owner().SetActive(false);

    if (isFinalBoss) {
        GameManager::Instance->EndGame(true);
    } else {
        GameManager::Instance->OnBossGone();
    }
}

}  // namespace vmag
