#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class VMagWeaponHolder;

// Keeps the fire of the armory's showpiece within its window, and quiet enough for a menu. The shots are those of a
// pool below this object.
class WeaponPreview : public Component {
public:
    Ref<VMagWeaponHolder> holder;
    Ref<Object> shotPool;
    // How far the fire reaches to either side and ahead, in this object's units.
    Vec2 reach{2, 3};
    float volume = 0.3f;

    static void Describe(Type<WeaponPreview>& type);

private:
    void OnFrame() override;
    void OnDisable() override { m_shownWeapon = nullptr; }

    void FitGuns();

    // The first gun of the weapon whose shots are in the air.
    Ref<Component> m_shownWeapon;
};

}  // namespace vmag
