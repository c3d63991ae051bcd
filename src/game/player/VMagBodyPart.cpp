/*
 * Plays a roulette of turret icons, then mounts a random turret on this segment.
 * StartInstallTurret resets the timers; OnFrame rolls while isInstalling, then shows the chosen
 * icon while isDisappearing until iconStayTime has passed. InstallTurret draws selectedNum, which
 * MountTurret uses later, so the choice is fixed before the turret exists. SpawnTurrentImmediately
 * goes through the remaining steps in one call.
 */
#include "game/player/VMagBodyPart.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pools/Poolers.h"
#include "game/weapons/Turret.h"

namespace vmag {

REGISTER_TYPE(VMagBodyPart);

void VMagBodyPart::Describe(Type<VMagBodyPart>& type) {
    type.Field("BodyPartOffset", &VMagBodyPart::BodyPartOffset);
    type.Field("turretTemplates", &VMagBodyPart::turretTemplates);
    type.Field("turretIconList", &VMagBodyPart::turretIconList);
    type.Field("iconSprite", &VMagBodyPart::iconSprite);
    type.Field("startSelectionParticle", &VMagBodyPart::startSelectionParticle);
    type.Field("endSelectionParticle", &VMagBodyPart::endSelectionParticle);
    type.Field("rollingClip", &VMagBodyPart::rollingClip);
    type.Field("frequency", &VMagBodyPart::frequency);
    type.Field("selectDelay", &VMagBodyPart::selectDelay);
    type.Field("iconStayTime", &VMagBodyPart::iconStayTime);
    type.Operation("StartInstallTurret", &VMagBodyPart::StartInstallTurret);
    type.Operation("InstallTurret", &VMagBodyPart::InstallTurret);
    type.Operation("SpawnTurrentImmediately", &VMagBodyPart::SpawnTurrentImmediately);
}

void VMagBodyPart::StartInstallTurret() {
    ShowIcon(0);
    isInstalling = true;
    isDisappearing = false;
    selectTimer = iconStayTimer = 0;
    // Icon 0 is already showing, so the next one to show is 1.
    frequencyCount = 1;
    ShowEffect(startSelectionParticle);
}

void VMagBodyPart::OnFrame() {
    if (isInstalling) Roll();
    if (!isDisappearing) return;
    iconStayTimer += Clock::Delta();
    if (iconStayTimer > iconStayTime) MountTurret(false);
}

void VMagBodyPart::Roll() {
    selectTimer += Clock::Delta();
    // Icon n appears after n / frequency of selectDelay: with 5 and 2 s, icon 1 comes past 0.4 s
    // and icon 2 past 0.8 s.
    if (selectTimer > Ratio(selectDelay * frequencyCount, frequency, selectDelay)) {
        ShowIcon(frequencyCount++);
        if (const auto audioSource = Get<AudioSource>()) audioSource->PlayOneShot(rollingClip);
    }
    if (selectTimer > selectDelay) {
        InstallTurret();
        isInstalling = false;
        isDisappearing = true;
    }
}

void VMagBodyPart::InstallTurret() {
    selectedNum = Random::Range(0, Count(turretTemplates));
    ShowIcon(selectedNum);
    ShowEffect(endSelectionParticle);
}

void VMagBodyPart::SpawnTurrentImmediately() {
    // During the roll the draw is made now; after it, the icon already shown stays the choice.
    if (isInstalling) InstallTurret();
    if (isInstalling || isDisappearing) MountTurret(true);
}

void VMagBodyPart::MountTurret(bool firing) {
    // Cleared even if nothing can be mounted, so OnFrame does not try again on each frame.
    isInstalling = isDisappearing = false;
    if (iconSprite) iconSprite->visible = false;
    if (!HasIndex(turretTemplates, selectedNum)) return;
    const Object& mounted = Spawn(*turretTemplates[selectedNum], Position(), Owner().Rotation(), Owner());
    if (const auto turret = mounted.GetInChildren<Turret>()) turret->SetFiring(firing);
}

void VMagBodyPart::ShowIcon(int index) {
    if (!iconSprite || turretIconList.empty()) return;
    // The rolling count may run past the list, so it wraps: with 3 icons, index 4 shows icon 1.
    iconSprite->sprite = turretIconList[index % Count(turretIconList)];
    iconSprite->visible = true;
}

void VMagBodyPart::ShowEffect(const std::string& tag) const {
    const auto pool = EffectPooler::SharedInstance;
    if (pool && !tag.empty()) pool->SpawnPoolObject(tag, Position(), Owner().Rotation());
}

}  // namespace vmag
