#pragma once

#include "game/common/SingletonDataAsset.h"

namespace vmag {

namespace Beamable {

struct WeaponStat {
    int ID = 0;
    int baseDamage = 0;
    std::string rof;
    int evo1 = 0;
    int evo2 = 0;
    float dmgFactor = 0;
    float dmgMulti = 0;
    int baseCost = 0;
    int evolveCost = 0;
    float evolveCostIncreasePerLevel = 0;

    static void Describe(Type<WeaponStat>& type);
};

// A record whose figures overwrite the weapon table's row of the same index.
class Weapon : public Asset {
public:
    WeaponStat weaponStat;

    static void Describe(Type<Weapon>& type);
};

}  // namespace Beamable

// The armory's weapon table, with the rules for each weapon's saved level, evolution and lock.
class WeaponLevelControl : public SingletonDataAsset<WeaponLevelControl> {
public:
    struct SubWeaponValues {
        float SubDamageFactor = 0;

        static void Describe(Type<SubWeaponValues>& type);
    };

    struct WeaponValues {
        std::string Name;
        std::string RateOfFire;
        // damage = BaseDamage + WeaponMultiplier x level ^ DamageIncreaseFactor + the bonuses of its evolutions
        int BaseDamage = 0;
        float DamageIncreaseFactor = 0;
        float WeaponMultiplier = 0;
        // In both lists the first entry is for evolution 1.
        std::vector<int> EvolutionBonusDamages;
        std::vector<SubWeaponValues> SubWeapons;
        int BaseCost = 0;
        int EvolveCost = 0;
        float EvolveCostIncreasePerLevel = 0;
        // How many stages must be completed.
        int UnlockAtStage = 0;
        // The preference keys, which SubscribeToWeapons works out.
        std::string nameLevel;
        std::string nameEvolution;
        std::string nameLocked;

        static void Describe(Type<WeaponValues>& type);
    };

    std::vector<Ref<Beamable::Weapon>> WeaponsArray;
    // A weapon's name with one of these is a preference key.
    std::string LevelIdentifier;
    std::string EvolveIdentifier;
    std::string UnlockIdentifier;
    // Levels for each evolution.
    int LevelLimit = 0;
    int EvolveLimit = 0;
    // price = CostCoefficient x level ^ CostExponent + CostVShift, rounded up to hundreds
    float CostExponent = 0;
    float CostCoefficient = 0;
    float CostVShift = 0;
    // By weapon id.
    std::vector<WeaponValues> Weapons;

    // Works out the keys and applies the records. The first use of a weapon does so too.
    void SubscribeToWeapons();
    bool IsBeamableWeaponsConnected() const { return !beamableWeapons.empty(); }

    int GetWeaponLevel(int weaponID) { return GetWeaponLevel(Values(weaponID).nameLevel); }
    int GetWeaponLevel(const std::string& weaponLevelTag) const { return ReadOrCreate(weaponLevelTag); }
    int GetWeaponEvolution(int weaponID) { return GetWeaponEvolution(Values(weaponID).nameEvolution); }
    int GetWeaponEvolution(const std::string& weaponEvolutionTag) const { return ReadOrCreate(weaponEvolutionTag); }
    bool IsWeaponLocked(int weaponID) { return ReadOrCreate(Values(weaponID).nameLocked) == 0; }
    int LevelCap(int weaponID) { return LevelLimit * (GetWeaponEvolution(weaponID) + 1); }
    bool IsWeaponAtMaxLevel(int weaponID) { return GetWeaponLevel(weaponID) >= LevelCap(weaponID); }
    bool IsWeaponAtMaxEvolution(int weaponID) { return GetWeaponEvolution(weaponID) >= EvolveLimit; }
    bool IsWeaponCompletelyMax(int weaponID);
    bool IsReadyToEvolve(int weaponID) { return IsWeaponAtMaxLevel(weaponID) && !IsWeaponAtMaxEvolution(weaponID); }

    // In coins and in gems.
    int GetWeaponLevelCost(int weaponID);
    int GetWeaponEvolutionCost(int weaponID);

    int GetWeaponDamage(int weaponID) { return DamageAt(weaponID, GetWeaponLevel(weaponID)); }
    int GetWeaponDamageNextLevel(int weaponID) { return DamageAt(weaponID, GetWeaponLevel(weaponID) + 1); }
    // What the next evolution adds.
    int GetWeaponDamageNextEvolution(int weaponID);
    int GetSubWeaponDamage(int weaponID, int evolution);
    const std::string& GetWeaponROF(int weaponID) { return Values(weaponID).RateOfFire; }

    int GetTotalWeaponLevels();
    int WeaponUnlockedAmount();
    bool MoreThanOneWeaponUnlocked() { return WeaponUnlockedAmount() > 1; }
    // Locked weapons count too.
    bool CanUpgradeAnyWeapon(int coins, int gems);

    // These four stop at 0 and test no cap.
    void UpdateWeaponLevel(int weaponID, int byAmount);
    void UpdateWeaponEvolution(int weaponID, int byAmount);
    void OverrideWeaponLevel(int weaponID, int toValue);
    void OverrideWeaponEvolution(int weaponID, int toValue);
    void UnlockWeapon(int weaponID);
    void LockWeapon(int weaponID);

    // The weapon that the next run starts with.
    int SpawnWeaponID() const;
    void SetSpawnWeaponID(int weaponID);
    bool IsSpawnWeapon(int weaponID) const { return weaponID == SpawnWeaponID(); }
    // Hands out the start weapon and goes back to the first.
    int GetOneUseSpawnWeapon();

    static void Describe(Type<WeaponLevelControl>& type);

private:
    static int ReadOrCreate(std::string_view key);
    const WeaponValues& Values(int weaponID);
    int DamageAt(int weaponID, int level);
    void Check(Problems& problems) const;

    std::vector<Ref<Beamable::Weapon>> beamableWeapons;
};

}  // namespace vmag
