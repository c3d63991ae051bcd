#include "game/bosses/IRunnerBoss.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/bosses/EnemyBoss.h"
#include "game/bosses/IRunnerBossControl.h"
#include "game/run/Health.h"
#include "game/waves/P_PatternSpawner.h"

namespace vmag {

REGISTER_TYPE(IRunnerBoss);

void IRunnerBoss::Describe(Type<IRunnerBoss>& type) {
    type.Field("BossCollider", &IRunnerBoss::BossCollider);
    type.Field("OffScreen", &IRunnerBoss::OffScreen);
    type.Field("ShouldFlyInAndOut", &IRunnerBoss::ShouldFlyInAndOut);
    type.Field("minMaxFlyInTime", &IRunnerBoss::minMaxFlyInTime);
    type.Field("minMaxOnScreenTime", &IRunnerBoss::minMaxOnScreenTime);
    type.State("Active", &IRunnerBoss::Active);
    type.State("HasFlyIn", &IRunnerBoss::HasFlyIn);
}

bool IRunnerBoss::IsAlive() const {
    return Get<Health>()->currentHealth > 0;
}

void IRunnerBoss::Initialize(bool andEnable) {
    Health& health = *Get<Health>();
    health.ResetHealth(health.maxHealth);
    SetPosition(andEnable ? Vec3(0, 5, 0) : OffScreen);
    SetFighting(andEnable);
    NewFlyInTime();
    Active = true;
}

void IRunnerBoss::SetFighting(bool fighting) {
    Get<EnemyBoss>()->SetEnabled(fighting);
    Get<Health>()->SetEnabled(fighting);
    if (BossCollider) BossCollider->offset = fighting ? Vec2(0) : XY(OffScreen);
}

void IRunnerBoss::FlyIn() {
    // As far above the top of a taller screen as on the screen that the level is laid out for, so that the bar has
    // arrived by the time the boss reaches its patrol line. A shorter one is at most a few hundredths shorter.
    const float raise = P_PatternSpawner::Instance ? std::max(0.f, P_PatternSpawner::Instance->FieldShift()) : 0;
    SetPosition(OffScreen * 0.5f + kUp * raise);
    SetFighting(true);
    Get<EnemyBoss>()->Enter();
    HasFlyIn = true;
    if (const Ref<Animator> animator = Get<Animator>()) {
        animator->SetEnabled(true);
        animator->SetTrigger("In");
    }
}

void IRunnerBoss::FlyOut() {
    SetFighting(false);
    HasFlyIn = false;
    if (const Ref<Animator> animator = Get<Animator>()) animator->SetTrigger("Out");
}

void IRunnerBoss::Leave() {
    if (!IsAlive()) return;
    Active = false;
    FlyOut();
}

void IRunnerBoss::RemoveBoss() {
    Active = false;
    if (IRunnerBossControl::Instance) IRunnerBossControl::Instance->RemoveBoss();
}

void IRunnerBoss::NewFlyInTime() {
    HasFlyIn = false;
    flyInTimer = Random::Range(minMaxFlyInTime.x, minMaxFlyInTime.y);
}

void IRunnerBoss::NewOnScreenTime() {
    onScreenTimer = Random::Range(minMaxOnScreenTime.x, minMaxOnScreenTime.y);
}

void IRunnerBoss::OnFrame() {
    if (!Active) return;
    if (!IsAlive()) return RemoveBoss();
    if (!ShouldFlyInAndOut) return;

    float& left = HasFlyIn ? onScreenTimer : flyInTimer;
    left -= Clock::Delta();
    if (left > 0) return;
    if (HasFlyIn) {
        FlyOut();
        NewFlyInTime();
    } else {
        FlyIn();
        NewOnScreenTime();
    }
}

// A boss whose death takes no time gets no frame after it.
void IRunnerBoss::OnDisable() {
    if (Active && !IsAlive()) RemoveBoss();
}

}  // namespace vmag
