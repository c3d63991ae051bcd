/*
 * Shows animated banners by name. On start the manager spawns a copy of each listed popup beneath
 * itself and parks it off screen; PerformPopup later finds the copy by name, sends running ones
 * out where the rules say so, and starts it. A popup then runs itself, one step per frame, through
 * in, wait and out. Its three timers are the whole state of that progress, so a phase is skipped
 * by filling its timer.
 */
#include "game/hud/PopupManager.h"

#include "engine/audio/AudioSource.h"

namespace vmag {

REGISTER_TYPE(Popup);
REGISTER_TYPE(PopupManager);

void Popup::PopupValue::Describe(Type<PopupValue>& type) {
    type.Field("InUse", &PopupValue::InUse);
    type.Field("Multiplier", &PopupValue::Multiplier);
    type.Field("VectorMultiplier", &PopupValue::VectorMultiplier);
    type.Field("InCurve", &PopupValue::InCurve);
    type.Field("WaitCurve", &PopupValue::WaitCurve);
    type.Field("OutCurve", &PopupValue::OutCurve);
}

void Popup::Describe(Type<Popup>& type) {
    type.Field("Name", &Popup::Name);
    type.Field("AudioToPlay", &Popup::AudioToPlay);
    type.Field("UrgentPopup", &Popup::UrgentPopup);
    type.Field("PopupInDuration", &Popup::PopupInDuration);
    type.Field("PopupWaitDuration", &Popup::PopupWaitDuration);
    type.Field("PopupOutDuration", &Popup::PopupOutDuration);
    type.Field("DontUsePositionOutCurve", &Popup::DontUsePositionOutCurve);
    type.Field("Position", &Popup::Position);
    type.Field("Scale", &Popup::Scale);
    type.Field("Rotation", &Popup::Rotation);
    type.State("Active", &Popup::Active);
    type.Operation("StartPopup", &Popup::StartPopup);
    type.Operation("StopPopup", &Popup::StopPopup);
}

void Popup::OnWake() {
    manager = Owner().GetInParents<PopupManager>();
    // The authored rotation and scale, which StopPopup restores when the banner is parked.
    // Rotation curves are also added to this rotation.
    normalRot = Owner().LocalEuler();
    normalScale = Owner().LocalScale();
}

void Popup::StartPopup() {
    if (!Owner().IsActive()) return;
    SetPosition(Anchor());
    inTimer = waitTimer = outTimer = 0;
    Active = true;
    if (AudioToPlay) AudioToPlay->Play();
    Start(PerformPopup());
}

void Popup::StopPopup(bool cancelled) {
    // Full timers make Advance pass over the in and wait phases. The out timer is left alone, so a
    // banner already going out carries on from where it is.
    inTimer = PopupInDuration;
    waitTimer = PopupWaitDuration;
    if (!cancelled) return;

    StopRoutines();
    Active = false;
    if (manager) Owner().SetLocalPosition(manager->OffScreen());
    Owner().SetLocalEuler(normalRot);
    Owner().SetLocalScale(normalScale);
}

// Read anew at every step, since the canvas travels with the camera.
Vec3 Popup::Anchor() const {
    return (UrgentPopup ? manager->UrgentPopupPosition : manager->NormalPopupPosition)->Position();
}

Routine Popup::PerformPopup() {
    while (Advance()) co_await EndOfFrame();
    // A banner that runs its course is parked in the same way as a cancelled one.
    StopPopup(true);
}

// One step of the first phase that has time left; false when none has.
bool Popup::Advance() {
    const auto step = [this](float& timer, float duration, Curve PopupValue::*phase) {
        // A phase with a duration of 0 is skipped here, which also keeps the division below from
        // dividing by zero.
        if (timer >= duration) return false;
        timer += Clock::Delta();
        // The last step may overshoot: a timer at 0.95 of 1 second plus a 0.1 second frame
        // evaluates the curve at 1.05.
        Pose(phase, timer / duration);
        return true;
    };
    // The order of the phases rests on short-circuiting: a later phase is not touched while an
    // earlier one has time left.
    return step(inTimer, PopupInDuration, &PopupValue::InCurve) ||
           step(waitTimer, PopupWaitDuration, &PopupValue::WaitCurve) ||
           step(outTimer, PopupOutDuration, &PopupValue::OutCurve);
}

void Popup::Pose(Curve PopupValue::*phase, float normalizedTime) {
    const auto valueOf = [&](const PopupValue& channel) {
        return channel.VectorMultiplier * channel.Multiplier * (channel.*phase).Evaluate(normalizedTime);
    };
    // Leaves the position where the wait phase put it, while rotation and scale still follow their
    // out curves.
    const bool staysPut = DontUsePositionOutCurve && phase == &PopupValue::OutCurve;
    if (Position.InUse && !staysPut) SetPosition(Anchor() + valueOf(Position));
    if (Rotation.InUse) Owner().SetLocalEuler(normalRot + valueOf(Rotation));
    if (Scale.InUse) Owner().SetLocalScale(valueOf(Scale));
}

void PopupManager::Describe(Type<PopupManager>& type) {
    type.Field("UrgentPopupsOverrideAll", &PopupManager::UrgentPopupsOverrideAll);
    type.Field("Popups", &PopupManager::Popups);
    type.Field("NormalPopupPosition", &PopupManager::NormalPopupPosition).Required();
    type.Field("UrgentPopupPosition", &PopupManager::UrgentPopupPosition).Required();
    type.Field("offScreenPos", &PopupManager::offScreenPos);
    type.Operation("PerformPopup", &PopupManager::PerformPopup);
    type.Operation("StopPopup", &PopupManager::StopPopup);
}

void PopupManager::OnStart() {
    // The first manager to start becomes the shared one; later ones still spawn their own banners.
    if (!SharedInstance) SharedInstance = this;
    for (const auto& original : Popups) {
        // Spawned under the manager, because a popup looks for its manager among its parents when
        // it wakes.
        Object& banner = Spawn(original->Owner(), &Owner());
        banner.SetLocalPosition(offScreenPos);
        banner.SetActive(true);
        activePopups.push_back(banner.Get<Popup>());
    }
}

Ref<Popup> PopupManager::FindPopup(std::string_view name) const {
    // If two banners share a name, the first is shown, whereas StopPopup below stops every active
    // one of that name.
    const auto found = std::ranges::find_if(activePopups, [name](Ref<Popup> popup) { return popup->Name == name; });
    return found == activePopups.end() ? nullptr : *found;
}

void PopupManager::PerformPopup(std::string_view popupName) {
    const auto wanted = FindPopup(popupName);
    if (!wanted) return;
    for (const auto& popup : activePopups) {
        // Without the override, a normal banner and an urgent one can be on screen together, as
        // can two normal ones.
        const bool givesWay = UrgentPopupsOverrideAll || (popup->UrgentPopup && wanted->UrgentPopup);
        // Sends the old banners into their out phase while the new one comes in. The wanted banner
        // may be among them, but StartPopup resets its timers.
        if (popup->Active && givesWay) popup->StopPopup(false);
    }
    wanted->StartPopup();
}

void PopupManager::StopPopup(std::string_view popupName, bool cancelCompletely) {
    for (const auto& popup : activePopups) {
        if (popup->Active && popup->Name == popupName) popup->StopPopup(cancelCompletely);
    }
}

}  // namespace vmag
