#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class BoxCollider;

// Takes a boss into the fight and out of it, on command or in a cycle of its own.
class IRunnerBoss : public Component {
public:
    Ref<BoxCollider> BossCollider;
    // The boss flies in from half of this.
    Vec3 OffScreen = kZero;
    bool ShouldFlyInAndOut = false;
    Vec2 minMaxFlyInTime{0, 0};
    Vec2 minMaxOnScreenTime{0, 0};

    bool Active = false;
    bool HasFlyIn = false;

    bool IsAlive() const;
    void Initialize(bool andEnable);
    void FlyIn();
    void FlyOut();
    // Takes a living boss out of play until it is selected again.
    void Leave();
    void RemoveBoss();
    void NewFlyInTime();
    void NewOnScreenTime();

    static void Describe(Type<IRunnerBoss>& type);

private:
    void OnFrame() override;
    void OnDisable() override;
    void SetFighting(bool fighting);

    // Seconds left.
    float flyInTimer = 0;
    float onScreenTimer = 0;
};

}  // namespace vmag
