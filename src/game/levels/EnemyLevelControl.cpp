/*
 * Works out an enemy's health from its table row and level, then lowers it when the player's best
 * weapon has a higher level than the enemy.
 */
#include "game/levels/EnemyLevelControl.h"

#include "engine/core/Lists.h"
#include "engine/core/Log.h"
#include "game/levels/PlayerProfile.h"

namespace vmag {

REGISTER_TYPE(EnemyLevelControl);

void EnemyLevelControl::EnemyInfo::Describe(Type<EnemyInfo>& type) {
    type.Field("ID", &EnemyInfo::ID);
    type.Field("IntendedSTK", &EnemyInfo::IntendedSTK);
    type.Field("HealthIncreaseFactor", &EnemyInfo::HealthIncreaseFactor);
    type.Field("EnemyCoefficier", &EnemyInfo::EnemyCoefficier);
}

void EnemyLevelControl::Describe(Type<EnemyLevelControl>& type) {
    type.Field("UseOverpoweredCalculation", &EnemyLevelControl::UseOverpoweredCalculation);
    type.Field("OverpowerFactor", &EnemyLevelControl::OverpowerFactor);
    type.Field("MaxLevelDifference", &EnemyLevelControl::MaxLevelDifference);
    type.Field("HealthBase", &EnemyLevelControl::HealthBase);
    type.Field("Enemies", &EnemyLevelControl::Enemies);
}

int EnemyLevelControl::GetEnemyHealth(int EnemyID, int EnemyLevel, bool doOverpoweredCheck) const {
    if (!HasIndex(Enemies, EnemyID)) {
        Log::Error("the enemy health table has no type {}", EnemyID);
        return HealthBase;
    }
    const EnemyInfo& enemy = Enemies[EnemyID];
    // A negative base with a fractional exponent would make std::pow return NaN.
    const int level = std::max(EnemyLevel, 0);
    const float growth = std::pow(static_cast<float>(level), enemy.HealthIncreaseFactor) * enemy.EnemyCoefficier;
    // Rounds up before and after IntendedSTK. With base 32, coefficient 2, exponent 1.5 and level
    // 4, growth is 16, and an IntendedSTK of 2.5 gives 48 x 2.5 = 120.
    const int health = CeilToInt(CeilToInt(growth + HealthBase) * enemy.IntendedSTK);
    if (!UseOverpoweredCalculation || !doOverpoweredCheck) return health;

    const int diff = PlayerProfile::Instance()->HighestLevelWeapon() - level;
    Log::Info("{}", diff);
    if (diff <= 0) return health;

    // Passing false stops the recursion after one step. Continuing the example, weapon level 7
    // gives a diff of 3, level 1 has health 85, and a factor of 0.5 leaves 120 - 42 = 78.
    const int lowerHealth = GetEnemyHealth(EnemyID, level - std::min(MaxLevelDifference, diff), false);
    const int reduced = health - FloorToInt(OverpowerFactor * lowerHealth);
    Log::Info("Previous Health: {0}. New Health: {1}", health, reduced);
    return reduced;
}

}  // namespace vmag
