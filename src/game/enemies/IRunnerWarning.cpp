/*
 * Shows a flashing marker in the column of a coming missile. IRunnerWarning is passive and changes
 * its sprites when told to. IRunnnerProjectileWarnWhenEnabled spawns that marker when enabled,
 * moves and redraws it each frame, and releases it when the missile comes near or the component is
 * disabled. Both OnEnable and OnFrame draw through ShowMarker, which compares the missile's
 * remaining warning time with the whole to choose between a calm and an urgent look.
 */
#include "game/enemies/IRunnerWarning.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Combat.h"
#include "game/enemies/IRunnerEnemyProjectile.h"
#include "game/waves/P_PatternSpawner.h"

namespace vmag {

REGISTER_TYPE(IRunnerWarning);
REGISTER_TYPE(IRunnnerProjectileWarnWhenEnabled);

void IRunnerWarning::Describe(Type<IRunnerWarning>& type) {
    type.Field("mainBackingSprite", &IRunnerWarning::mainBackingSprite).Required();
    type.Field("secondarySprite", &IRunnerWarning::secondarySprite);
    type.Field("extraSprite", &IRunnerWarning::extraSprite).Required();
    type.Operation("SetMainActive", &IRunnerWarning::SetMainActive);
    type.Operation("SetMainSprite", &IRunnerWarning::SetMainSprite);
    type.Operation("SetExtraSprite", &IRunnerWarning::SetExtraSprite);
    type.Operation("SetMainSpriteColor", &IRunnerWarning::SetMainSpriteColor);
    type.Operation("SetSpriteColors", &IRunnerWarning::SetSpriteColors);
}

void IRunnerWarning::OnWake() {
    extraSpriteInitPos = extraSprite->Owner().LocalPosition();
}

void IRunnerWarning::SetLayer(int toLayer) {
    mainBackingSprite->order = toLayer;
    // The cover has to lie over the backing, hence one higher: a layer of 4 gives 4 and 5. The
    // extra sprite keeps its own order.
    if (secondarySprite) secondarySprite->order = toLayer + 1;
}

void IRunnerWarning::SetMainActive(bool toActive) {
    mainBackingSprite->visible = toActive;
}

void IRunnerWarning::SetSecondaryActive(bool toActive) {
    if (secondarySprite) secondarySprite->visible = !toActive;
}

void IRunnerWarning::SetExtraActive(bool toActive) {
    extraSprite->visible = toActive;
}

// Each offset is taken from the position stored in OnWake, not from the last one, so shaking does
// not drift and an amount of 0 puts the sprite back.
void IRunnerWarning::ShakeExtra(float amount) {
    static RandomGenerator random("warning");
    extraSprite->Owner().SetLocalPosition(extraSpriteInitPos + random.InUnitSphere() * amount);
}

void IRunnerWarning::SetMainSprite(Ref<Sprite> sprite) {
    mainBackingSprite->sprite = sprite;
}

void IRunnerWarning::SetExtraSprite(Ref<Sprite> sprite) {
    extraSprite->sprite = sprite;
}

void IRunnerWarning::SetMainSpriteColor(Color color) {
    mainBackingSprite->color = color;
}

void IRunnerWarning::SetSpriteColors(Color color) {
    SetMainSpriteColor(color);
    if (secondarySprite) secondarySprite->color = color;
}

void IRunnnerProjectileWarnWhenEnabled::Describe(Type<IRunnnerProjectileWarnWhenEnabled>& type) {
    using Self = IRunnnerProjectileWarnWhenEnabled;
    type.Field("enemyProjectileScript", &Self::enemyProjectileScript);
    type.Field("warningObjectKey", &Self::warningObjectKey).Required();
    type.Field("warningYPosition", &Self::warningYPosition);
    type.Field("warningDisableDistance", &Self::warningDisableDistance);
    type.Field("warningExtraStartAt", &Self::warningExtraStartAt);
    type.Field("warningFlashSpeed", &Self::warningFlashSpeed);
    type.Field("normalStartSprite", &Self::normalStartSprite).Required();
    type.Field("normalEndSprite", &Self::normalEndSprite).Required();
    type.Field("extraStartSprite", &Self::extraStartSprite).Required();
    type.Field("extraEndSprite", &Self::extraEndSprite).Required();
    type.Field("extraShakeAmount", &Self::extraShakeAmount);
}

// The marker is spawned here or not at all, so a missile with MoveOnWake off needs its warning
// time set before it is enabled.
void IRunnnerProjectileWarnWhenEnabled::OnEnable() {
    if (!enemyProjectileScript) enemyProjectileScript = Get<IRunnerEnemyProjectile>();
    // A missile that its pool is only making has nothing to announce.
    if (!enemyProjectileScript->MoveOnWake && enemyProjectileScript->WarningTimeDuration() <= 0) return;
    warningFlashTimer = 0;
    warningStartFlash = true;
    warningObject = SpawnEffect(warningObjectKey, MarkerPosition());
    if (!warningObject) return;
    // The effect behind warningObjectKey must carry an IRunnerWarning.
    IRunnerWarning& marker = *warningObject->Get<IRunnerWarning>();
    marker.SetLayer(enemyProjectileScript->WarningSortingID());
    ShowMarker(marker);
}

void IRunnnerProjectileWarnWhenEnabled::OnDisable() {
    ReleaseEffect(warningObject);
}

void IRunnnerProjectileWarnWhenEnabled::OnFrame() {
    if (!warningObject) return;
    // With the default values and no spawner, the marker stands at 3 and goes once the missile is
    // down to 3.5.
    if (Position().y <= MarkerPosition().y + warningDisableDistance) return ReleaseEffect(warningObject);

    warningObject->SetPosition(MarkerPosition());
    warningFlashTimer += Clock::Delta();
    if (warningFlashTimer > warningFlashSpeed) {
        // The surplus is dropped, so each phase lasts slightly longer than warningFlashSpeed, up
        // to the next whole frame.
        warningFlashTimer = 0;
        warningStartFlash = !warningStartFlash;
    }
    ShowMarker(*warningObject->Get<IRunnerWarning>());
}

Vec3 IRunnnerProjectileWarnWhenEnabled::MarkerPosition() const {
    const Ref<P_PatternSpawner> spawner = P_PatternSpawner::Instance;
    return {Position().x, warningYPosition + (spawner ? spawner->Position().y : 0), Position().z};
}

void IRunnnerProjectileWarnWhenEnabled::ShowMarker(IRunnerWarning& marker) const {
    const IRunnerEnemyProjectile& missile = *enemyProjectileScript;
    // With a warning time of 2 seconds and a start at 0.7, the marker turns urgent when 0.6
    // seconds remain. If both times are 0, it is urgent from the first frame.
    const bool urgent = missile.WarningTimeRemaining() <= missile.WarningTimeDuration() * (1 - warningExtraStartAt);
    marker.SetMainActive(!urgent);
    // True hides the cover: in the calm phase it blinks with the flash flag, and once urgent it
    // stays hidden along with the main sprite.
    marker.SetSecondaryActive(urgent || warningStartFlash);
    marker.SetExtraActive(urgent);
    marker.SetMainSprite(warningStartFlash ? normalStartSprite : normalEndSprite);
    marker.SetExtraSprite(warningStartFlash ? extraStartSprite : extraEndSprite);
    if (urgent) marker.ShakeExtra(extraShakeAmount);
}

}  // namespace vmag
