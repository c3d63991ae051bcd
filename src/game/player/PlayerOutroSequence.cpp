/*
 * Takes control from the player, slows the ground and flies the machine along two curves to its
 * end position. StartOutro does the switching once and starts Fly, which then moves the machine
 * every frame and passes its timer to the nova, the darkening and the banner. PlayerDisabler must
 * have started first, since its Instance supplies the machine.
 */
#include "game/player/PlayerOutroSequence.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/BackgroundScroller.h"
#include "game/player/PlayerDisabler.h"
#include "packages/sound/SoundCue.h"

namespace vmag {

namespace {

constexpr float kGroundSpeed = 0.1f;
constexpr float kGroundSlowingRate = 0.35f;

}  // namespace

REGISTER_TYPE(PlayerOutroSequence);

void PlayerOutroSequence::Describe(Type<PlayerOutroSequence>& type) {
    type.Field("outroDuration", &PlayerOutroSequence::outroDuration);
    type.Field("outroFinishOffset", &PlayerOutroSequence::outroFinishOffset);
    type.Field("outroFinishDelay", &PlayerOutroSequence::outroFinishDelay);
    type.Field("endPositionY", &PlayerOutroSequence::endPositionY);
    type.Field("endPositionXFactor", &PlayerOutroSequence::endPositionXFactor);
    type.Field("xPositionMovement", &PlayerOutroSequence::xPositionMovement);
    type.Field("yPositionMovement", &PlayerOutroSequence::yPositionMovement);
    type.Field("outroBanner", &PlayerOutroSequence::outroBanner);
    type.Field("outroNovaFireTime", &PlayerOutroSequence::outroNovaFireTime);
    type.Field("outroNova", &PlayerOutroSequence::outroNova);
    type.Field("outroNovaSound", &PlayerOutroSequence::outroNovaSound);
    type.Field("darkenedBGSprite", &PlayerOutroSequence::darkenedBGSprite);
    type.Field("darkenedStartColor", &PlayerOutroSequence::darkenedStartColor);
    type.Field("darkenedEndColor", &PlayerOutroSequence::darkenedEndColor);
    type.Operation("StartOutro", &PlayerOutroSequence::StartOutro);
}

void PlayerOutroSequence::StartOutro() {
    PlayerDisabler& disabler = *PlayerDisabler::Instance;
    disabler.SetPlayerActive(false, false);
    disabler.SetPlayerInputActive(false);
    if (const auto ground = Find<BackgroundScroller>()) ground->SlowBackground(kGroundSpeed, kGroundSlowingRate);
    Start(Fly(disabler.playerTransform));
}

Routine PlayerOutroSequence::Fly(Ref<Object> machine) {
    const Vec3 start = machine->Position();
    // The end x is a fraction of the starting x. From (4, -5) with the defaults the end is (1,
    // 15), so the way is (-3, 20); an x curve value of 0.5 then puts the machine at x = 2.5.
    const Vec2 way = Vec2(start.x * endPositionXFactor, endPositionY) - XY(start);
    // The last pass may run slightly past the duration, giving a progress just above 1. With a
    // duration of 0 the body never runs, so neither nova nor banner appears.
    for (float outroTimer = 0; outroTimer < outroDuration;) {
        co_await NextFrame();
        outroTimer += Clock::Delta();
        const float progress = outroTimer / outroDuration;
        const Vec2 share{xPositionMovement.Evaluate(progress), yPositionMovement.Evaluate(progress)};
        UpdateNova(machine->Position(), outroTimer);
        // Counted from the start each time, so rounding does not add up over the frames.
        machine->SetPosition(start + Vec3(way * share, 0));
        UpdateScenery(outroTimer);
    }
}

void PlayerOutroSequence::UpdateNova(Vec3 position, float outroTimer) {
    if (playedNova) return;
    // The effect follows the machine until it fires, then stays where it went off.
    if (outroNova) outroNova->SetPosition(position);
    if (outroTimer < outroNovaFireTime) return;
    // Never cleared here, so the nova fires once per component.
    playedNova = true;
    if (outroNova) outroNova->Play();
    PlaySound(outroNovaSound, position);
}

void PlayerOutroSequence::UpdateScenery(float outroTimer) const {
    if (darkenedBGSprite) {
        darkenedBGSprite->color = Lerp(darkenedStartColor, darkenedEndColor, outroTimer / outroDuration);
    }
    // With the defaults the banner appears at 2 - 0.25 = 1.75 seconds.
    if (outroBanner && outroTimer >= outroDuration - outroFinishOffset) outroBanner->SetActive(true);
}

}  // namespace vmag
