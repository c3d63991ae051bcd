/*
 * Hides shots that leave the preview window and fits volume and laser length to the guns on show,
 * frame by frame. The holder's first gun stands for the whole weapon, and when it changes, the
 * shots still in the air are cleared.
 */
#include "game/weapons/WeaponPreview.h"

#include "engine/audio/AudioSource.h"
#include "game/weapons/VMagLaserWeapon.h"
#include "game/weapons/VMagWeaponHolder.h"

namespace vmag {

REGISTER_TYPE(WeaponPreview);

void WeaponPreview::Describe(Type<WeaponPreview>& type) {
    type.Field("holder", &WeaponPreview::holder).Required();
    type.Field("shotPool", &WeaponPreview::shotPool).Required();
    type.Field("reach", &WeaponPreview::reach);
    type.Field("volume", &WeaponPreview::volume);
}

void WeaponPreview::OnFrame() {
    if (holder->allWeapons.empty()) return;
    const Ref<Component> weapon = holder->allWeapons.front();
    // OnDisable forgets the gun, so the first frame after reopening clears the shots as well.
    const bool isNewWeapon = std::exchange(m_shownWeapon, weapon) != weapon;
    for (int i = 0; i < shotPool->ChildCount(); ++i) {
        Object& shot = shotPool->Child(i);
        if (!shot.IsActiveSelf()) continue;
        const Vec3 place = Owner().ToLocal(shot.Position());
        // Compared in this object's own space, so the limits move and scale with the window.
        if (isNewWeapon || std::abs(place.x) > reach.x || place.y > reach.y) shot.SetActive(false);
    }
    FitGuns();
}

// In every frame, since the window may be growing into view.
void WeaponPreview::FitGuns() {
    const float top = Owner().ToWorld({0, reach.y, 0}).y;
    for (const Ref<VMagWeapon>& gun : holder->allWeapons) {
        if (const auto source = gun->Get<AudioSource>()) source->volume = volume;
        // A world distance: a window top at 5 and a laser at 1 give a range of 4.
        if (const auto laser = gun.As<VMagLaserWeapon>()) laser->laserRange = top - laser->Position().y;
    }
}

}  // namespace vmag
