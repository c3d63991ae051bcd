#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class IRunnerEnemy;

// A missile of a barrage: it waits above the screen, perhaps following the machine sideways, and then falls.
class IRunnerEnemyProjectile : public Component {
public:
    // Set for a missile that can be shot down.
    Ref<IRunnerEnemy> runnerEnemyScript;
    bool MoveOnWake = true;
    // Leaves all movement to something else.
    bool IsHoming = false;
    float Speed = 1;
    float MaxSpeed = 1;
    float TopOfScreenLeeway = 2;
    int warningSortingID = 0;

    float WarningTimeDuration() const { return setDelayTime; }
    float WarningTimeRemaining() const { return currentDelayTime; }
    int WarningSortingID() const { return warningSortingID; }
    bool IsOffScreen() const;
    bool IsAboveScreen() const;

    void SetFollowingPlayer(bool isFollowing, float followSpeed);
    void SetMovementDelay(float toDelay);
    void SetWarningSortingID(int id) { warningSortingID = id; }
    // The missile is destroyed, instead of pooled, when it leaves the screen.
    void SetToDestroy() { destroyOnRemove = true; }
    void UpdateSpeedMultiplier(float multiplier) { currentSpeed = std::min(MaxSpeed, Speed * multiplier); }

    static void Describe(Type<IRunnerEnemyProjectile>& type);

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void Fall();
    void FollowPlayerX();

    float currentSpeed = 0;
    float setDelayTime = 0;
    float currentDelayTime = 0;
    float followPlayerSpeed = 1;
    bool shouldMove = true;
    bool destroyOnRemove = false;
    bool isFollowingPlayerX = false;
};

}  // namespace vmag
