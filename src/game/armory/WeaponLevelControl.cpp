/*
 * Works out weapon prices, damage and caps from a table, and keeps the player's progress in
 * preferences. Most lookups go through Values, which on first use has SubscribeToWeapons build the
 * preference keys and lay the records over the table. Level, evolution and lock are not held in
 * memory: getters read them from preferences and the Override, Unlock and Lock methods write them
 * there, so a change shows in the next calculation.
 */
#include "game/armory/WeaponLevelControl.h"

#include "engine/platform/Preferences.h"
#include "game/run/GameManager.h"

namespace vmag {
namespace {

constexpr std::string_view kSpawnWeaponKey = "P_SpawnWeaponID";

// Overwrites only the figures that a record carries. The name, rate of fire, sub-weapons and
// unlock stage stay as the table has them.
void ApplyRecord(const Beamable::WeaponStat& stat, WeaponLevelControl::WeaponValues& weapon) {
    weapon.BaseDamage = stat.baseDamage;
    weapon.DamageIncreaseFactor = stat.dmgFactor;
    weapon.WeaponMultiplier = stat.dmgMulti;
    // A record has two bonuses, so a shorter list is grown before the writes by index. Entries
    // from the third on are kept.
    if (weapon.EvolutionBonusDamages.size() < 2) weapon.EvolutionBonusDamages.resize(2);
    weapon.EvolutionBonusDamages[0] = stat.evo1;
    weapon.EvolutionBonusDamages[1] = stat.evo2;
    weapon.BaseCost = stat.baseCost;
    weapon.EvolveCost = stat.evolveCost;
    weapon.EvolveCostIncreasePerLevel = stat.evolveCostIncreasePerLevel;
}

}  // namespace

namespace Beamable {

REGISTER_TYPE(Weapon);

void WeaponStat::Describe(Type<WeaponStat>& type) {
    type.Field("ID", &WeaponStat::ID);
    type.Field("baseDamage", &WeaponStat::baseDamage);
    type.Field("rof", &WeaponStat::rof);
    type.Field("evo1", &WeaponStat::evo1);
    type.Field("evo2", &WeaponStat::evo2);
    type.Field("dmgFactor", &WeaponStat::dmgFactor);
    type.Field("dmgMulti", &WeaponStat::dmgMulti);
    type.Field("baseCost", &WeaponStat::baseCost);
    type.Field("evolveCost", &WeaponStat::evolveCost);
    type.Field("evolveCostIncreasePerLevel", &WeaponStat::evolveCostIncreasePerLevel);
}

void Weapon::Describe(Type<Weapon>& type) {
    type.Field("weaponStat", &Weapon::weaponStat);
}

}  // namespace Beamable

REGISTER_TYPE(WeaponLevelControl);

void WeaponLevelControl::SubWeaponValues::Describe(Type<SubWeaponValues>& type) {
    type.Field("SubDamageFactor", &SubWeaponValues::SubDamageFactor);
}

void WeaponLevelControl::WeaponValues::Describe(Type<WeaponValues>& type) {
    type.Field("Name", &WeaponValues::Name).Required();
    type.Field("RateOfFire", &WeaponValues::RateOfFire);
    type.Field("BaseDamage", &WeaponValues::BaseDamage);
    type.Field("DamageIncreaseFactor", &WeaponValues::DamageIncreaseFactor);
    type.Field("WeaponMultiplier", &WeaponValues::WeaponMultiplier);
    type.Field("EvolutionBonusDamages", &WeaponValues::EvolutionBonusDamages);
    type.Field("SubWeapons", &WeaponValues::SubWeapons);
    type.Field("BaseCost", &WeaponValues::BaseCost);
    type.Field("EvolveCost", &WeaponValues::EvolveCost);
    type.Field("EvolveCostIncreasePerLevel", &WeaponValues::EvolveCostIncreasePerLevel);
    type.Field("UnlockAtStage", &WeaponValues::UnlockAtStage);
}

void WeaponLevelControl::Describe(Type<WeaponLevelControl>& type) {
    type.Field("WeaponsArray", &WeaponLevelControl::WeaponsArray);
    type.Field("LevelIdentifier", &WeaponLevelControl::LevelIdentifier).Required();
    type.Field("EvolveIdentifier", &WeaponLevelControl::EvolveIdentifier).Required();
    type.Field("UnlockIdentifier", &WeaponLevelControl::UnlockIdentifier).Required();
    type.Field("LevelLimit", &WeaponLevelControl::LevelLimit);
    type.Field("EvolveLimit", &WeaponLevelControl::EvolveLimit);
    type.Field("CostExponent", &WeaponLevelControl::CostExponent);
    type.Field("CostCoefficient", &WeaponLevelControl::CostCoefficient);
    type.Field("CostVShift", &WeaponLevelControl::CostVShift);
    type.Field("Weapons", &WeaponLevelControl::Weapons);
    // Registered as a property because the value lives in preferences and has no member behind it.
    type.Property("SpawnWeaponID", &WeaponLevelControl::SpawnWeaponID, &WeaponLevelControl::SetSpawnWeaponID);
    type.Operation("OverrideWeaponLevel", &WeaponLevelControl::OverrideWeaponLevel);
    type.Operation("OverrideWeaponEvolution", &WeaponLevelControl::OverrideWeaponEvolution);
    type.Operation("UnlockWeapon", &WeaponLevelControl::UnlockWeapon);
    type.Operation("LockWeapon", &WeaponLevelControl::LockWeapon);
    type.Operation("IsSpawnWeapon", &WeaponLevelControl::IsSpawnWeapon);
    type.Rule(&WeaponLevelControl::Check);
}

// With an EvolveLimit of 2, a weapon needs at least two entries in both lists. GetSubWeaponDamage
// indexes its list with at(), which throws when the entry is absent.
void WeaponLevelControl::Check(Problems& problems) const {
    for (const WeaponValues& weapon : Weapons) {
        if (Count(weapon.EvolutionBonusDamages) < EvolveLimit || Count(weapon.SubWeapons) < EvolveLimit) {
            problems.push_back(weapon.Name + " needs a bonus damage and a sub-weapon for every evolution");
        }
    }
}

void WeaponLevelControl::SubscribeToWeapons() {
    // Values calls this method while the switch is set, so clearing it keeps later lookups from
    // repeating the work.
    InstanceSwitch = false;
    beamableWeapons = WeaponsArray;
    for (int id = 0; id < Count(Weapons); ++id) {
        WeaponValues& weapon = Weapons[id];
        // The name is part of the key. Renaming a weapon therefore parts it from its saved
        // progress, and two weapons of one name would share theirs.
        weapon.nameLevel = weapon.Name + LevelIdentifier;
        weapon.nameEvolution = weapon.Name + EvolveIdentifier;
        weapon.nameLocked = weapon.Name + UnlockIdentifier;
        // Records are matched by position, not by their ID. With five weapons and three records,
        // weapons 3 and 4 keep the table's figures, as does a weapon whose entry is null.
        if (HasIndex(beamableWeapons, id) && beamableWeapons[id]) ApplyRecord(beamableWeapons[id]->weaponStat, weapon);
    }
}

// An id outside the table throws from at() before anything else happens. The reference outlives
// the call to SubscribeToWeapons because that edits the rows in place; adding or removing rows
// there would break it. An empty nameLevel means that the keys have not been built yet.
const WeaponLevelControl::WeaponValues& WeaponLevelControl::Values(int weaponID) {
    const WeaponValues& weapon = Weapons.at(weaponID);
    if (InstanceSwitch || weapon.nameLevel.empty()) SubscribeToWeapons();
    return weapon;
}

// Reading has a side effect: an absent key is stored as 0. A weapon without saved progress thus
// starts at level 0, evolution 0 and locked.
int WeaponLevelControl::ReadOrCreate(std::string_view key) {
    if (!Preferences::Has(key)) Preferences::SetInt(key, 0);
    return Preferences::GetCount(key);
}

bool WeaponLevelControl::IsWeaponCompletelyMax(int weaponID) {
    return IsWeaponAtMaxEvolution(weaponID) && IsWeaponAtMaxLevel(weaponID);
}

// The curve is shared by all weapons, so only the current level sets the price. With exponent 2,
// coefficient 5 and shift 30, level 4 gives 16 x 5 + 30 = 110, which is rounded up to 200.
int WeaponLevelControl::GetWeaponLevelCost(int weaponID) {
    const auto level = static_cast<float>(GetWeaponLevel(weaponID));
    return GameManager::RoundIntCeil(CeilToInt(std::pow(level, CostExponent) * CostCoefficient + CostVShift), 100);
}

// Rounds down, unlike the level price. An EvolveCost of 100 with 12.5 per evolution gives 100 at
// evolution 0 and 112 at evolution 1.
int WeaponLevelControl::GetWeaponEvolutionCost(int weaponID) {
    const WeaponValues& weapon = Values(weaponID);
    const auto evolution = static_cast<float>(GetWeaponEvolution(weaponID));
    return FloorToInt(weapon.EvolveCostIncreasePerLevel * evolution + static_cast<float>(weapon.EvolveCost));
}

// The level is a parameter so that the next level can be previewed without saving it, while the
// evolution is the saved one. With base 10, multiplier 2, exponent 2, level 3 and evolution 1 with
// a bonus of 5, the result is 18 + 10 + 5 = 33.
int WeaponLevelControl::DamageAt(int weaponID, int level) {
    const WeaponValues& weapon = Values(weaponID);
    const float growth = weapon.WeaponMultiplier * std::pow(static_cast<float>(level), weapon.DamageIncreaseFactor);
    int damage = CeilToInt(growth + static_cast<float>(weapon.BaseDamage));
    // An evolution beyond the list adds the bonuses there are instead of reading past the end.
    const int bonuses = std::min(GetWeaponEvolution(weaponID), Count(weapon.EvolutionBonusDamages));
    for (int i = 0; i < bonuses; ++i) damage += weapon.EvolutionBonusDamages[i];
    return damage;
}

int WeaponLevelControl::GetWeaponDamageNextEvolution(int weaponID) {
    const std::vector<int>& bonuses = Values(weaponID).EvolutionBonusDamages;
    const int evolution = GetWeaponEvolution(weaponID);
    // The current evolution is also the index of the next bonus: at evolution 0 the next is entry
    // 0. Past the last entry the gain is 0.
    return HasIndex(bonuses, evolution) ? bonuses[evolution] : 0;
}

// Evolution 0 has no sub-weapon. The evolution passed in picks the factor only, since
// GetWeaponDamage uses the saved one. A factor of 0.25 on 33 damage gives 8.25, rounded up to 9.
int WeaponLevelControl::GetSubWeaponDamage(int weaponID, int evolution) {
    if (evolution == 0) return 0;
    const float factor = Values(weaponID).SubWeapons.at(evolution - 1).SubDamageFactor;
    return CeilToInt(factor * static_cast<float>(GetWeaponDamage(weaponID)));
}

int WeaponLevelControl::GetTotalWeaponLevels() {
    int total = 0;
    for (int id = 0; id < Count(Weapons); ++id) total += GetWeaponLevel(id);
    return total;
}

int WeaponLevelControl::WeaponUnlockedAmount() {
    int unlocked = 0;
    for (int id = 0; id < Count(Weapons); ++id) unlocked += !IsWeaponLocked(id);
    return unlocked;
}

// At most one of the two tests can hold for a weapon, as evolving requires the level cap and
// levelling requires being below it. Coins and gems are not combined.
bool WeaponLevelControl::CanUpgradeAnyWeapon(int coins, int gems) {
    for (int id = 0; id < Count(Weapons); ++id) {
        if (!IsWeaponAtMaxLevel(id) && coins >= GetWeaponLevelCost(id)) return true;
        if (IsReadyToEvolve(id) && gems >= GetWeaponEvolutionCost(id)) return true;
    }
    return false;
}

void WeaponLevelControl::UpdateWeaponLevel(int weaponID, int byAmount) {
    OverrideWeaponLevel(weaponID, GetWeaponLevel(weaponID) + byAmount);
}

void WeaponLevelControl::UpdateWeaponEvolution(int weaponID, int byAmount) {
    OverrideWeaponEvolution(weaponID, GetWeaponEvolution(weaponID) + byAmount);
}

void WeaponLevelControl::OverrideWeaponLevel(int weaponID, int toValue) {
    Preferences::SetInt(Values(weaponID).nameLevel, std::max(0, toValue));
}

// The level is not lowered along with the evolution. With a limit of 10, level 25 put back from
// evolution 2 to 1 lies above the cap of 20 and counts as at max level.
void WeaponLevelControl::OverrideWeaponEvolution(int weaponID, int toValue) {
    Preferences::SetInt(Values(weaponID).nameEvolution, std::max(0, toValue));
}

void WeaponLevelControl::UnlockWeapon(int weaponID) {
    Preferences::SetInt(Values(weaponID).nameLocked, 1);
}

// Only the lock changes, so level and evolution are still there when the weapon is unlocked again.
void WeaponLevelControl::LockWeapon(int weaponID) {
    Preferences::SetInt(Values(weaponID).nameLocked, 0);
}

int WeaponLevelControl::SpawnWeaponID() const {
    return ReadOrCreate(kSpawnWeaponKey);
}

void WeaponLevelControl::SetSpawnWeaponID(int weaponID) {
    Preferences::SetInt(kSpawnWeaponKey, weaponID);
}

int WeaponLevelControl::GetOneUseSpawnWeapon() {
    // Read before the reset, which would otherwise lose the choice. With 3 saved, the first call
    // gives 3 and the next gives 0, unless a new weapon is set in between.
    const int weaponID = SpawnWeaponID();
    SetSpawnWeaponID(0);
    return weaponID;
}

}  // namespace vmag
