/*
 * Keeps figures about the player in shared values that other systems read. The armory figures are
 * recomputed from WeaponLevelControl on request, so they are as fresh as the last
 * UpdateArmoryStats call. Play time is accumulated, while the facts about the last level are
 * simply overwritten.
 */
#include "game/levels/PlayerProfile.h"

#include "game/armory/WeaponLevelControl.h"
#include "game/run/TimeManager.h"

namespace vmag {

REGISTER_TYPE(PlayerProfile);

void PowerEvolutionLevel::Describe(Type<PowerEvolutionLevel>& type) {
    type.Field("Name", &PowerEvolutionLevel::Name);
    type.Field("EvolutionExtraLevels", &PowerEvolutionLevel::EvolutionExtraLevels);
}

void PlayerProfile::Describe(Type<PlayerProfile>& type) {
    type.Field("PlayerSkill", &PlayerProfile::PlayerSkill);
    type.Field("PlayerPower", &PlayerProfile::PlayerPower).Required();
    type.Field("PlayTimeTotal", &PlayerProfile::PlayTimeTotal);
    type.Field("PlayTimeDaily", &PlayerProfile::PlayTimeDaily);
    type.Field("PlayTimeWeekly", &PlayerProfile::PlayTimeWeekly);
    type.Field("PlayTimeMonthly", &PlayerProfile::PlayTimeMonthly);
    type.Field("highestLevelWeapon", &PlayerProfile::highestLevelWeapon).Required();
    type.Field("cheapestUpgradeCost", &PlayerProfile::cheapestUpgradeCost);
    type.Field("LastLevelPlayed", &PlayerProfile::LastLevelPlayed);
    type.Field("LastLevelWon", &PlayerProfile::LastLevelWon);
    type.Field("LastLevelPlayTime", &PlayerProfile::LastLevelPlayTime);
    type.Field("PowerEvolutionLevels", &PlayerProfile::PowerEvolutionLevels);
    type.Property("CurrentPlayTime", &PlayerProfile::CurrentPlayTime);
    type.Property("TimeBetweenLogins", &PlayerProfile::TimeBetweenLogins);
    type.Property("HighestLevelWeapon", &PlayerProfile::HighestLevelWeapon);
    type.Property("CheapestUpgradeCost", &PlayerProfile::CheapestUpgradeCost);
    type.Operation("UpdateArmoryStats", &PlayerProfile::UpdateArmoryStats);
    type.Operation("UpdatePlaytimeStats", &PlayerProfile::UpdatePlaytimeStats);
    type.Operation("UpdateLevelStats", &PlayerProfile::UpdateLevelStats);
}

void PlayerProfile::UpdatePlaytimeStats(float additiveTime) {
    constexpr float kDay = 86400;
    // Adds to the stored total, so callers pass the time since their last call, not a running sum.
    const float total = PlayTimeTotal.FloatValue() + additiveTime;
    PlayTimeTotal.SetFloatValue(total);
    PlayTimeDaily.SetFloatValue(total / kDay);
    PlayTimeWeekly.SetFloatValue(total / kDay * 7);
    PlayTimeMonthly.SetFloatValue(total / 60 / 60 / 24 / 7 * 0.25f / kDay * 30);
}

void PlayerProfile::UpdateLevelStats(int levelID, bool wonLevel, float levelPlayTime) {
    LastLevelPlayed.SetIntValue(levelID);
    LastLevelWon.SetBoolValue(wonLevel);
    LastLevelPlayTime.SetFloatValue(levelPlayTime);
}

// Call after weapon levels or evolutions change; LevelLoader::CurrentDifficulty reads the
// resulting PlayerPower. The three steps do not use each other's results, so their order is free.
void PlayerProfile::UpdateArmoryStats() {
    UpdateCheapestUpgradeCost();
    UpdateHighestLevelWeapon();
    UpdatePlayerPower();
}

void PlayerProfile::UpdateCheapestUpgradeCost() {
    WeaponLevelControl& weapons = *WeaponLevelControl::Instance();
    // Stays at the largest int when no weapon is below its cap, so readers must expect that value
    // as well as real costs.
    int cheapest = std::numeric_limits<int>::max();
    for (int id = 0; id < Count(weapons.Weapons); ++id) {
        // Each evolution raises the cap by one LevelLimit. With a limit of 10 and evolution 1 the
        // cap is 20: a weapon at 19 is considered, one at 20 is skipped.
        const int cap = weapons.LevelLimit * (weapons.GetWeaponEvolution(id) + 1);
        if (weapons.GetWeaponLevel(id) < cap) cheapest = std::min(cheapest, weapons.GetWeaponLevelCost(id));
    }
    cheapestUpgradeCost.SetIntValue(cheapest);
}

void PlayerProfile::UpdateHighestLevelWeapon() {
    WeaponLevelControl& weapons = *WeaponLevelControl::Instance();
    // An empty weapon list gives 0.
    int highest = 0;
    for (int id = 0; id < Count(weapons.Weapons); ++id) highest = std::max(highest, weapons.GetWeaponLevel(id));
    highestLevelWeapon.SetIntValue(highest);
}

// Starts from the total of weapon levels and adds extra levels for the evolutions reached.
void PlayerProfile::UpdatePlayerPower() {
    WeaponLevelControl& weapons = *WeaponLevelControl::Instance();
    int power = weapons.GetTotalWeaponLevels();
    // Weapons and PowerEvolutionLevels are paired by index; a weapon without an entry adds no
    // extras.
    for (int id = 0; id < std::min(Count(weapons.Weapons), Count(PowerEvolutionLevels)); ++id) {
        if (weapons.IsWeaponLocked(id)) continue;
        const std::vector<int>& extra = PowerEvolutionLevels[id].EvolutionExtraLevels;
        // Extras add up step by step: evolution 2 with extras 5, 10 and 20 adds 15. Evolutions
        // beyond the list add nothing more.
        for (int step = 0; step < std::min(weapons.GetWeaponEvolution(id), Count(extra)); ++step) power += extra[step];
    }
    PlayerPower.SetIntValue(power);
}

float PlayerProfile::CurrentPlayTime() const {
    return Clock::RealTime();
}

float PlayerProfile::TimeBetweenLogins() const {
    const auto handler = Find<TimeAwayHandler>();
    // Without a handler the answer is 0, the same as for no time away.
    return handler ? static_cast<float>(handler->GetTimeAway()) : 0;
}

}  // namespace vmag
