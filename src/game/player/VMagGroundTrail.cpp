/*
 * Turns the ground's scroll and the machine's vertical motion into one speed, which moves the line
 * and switches the rocks. Each frame OnFrame computes the background's and the machine's speed
 * before their sum, since the sum reads both. A positive total plays the rocks behind and a
 * negative one those in front, provided that its size exceeds rockParticlesMinSpeed.
 */
#include "game/player/VMagGroundTrail.h"

#include "engine/render/ParticleSystem.h"
#include "game/effects/BackgroundScroller.h"
#include "game/effects/ScrollingTextures.h"
#include "game/levels/LevelLoader.h"

namespace vmag {

namespace {

void SetEmitting(Ref<ParticleSystem> rocks, bool emitting) {
    if (rocks) emitting ? rocks->Play() : rocks->Stop();
}

}  // namespace

REGISTER_TYPE(VMagGroundTrail);

void VMagGroundTrail::Describe(Type<VMagGroundTrail>& type) {
    type.Field("lineControl", &VMagGroundTrail::lineControl);
    type.Field("backgroundScroller", &VMagGroundTrail::backgroundScroller);
    type.Field("vMagTransform", &VMagGroundTrail::vMagTransform).Required();
    type.Field("allRockParticles", &VMagGroundTrail::allRockParticles);
    type.Field("behindRockParticles", &VMagGroundTrail::behindRockParticles);
    type.Field("inFrontRockParticles", &VMagGroundTrail::inFrontRockParticles);
    type.Field("vMagSpeedSensitivity", &VMagGroundTrail::vMagSpeedSensitivity);
    type.Field("vMagSpeedMax", &VMagGroundTrail::vMagSpeedMax);
    type.Field("rockParticlesMinSpeed", &VMagGroundTrail::rockParticlesMinSpeed);
    type.State("TotalSpeed", &VMagGroundTrail::TotalSpeed);
}

void VMagGroundTrail::OnStart() {
    const auto stage = LevelLoader::SelectedStage();
    if (stage && HasIndex(allRockParticles, stage->StageNumber)) {
        behindRockParticles = allRockParticles[stage->StageNumber];
    }
    if (behindRockParticles) behindRockParticles->Owner().SetActive(true);
    if (!lineControl) lineControl = Get<WorldPointsToLine>();
    if (!backgroundScroller) backgroundScroller = Find<BackgroundScroller>();
    // Without this the first frame would count the whole height as movement.
    prevVmagYPos = vMagTransform->Position().y;
}

void VMagGroundTrail::OnFrame() {
    const Vec2 before{BackgroundSpeed, VMagSpeed};
    CalculateBackgroundSpeed();
    CalculateVMagSpeed();
    CalculateTotalSpeed();
    // With both parts unchanged the total is too, and the calls below would only repeat
    // themselves.
    if (before == Vec2(BackgroundSpeed, VMagSpeed)) return;

    if (lineControl) lineControl->SetHorizontalSpeed(-TotalSpeed);
    SetEmitting(behindRockParticles, ShouldEnableRockParticle() && UseBehindRockParticles());
    SetEmitting(inFrontRockParticles, ShouldEnableRockParticle() && !UseBehindRockParticles());
}

float VMagGroundTrail::ScrollSpeed() const {
    return backgroundScroller ? backgroundScroller->SpeedMultiplier : 1;
}

void VMagGroundTrail::CalculateVMagSpeed() {
    const float y = vMagTransform->Position().y;
    // The old height is read as the new one is stored. With a sensitivity of 5, rising by 0.1
    // gives 0.5; falling by 0.1 under a scroll multiplier of 2 gives -1, before the clamp.
    const float speed = (y - std::exchange(prevVmagYPos, y)) * vMagSpeedSensitivity;
    VMagSpeed = Clamp(speed < 0 ? speed * ScrollSpeed() : speed, -vMagSpeedMax, vMagSpeedMax);
}

}  // namespace vmag
