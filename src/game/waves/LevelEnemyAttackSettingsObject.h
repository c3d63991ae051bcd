#pragma once

#include "game/common/MinMaxFloat.h"

namespace vmag {

// Level-wide ranges from which each formation draws how it shoots and dives, in place of its pattern's values.
class LevelEnemyAttackSettingsObject : public Asset {
public:
    struct Settings {
        MinMaxFloat MaxAtOnce;
        MinMaxFloat InitialDelay;
        MinMaxFloat WaitCheckTime;

        static void Describe(Type<Settings>& type);
    };

    Settings ShootSettings;
    MinMaxFloat ShootChargeTime;
    MinMaxFloat ShootChance;
    MinMaxFloat ShootWaitTime;
    Settings AttackSettings;
    MinMaxFloat AttackSpeed;
    MinMaxFloat AttackDistanceToPlayer;

    static void Describe(Type<LevelEnemyAttackSettingsObject>& type);
};

}  // namespace vmag
