#pragma once

#include "engine/core/Type.h"

namespace vmag {

// One of the machine's numbers for the length of a run: an authored base, and what cards or levels have added.
struct IntraLevelStat {
    enum class LevelBonusCalculation { Additive, Multiplicative };

    std::string name;
    float baseValue = 0;
    LevelBonusCalculation levelBonusCalculation = LevelBonusCalculation::Additive;
    float bonusPerLevel = 0;
    // Several stats may share a second name, by which they level up together.
    bool isCombinedStat = false;
    std::string combinedStatName;

    int currentLevel = 0;
    float bonusWorkingValue = 0;
    float baseValueEffector = 0;

    int CurrentLevelFrontFacing() const { return currentLevel + 1; }
    float BaseValue() const { return baseValue + baseValueEffector; }
    float InitialBaseValue() const { return baseValue; }
    float CurrentValue() const { return StatValueCalculation(); }
    std::string CurrentCalculationString() const { return StatCalculationString(); }
    float StatValueCalculation() const;
    std::string StatCalculationString() const;
    bool IsCombinedAs(std::string_view statName) const { return isCombinedStat && combinedStatName == statName; }

    // Replaces the bonus, also one that cards gave.
    void LevelUp() { bonusWorkingValue = bonusPerLevel * static_cast<float>(++currentLevel); }
    void ClearBonus() { bonusWorkingValue = 0; }
    void UpdateBonus(float addBonus) { bonusWorkingValue += addBonus; }
    void AddToStatModifier(float toAdd) { UpdateBonus(toAdd); }
    void UpdateBaseValueEffector(float addEffect) { baseValueEffector += addEffect; }

    const std::string& ChangeName(std::string to) { return name = std::move(to); }
    float ChangeBaseValue(float to) { return baseValue = to; }
    float ChangeBonusPerLevel(float to) { return bonusPerLevel = to; }
    const std::string& ChangeCombinedStatName(std::string to) { return combinedStatName = std::move(to); }
    bool ChangeIsCombinedStat(bool to) { return isCombinedStat = to; }

    static void Describe(Type<IntraLevelStat>& type);
};

}  // namespace vmag
