/*
 * Plays the machine's death and, at most once a run, its revival. A health loss that leaves 0 or
 * less leads to StartDeath, which switches the player off, slows the clock, saves the live sprites
 * and starts Die; that routine runs the fall, the explosion and the optional nuke, then opens a
 * panel. RevivePlayer stops those routines and starts Revive, which lifts the wreck back, restores
 * the saved looks and returns control. m_isDead lets one death and one revival alternate. Plain
 * waits and the rise use real time, while the fall and the nuke run on the slowed clock.
 */
#include "game/player/PlayerDeathSequence.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/debug/StatsRecorder.h"
#include "game/effects/BackgroundScroller.h"
#include "game/effects/CameraObjectFollow.h"
#include "game/hud/GameOverPanel.h"
#include "game/hud/RevivePanel.h"
#include "game/music/MixManager.h"
#include "game/player/PlayerDisabler.h"
#include "game/pools/Poolers.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/run/TimeManager.h"
#include "game/weapons/VMagWeaponHolder.h"
#include "packages/sound/SoundCue.h"

namespace vmag {

namespace {

constexpr int kBlueWeapon = 1;
constexpr int kRedWeapon = 2;

void Show(Ref<SpriteRenderer> renderer, Ref<Sprite> sprite) {
    // A missing renderer or sprite leaves the look as it was, so the dead sprites are optional.
    if (renderer && sprite) renderer->sprite = sprite;
}

}  // namespace

REGISTER_TYPE(PlayerDeathSequence);

void PlayerDeathSequence::Describe(Type<PlayerDeathSequence>& type) {
    type.Field("playerTransform", &PlayerDeathSequence::playerTransform).Required();
    type.Field("playerHealth", &PlayerDeathSequence::playerHealth);
    type.Field("cameraFollow", &PlayerDeathSequence::cameraFollow);
    type.Field("backgroundScroller", &PlayerDeathSequence::backgroundScroller);
    type.Field("revivePanel", &PlayerDeathSequence::revivePanel);
    type.Field("gameOverPanel", &PlayerDeathSequence::gameOverPanel);
    type.Field("gameHUDCanvas", &PlayerDeathSequence::gameHUDCanvas);
    type.Field("deathSound", &PlayerDeathSequence::deathSound);
    type.Field("CameraFollowSpeed", &PlayerDeathSequence::CameraFollowSpeed);
    type.Field("CameraZoomSpeed", &PlayerDeathSequence::CameraZoomSpeed);
    type.Field("CameraZoomAmount", &PlayerDeathSequence::CameraZoomAmount);
    type.Field("SloMoScale", &PlayerDeathSequence::SloMoScale);
    type.Field("ShouldFall", &PlayerDeathSequence::ShouldFall);
    type.Field("GroundZ", &PlayerDeathSequence::GroundZ);
    type.Field("FallSpeed", &PlayerDeathSequence::FallSpeed);
    type.Field("FallDelay", &PlayerDeathSequence::FallDelay);
    type.Field("GameOverPanelDelay", &PlayerDeathSequence::GameOverPanelDelay);
    type.Field("UseBezierCurve", &PlayerDeathSequence::UseBezierCurve);
    type.Field("BezierIntensity", &PlayerDeathSequence::BezierIntensity);
    type.Field("ExplosionTemplate", &PlayerDeathSequence::ExplosionTemplate);
    type.Field("GroundStopSpeed", &PlayerDeathSequence::GroundStopSpeed);
    type.Field("DoNuke", &PlayerDeathSequence::DoNuke);
    type.Field("NukeBeepTemplate", &PlayerDeathSequence::NukeBeepTemplate);
    type.Field("NukeDelay", &PlayerDeathSequence::NukeDelay);
    type.Field("NukeBeepAmount", &PlayerDeathSequence::NukeBeepAmount);
    type.Field("NukeZoomAmount", &PlayerDeathSequence::NukeZoomAmount);
    type.Field("NukeZoomSpeed", &PlayerDeathSequence::NukeZoomSpeed);
    type.Field("HeadRenderer", &PlayerDeathSequence::HeadRenderer);
    type.Field("CoreRenderer", &PlayerDeathSequence::CoreRenderer);
    type.Field("TailRenderer", &PlayerDeathSequence::TailRenderer);
    type.Field("DeadHead", &PlayerDeathSequence::DeadHead);
    type.Field("DeadHeadOnGround", &PlayerDeathSequence::DeadHeadOnGround);
    type.Field("DeadTail", &PlayerDeathSequence::DeadTail);
    type.Field("DeadBlueCore", &PlayerDeathSequence::DeadBlueCore);
    type.Field("DeadGreenCore", &PlayerDeathSequence::DeadGreenCore);
    type.Field("DeadRedCore", &PlayerDeathSequence::DeadRedCore);
    type.Field("onWrecked", &PlayerDeathSequence::onWrecked);
    type.Field("onRestored", &PlayerDeathSequence::onRestored);
    type.Field("ReviveSpeed", &PlayerDeathSequence::ReviveSpeed);
    type.Field("ReviveFinishDelay", &PlayerDeathSequence::ReviveFinishDelay);
    type.Field("ReviveTimeResetDuration", &PlayerDeathSequence::ReviveTimeResetDuration);
    type.Field("ReviveInitialParticleTag", &PlayerDeathSequence::ReviveInitialParticleTag);
    type.Field("ReviveFinishParticleTag", &PlayerDeathSequence::ReviveFinishParticleTag);
    type.Field("ReviveInitialClip", &PlayerDeathSequence::ReviveInitialClip);
    type.Field("ReviveFinishClip", &PlayerDeathSequence::ReviveFinishClip);
    type.Field("RevivePosition", &PlayerDeathSequence::RevivePosition);
    type.Property("HasRevived", &PlayerDeathSequence::HasRevived);
    type.Operation("StartDeath", &PlayerDeathSequence::StartDeath);
    type.Operation("RevivePlayer", &PlayerDeathSequence::RevivePlayer);
    type.Rule(&PlayerDeathSequence::CheckSettings);
}

void PlayerDeathSequence::CheckSettings(Problems& problems) const {
    // At a SloMoScale of 0 the game clock would stand still and the loops in Fall and Nuke would
    // not end; at a ReviveSpeed of 0 neither would the loop in Rise.
    if (SloMoScale <= 0 || ReviveSpeed <= 0) problems.push_back("SloMoScale and ReviveSpeed must be above 0");
    if (ShouldFall && (FallSpeed <= 0 || GroundZ <= 0))
        problems.push_back("a fall needs FallSpeed and GroundZ above 0");
}

void PlayerDeathSequence::OnStart() {
    // A death leaves the clock at SloMoScale unless a revive follows, so a new start sets it back.
    Clock::SetScale(1);
    if (!backgroundScroller) backgroundScroller = Find<BackgroundScroller>();
    if (!cameraFollow) cameraFollow = Find<CameraObjectFollow>();
    // OpenPanel is what switches the panels on, so they may well be inactive at this point and a
    // plain search could miss them.
    if (!revivePanel) revivePanel = Find<RevivePanel>(Search::WithInactive);
    if (!gameOverPanel) gameOverPanel = Find<GameOverPanel>(Search::WithInactive);
    if (playerHealth) playerHealth->OnHealthLoss.Subscribe(this, &PlayerDeathSequence::CheckHealth);
}

void PlayerDeathSequence::OnDisable() {
    if (playerHealth) playerHealth->OnHealthLoss.Unsubscribe(this);
}

void PlayerDeathSequence::CheckHealth(const HealthArgs& args) {
    if (args.currentHealth <= 0) StartDeath();
}

void PlayerDeathSequence::TogglePlayerScripts(bool to) {
    PlayerDisabler::Instance->SetPlayerActive(to, true);
}

void PlayerDeathSequence::UpdateSprites(Ref<Sprite> headSprite) {
    const auto guns = playerTransform->GetInChildren<VMagWeaponHolder>();
    const int weapon = guns ? guns->currentWeaponID : 0;
    Show(HeadRenderer, headSprite);
    Show(TailRenderer, DeadTail);
    // Any other weapon number shows the green core, and so does 0, which stands in when there is
    // no weapon holder.
    Show(CoreRenderer, weapon == kBlueWeapon ? DeadBlueCore : weapon == kRedWeapon ? DeadRedCore : DeadGreenCore);
}

void PlayerDeathSequence::SaveLooks() {
    // Rebuilt at each death, so a revive brings back the sprites and scales as they stood just
    // before the latest one.
    m_liveLooks.clear();
    for (const auto renderer : {HeadRenderer, CoreRenderer, TailRenderer}) {
        if (renderer) m_liveLooks.push_back({renderer, renderer->sprite, renderer->Owner().LocalScale()});
    }
}

void PlayerDeathSequence::RestoreLooks() {
    for (const LiveLook& look : m_liveLooks) {
        look.renderer->sprite = look.sprite;
        look.renderer->Owner().SetLocalScale(look.scale);
    }
    // Raised once the sprites are back, so listeners find the live looks in place.
    onRestored.Raise();
}

void PlayerDeathSequence::StartDeath() {
    // Further health losses on a wreck end here, so the sequence cannot start twice. RevivePlayer
    // sets the flag back.
    if (std::exchange(m_isDead, true)) return;
    TogglePlayerScripts(false);
    Clock::SetScale(SloMoScale);
    PlaySound(deathSound, Position());
    if (cameraFollow) cameraFollow->StartFollow(CameraFollowSpeed, true, CameraZoomAmount, CameraZoomSpeed);
    // Has to come before UpdateSprites, or the dead sprites would be saved as the live ones.
    SaveLooks();
    UpdateSprites(DeadHead);
    onWrecked.Raise();
    Start(Die());
}

Routine PlayerDeathSequence::Die() {
    // Real seconds, because the clock is already slowed: at a SloMoScale of 0.2, one second of
    // game time would last five.
    co_await RealSeconds(FallDelay);
    if (ShouldFall) co_await Fall();
    // Runs with or without a fall, so the explosion and the nuke do not depend on ShouldFall.
    co_await FinishDeath();
    co_await RealSeconds(GameOverPanelDelay);
    OpenPanel();
}

std::optional<B_BezierSpline> PlayerDeathSequence::MakeFallPath() const {
    // Without a path, Fall drops the wreck straight down.
    if (!UseBezierCurve) return {};
    const Vec2 start = XY(playerTransform->Position());
    // The random offsets are at most 1 long before scaling. With a start of (0, 1) and an
    // intensity of 2, the landing is within 2 of the start and the swerve point within 2 of (0,
    // -1).
    const Vec2 swerve = start + (Vec2(0, -1) + XY(Random::InUnitSphere())) * BezierIntensity;
    const Vec2 landing = start + XY(Random::InUnitSphere()) * BezierIntensity;
    return B_BezierSpline({start, start, swerve, landing});
}

Routine PlayerDeathSequence::Fall() {
    const auto bezierCurve = MakeFallPath();
    const Vec2 start = XY(playerTransform->Position());
    for (float fallTimer = 0; fallTimer < 1;) {
        co_await NextFrame();
        // Game time, so slow motion stretches the fall: a FallSpeed of 0.5 takes 2 game seconds,
        // or 4 real ones at a SloMoScale of 0.5. The clamp makes the last step land exactly at
        // GroundZ and at the path's end.
        fallTimer = Clamp01(fallTimer + Clock::Delta() * FallSpeed);
        const Vec2 over = bezierCurve ? XY(bezierCurve->GetPoint(fallTimer)) : start;
        // Depth always runs from 0 to GroundZ, whatever z the machine had before.
        playerTransform->SetPosition(Vec3(over, GroundZ * fallTimer));
    }
}

Routine PlayerDeathSequence::FinishDeath() {
    if (ExplosionTemplate) Spawn(*ExplosionTemplate, playerTransform->Position());
    if (backgroundScroller) backgroundScroller->SlowBackground(0, GroundStopSpeed);
    // The second sprite change of a death: the head alone differs from the one StartDeath showed.
    UpdateSprites(DeadHeadOnGround);
    if (DoNuke) co_await Nuke();
}

Routine PlayerDeathSequence::Nuke() {
    Ref<Object> nukeBeep;
    if (NukeBeepTemplate) {
        // One object serves all the beeps. The loop only switches it on, so switching off in
        // between is left to the object.
        nukeBeep = SpawnInactive(*NukeBeepTemplate);
        nukeBeep->SetPosition(playerTransform->Position());
    }
    if (cameraFollow) cameraFollow->UpdateFollow(CameraFollowSpeed, NukeZoomAmount, NukeZoomSpeed);

    int beeps = 0;
    for (float nukeTimer = 0; nukeTimer < NukeDelay; nukeTimer += Clock::Delta()) {
        // Spaces the beeps evenly, the first at once: a NukeDelay of 3 with 3 beeps gives them at
        // 0, 1 and 2 seconds of game time.
        if (nukeTimer >= beeps * Ratio(NukeDelay, NukeBeepAmount, NukeDelay)) {
            ++beeps;
            if (nukeBeep) nukeBeep->SetActive(true);
        }
        co_await NextFrame();
    }
    Destroy(nukeBeep);
}

void PlayerDeathSequence::OpenPanel() {
    if (gameHUDCanvas) gameHUDCanvas->SetEnabled(false);
    if (revivePanel && !hasRevivedOnce) {
        revivePanel->Owner().SetActive(true);
        // The run may still go on, so the recordings are not stopped yet.
        return;
    }
    // Reached after a used revival or without a revive panel. It comes before the panel test, so
    // the recordings stop even if there is no game over panel.
    GameManager::Instance->StopFirebaseStatRecording();
    StatsRecorder::StopInScene();
    if (!gameOverPanel) return;
    gameOverPanel->Owner().SetActive(true);
    gameOverPanel->Initialize(false, 1, true);
}

void PlayerDeathSequence::RevivePlayer() {
    // A call while the player is alive does nothing.
    if (!std::exchange(m_isDead, false)) return;
    // Makes the next death skip the revive panel and go to game over.
    hasRevivedOnce = true;
    // A Die still under way would go on moving the wreck against Rise and could open a panel over
    // the revived player.
    StopRoutines();
    if (cameraFollow) cameraFollow->ResetFollow(ReviveSpeed);
    if (backgroundScroller) {
        // The slowing to 0 that FinishDeath asked for may still be in progress and would work
        // against the return to 1.
        backgroundScroller->StopRoutines();
        backgroundScroller->SlowBackground(1, GroundStopSpeed);
    }
    // Off the ground again, the head goes back to the first dead sprite; the live one returns
    // after the rise, in RestoreLooks.
    Show(HeadRenderer, DeadHead);
    Start(Revive());
}

Routine PlayerDeathSequence::Revive() {
    PlaySound(ReviveInitialClip, Position());
    co_await Rise();

    RestoreLooks();
    PlayEffect(ReviveFinishParticleTag, RevivePosition);
    PlaySound(ReviveFinishClip, Position());
    TimeManager::Instance->SetWantedTimeScale(1, ReviveTimeResetDuration);
    // Real time, as the clock may still be easing back to 1. The player's scripts stay off until
    // this has passed.
    co_await RealSeconds(ReviveFinishDelay);

    if (gameHUDCanvas) gameHUDCanvas->SetEnabled(true);
    TogglePlayerScripts(true);
    playerHealth->GainLives(1);
    playerHealth->Heal(playerHealth->maxHealth);
    // Rise does not clamp its share, so its last step may not end exactly here; this settles the
    // final place.
    playerTransform->SetPosition(RevivePosition);
    if (const auto mix = MixManager::Instance()) mix->SetMix_GamePlay();
    GameManager::Instance->ResumeAfterRevive();
}

Routine PlayerDeathSequence::Rise() {
    // Kept fixed for the whole rise, so the wreck moves evenly; easing from the current position
    // would slow down near the end.
    const Vec3 deathPosition = playerTransform->Position();
    const auto reviveInitialParticle = PlayEffect(ReviveInitialParticleTag, deathPosition);
    for (float share = 0; share < 1;) {
        co_await NextFrame();
        // Real time, unlike the fall, as the clock is still slowed. A ReviveSpeed of 0.5 takes 2
        // seconds at any SloMoScale.
        share += Clock::RealDelta() * ReviveSpeed;
        playerTransform->SetPosition(Lerp(deathPosition, RevivePosition, share));
        if (reviveInitialParticle) reviveInitialParticle->SetPosition(playerTransform->Position());
    }
}

}  // namespace vmag
