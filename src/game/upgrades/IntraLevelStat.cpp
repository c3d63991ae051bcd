/*
 * Works out a stat's present value from its authored base, the effector added to that base and the
 * working bonus, and spells the same sum out as text. CurrentValue and CurrentCalculationString
 * lead here, so the result is computed anew at each read and nothing needs refreshing after one of
 * the parts changes.
 */
#include "game/upgrades/IntraLevelStat.h"

#include "engine/core/Format.h"

namespace vmag {

void IntraLevelStat::Describe(Type<IntraLevelStat>& type) {
    type.Field("name", &IntraLevelStat::name).Required();
    type.Field("baseValue", &IntraLevelStat::baseValue);
    type.Field("levelBonusCalculation", &IntraLevelStat::levelBonusCalculation);
    type.Field("bonusPerLevel", &IntraLevelStat::bonusPerLevel);
    type.Field("isCombinedStat", &IntraLevelStat::isCombinedStat);
    type.Field("combinedStatName", &IntraLevelStat::combinedStatName);
    type.State("currentLevel", &IntraLevelStat::currentLevel);
    type.State("bonusWorkingValue", &IntraLevelStat::bonusWorkingValue);
    type.State("baseValueEffector", &IntraLevelStat::baseValueEffector);
    type.Property("CurrentValue", &IntraLevelStat::CurrentValue);
    type.Property("CurrentCalculationString", &IntraLevelStat::CurrentCalculationString);
}

float IntraLevelStat::StatValueCalculation() const {
    if (levelBonusCalculation == LevelBonusCalculation::Additive) return BaseValue() + bonusWorkingValue;
    // The effector is scaled along with the base: base 10, effector 2 and bonus 0.5 give 12 * 1.5
    // = 18.
    return BaseValue() * (1 + bonusWorkingValue);
}

std::string IntraLevelStat::StatCalculationString() const {
    const char* format = levelBonusCalculation == LevelBonusCalculation::Additive
                             ? "[Base] {0} + [Effector] {1} + [Mod] {2} = {3}"
                             : "[Base] {0} + [Effector] {1} x (1 + [Mod] {2}) = {3}";
    return Format(format, baseValue, baseValueEffector, bonusWorkingValue, CurrentValue());
}

}  // namespace vmag
