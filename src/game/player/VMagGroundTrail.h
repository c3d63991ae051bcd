#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class BackgroundScroller;
class ParticleSystem;
class WorldPointsToLine;

// Drives the furrow and the rocks that the machine throws up, by its speed over the scrolling ground.
class VMagGroundTrail : public Component {
public:
    // Both are found unless set.
    Ref<WorldPointsToLine> lineControl;
    Ref<BackgroundScroller> backgroundScroller;
    Ref<Object> vMagTransform;
    // By stage; the stage's entry replaces `behindRockParticles`.
    std::vector<Ref<ParticleSystem>> allRockParticles;
    Ref<ParticleSystem> behindRockParticles;
    Ref<ParticleSystem> inFrontRockParticles;
    float vMagSpeedSensitivity = 1;
    float vMagSpeedMax = 1;
    float rockParticlesMinSpeed = 1;

    float TotalSpeed = 0;

    bool ShouldEnableRockParticle() const { return std::abs(TotalSpeed) > rockParticlesMinSpeed; }
    bool UseBehindRockParticles() const { return TotalSpeed > 0; }

    static void Describe(Type<VMagGroundTrail>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    float ScrollSpeed() const;
    void CalculateBackgroundSpeed() { BackgroundSpeed = ScrollSpeed() / 3; }
    void CalculateVMagSpeed();
    void CalculateTotalSpeed() { TotalSpeed = BackgroundSpeed + VMagSpeed; }

    float BackgroundSpeed = 0;
    float VMagSpeed = 0;
    float prevVmagYPos = 0;
};

}  // namespace vmag
