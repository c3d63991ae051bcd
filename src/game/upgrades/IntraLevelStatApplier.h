#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Health;
class IntraLevelStatHolder;
class VMagIntraWeaponHolder;

// Turns the run's stats into the machine's maximum health and its gun's numbers, at the start and after each change.
class IntraLevelStatApplier : public Component {
public:
    // Found in the scene when not given.
    Ref<IntraLevelStatHolder> statHolder;
    // The part of the stats that goes to a missing one of these is skipped.
    Ref<Health> playerHealth;
    Ref<VMagIntraWeaponHolder> weaponHolder;

    void ApplyStats();

    static void Describe(Type<IntraLevelStatApplier>& type);

private:
    void OnStart() override;
    void OnDisable() override;
    void OnStatLevelled() { ApplyStats(); }
    void ApplyAttributes();
    void ApplyModifiers();
};

}  // namespace vmag
