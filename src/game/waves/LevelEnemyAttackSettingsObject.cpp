/*
 * Binds the content names of the level-wide attack ranges to their members. The nested Settings
 * describes limits and timing for shooting and diving alike, so a field added there can be set in
 * both ShootSettings and AttackSettings.
 */
#include "game/waves/LevelEnemyAttackSettingsObject.h"

namespace vmag {

REGISTER_TYPE(LevelEnemyAttackSettingsObject);

void LevelEnemyAttackSettingsObject::Settings::Describe(Type<Settings>& type) {
    type.Field("MaxAtOnce", &Settings::MaxAtOnce);
    type.Field("InitialDelay", &Settings::InitialDelay);
    type.Field("WaitCheckTime", &Settings::WaitCheckTime);
}

void LevelEnemyAttackSettingsObject::Describe(Type<LevelEnemyAttackSettingsObject>& type) {
    using Self = LevelEnemyAttackSettingsObject;
    type.Field("ShootSettings", &Self::ShootSettings);
    type.Field("ShootChargeTime", &Self::ShootChargeTime);
    type.Field("ShootChance", &Self::ShootChance);
    type.Field("ShootWaitTime", &Self::ShootWaitTime);
    type.Field("AttackSettings", &Self::AttackSettings);
    type.Field("AttackSpeed", &Self::AttackSpeed);
    type.Field("AttackDistanceToPlayer", &Self::AttackDistanceToPlayer);
}

}  // namespace vmag
