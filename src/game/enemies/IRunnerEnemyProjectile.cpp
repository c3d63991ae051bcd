/*
 * Drops an enemy that acts as a projectile, with no formation to guide it. It first waits out a
 * delay, following the player's x if told to, then falls along its own down axis until it leaves
 * the play area, where its enemy script is killed without reward and the object is deactivated.
 * SetMovementDelay and SetFollowingPlayer prepare the drop, and disabling the object clears its
 * speed for the next one.
 */
#include "game/enemies/IRunnerEnemyProjectile.h"

#include "game/enemies/Combat.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/run/GameManager.h"

namespace vmag {

REGISTER_TYPE(IRunnerEnemyProjectile);

void IRunnerEnemyProjectile::Describe(Type<IRunnerEnemyProjectile>& type) {
    type.Field("runnerEnemyScript", &IRunnerEnemyProjectile::runnerEnemyScript);
    type.Field("MoveOnWake", &IRunnerEnemyProjectile::MoveOnWake);
    type.Field("IsHoming", &IRunnerEnemyProjectile::IsHoming);
    type.Field("Speed", &IRunnerEnemyProjectile::Speed);
    type.Field("MaxSpeed", &IRunnerEnemyProjectile::MaxSpeed);
    type.Field("TopOfScreenLeeway", &IRunnerEnemyProjectile::TopOfScreenLeeway);
    type.State("shouldMove", &IRunnerEnemyProjectile::shouldMove);
    type.State("isFollowingPlayerX", &IRunnerEnemyProjectile::isFollowingPlayerX);
    type.Operation("SetWarningSortingID", &IRunnerEnemyProjectile::SetWarningSortingID);
    type.Operation("SetToDestroy", &IRunnerEnemyProjectile::SetToDestroy);
    type.Operation("UpdateSpeedMultiplier", &IRunnerEnemyProjectile::UpdateSpeedMultiplier);
}

bool IRunnerEnemyProjectile::IsOffScreen() const {
    constexpr float kMargin = 2;
    const Vec3 at = Position();
    const Vec2 height = GameManager::Instance->YBounds;
    const Vec2 width = GameManager::Instance->XBounds;
    // The top has its own leeway, so a projectile can start well above the screen without being
    // removed.
    return at.y < height.x - kMargin || at.y > height.y + TopOfScreenLeeway || at.x < width.x - kMargin ||
           at.x > width.y + kMargin;
}

bool IRunnerEnemyProjectile::IsAboveScreen() const {
    return Position().y > GameManager::Instance->YBounds.y + 1.5f;
}

void IRunnerEnemyProjectile::SetFollowingPlayer(bool isFollowing, float followSpeed) {
    isFollowingPlayerX = isFollowing;
    followPlayerSpeed = followSpeed;
}

void IRunnerEnemyProjectile::SetMovementDelay(float toDelay) {
    shouldMove = false;
    setDelayTime = currentDelayTime = toDelay;
}

// No formation resets a missile, so it begins its own life.
void IRunnerEnemyProjectile::OnEnable() {
    // Without a formation ResetValues completes the intro at once, so hits are not reduced.
    if (runnerEnemyScript) runnerEnemyScript->ResetValues(0, {}, -1);
}

void IRunnerEnemyProjectile::OnDisable() {
    if (!MoveOnWake) shouldMove = false;
    currentSpeed = 0;
}

// A homing projectile is not moved here once its wait is over. When the delay runs out, the fall
// begins on the next frame.
void IRunnerEnemyProjectile::OnFrame() {
    if (MoveOnWake || shouldMove) {
        if (!IsHoming) Fall();
        return;
    }
    FollowPlayerX();
    currentDelayTime -= Clock::Delta();
    shouldMove = currentDelayTime <= 0;
}

void IRunnerEnemyProjectile::Fall() {
    // Zero means not yet falling; OnDisable restores it, so each drop starts at Speed.
    if (currentSpeed == 0) currentSpeed = Speed;
    Owner().Move(-Owner().Up() * (currentSpeed * Clock::Delta()));
    FollowPlayerX();
    if (!IsOffScreen()) return;

    if (runnerEnemyScript) runnerEnemyScript->KillEnemy(false, false);
    if (destroyOnRemove) Destroy(Owner());
    Owner().SetRotation(kNoRotation);
    Owner().SetActive(false);
}

// Follows only while more than 1.5 above the top bound, so the column is fixed before the
// projectile comes into view. With a top of 5, it stops tracking at 6.5.
void IRunnerEnemyProjectile::FollowPlayerX() {
    const std::optional<Vec3> player = PlayerPosition();
    if (!isFollowingPlayerX || !player || !IsAboveScreen()) return;
    Vec3 at = Position();
    at.x = Lerp(at.x, player->x, Clock::Delta() * followPlayerSpeed);
    SetPosition(at);
}

}  // namespace vmag
