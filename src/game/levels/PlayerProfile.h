#pragma once

#include "game/common/PrefStorage.h"
#include "game/common/SingletonDataAsset.h"

namespace vmag {

struct PowerEvolutionLevel {
    std::string Name;
    // The power that each evolution adds, counted in weapon levels.
    std::vector<int> EvolutionExtraLevels;

    static void Describe(Type<PowerEvolutionLevel>& type);
};

// The saved measures of the player's strength and play, from which difficulty is worked out.
class PlayerProfile : public SingletonDataAsset<PlayerProfile> {
public:
    PrefStorage PlayerSkill;
    PrefStorage PlayerPower;
    PrefStorage PlayTimeTotal;
    PrefStorage PlayTimeDaily;
    PrefStorage PlayTimeWeekly;
    PrefStorage PlayTimeMonthly;
    PrefStorage highestLevelWeapon;
    PrefStorage cheapestUpgradeCost;
    PrefStorage LastLevelPlayed;
    PrefStorage LastLevelWon;
    PrefStorage LastLevelPlayTime;
    // By weapon id.
    std::vector<PowerEvolutionLevel> PowerEvolutionLevels;

    void UpdatePlaytimeStats(float additiveTime);
    void UpdateLevelStats(int levelID, bool wonLevel, float levelPlayTime);
    void UpdateArmoryStats();
    void UpdateCheapestUpgradeCost();
    void UpdateHighestLevelWeapon();
    void UpdatePlayerPower();

    float CurrentPlayTime() const;
    // In minutes.
    float TimeBetweenLogins() const;
    int HighestLevelWeapon() const { return highestLevelWeapon.IntValue(); }
    int CheapestUpgradeCost() const { return cheapestUpgradeCost.IntValue(); }

    static void Describe(Type<PlayerProfile>& type);
};

}  // namespace vmag
