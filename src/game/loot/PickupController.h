#pragma once

#include <map>

#include "engine/scene/Component.h"
#include "game/loot/DropSet.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class P_Pattern;
class VMagWeaponHolder;
class W_WaveController;

// A pickup that a wave may drop by chance. Ranges run from the worst luck to the best.
struct PickupType {
    enum class PickupTypes { LevelUp, WeaponSwitch };

    PickupTypes Type = PickupTypes::LevelUp;
    Vec2 MinMaxChance{0};
    int MaxDrops = 1;
    int AmountDropped = 0;

    int ToDrop() const { return MaxDrops - AmountDropped; }
    bool CanDrop() const { return ToDrop() > 0; }
    float Chance(float luck) const { return Lerp(MinMaxChance.x, MinMaxChance.y, luck); }

    static void Describe(vmag::Type<PickupType>& type);
};

// The chances of one wave.
struct PickupChance {
    // The weapon level that the player should have by now.
    int PowerCheck = 0;
    Vec2 MinMaxSuperChance{0};
    std::vector<PickupType> Pickups;

    float SuperChance(float luck) const { return Lerp(MinMaxSuperChance.x, MinMaxSuperChance.y, luck); }

    static void Describe(Type<PickupChance>& type);
};

// Turns the level's drop set into a plan of which enemies carry which pickups, and offers checks that spend the plan
// at a kill. The shipped enemies do not ask: their drops come from the purse and the bad-luck protector.
class PickupController : public Component {
public:
    struct Carrier {
        Ref<P_Pattern> formation;
        // Among the formation's enemies that can drop something.
        int enemyIndex = 0;

        bool operator==(const Carrier&) const = default;
    };

    static inline Ref<PickupController> Instance;

    bool EnablePickups = false;

    // For the checks at a kill. The texts are tags of the player pool.
    bool EnablePowerupPickups = false;
    PoolTag<PlayerPooler> LevelUpPowerup;
    PoolTag<PlayerPooler> SuperPowerup;
    std::vector<PoolTag<PlayerPooler>> WeaponSwitchPowerups;
    std::vector<int> WeaponIDs;
    std::vector<PickupChance> PickupsPerWave;
    // A gun that lags behind the wave's power check makes level-ups likelier, most so at this difference.
    bool UsePityChance = false;
    int PityMaxLevelDiff = 0;
    Vec2 PityChanceIncreaseMinMax{0};
    int minChompChargeAmount = 1;
    int maxChompChargeAmount = 3;

    // The plan, for each entry of the drop set: counts by wave index, and the enemies that carry them.
    std::vector<std::map<int, int>> allDropsInWaves;
    std::vector<std::vector<Carrier>> allDrops;

    // Plans a second later, when the level's waves are settled.
    void SetUpDropSet(const DropSet& toUse);
    void SetupEnemyDrops();

    // Drops what the plan, or without one the wave's chances, have for this enemy; true when there was something.
    bool CheckForPowerupDrop(const Carrier& enemy, Vec3 position);
    // How many charge pieces this kill gives by the luck handler's plan.
    int CheckForCollectableDrop();

    static void Describe(Type<PickupController>& type);

private:
    void OnStart() override;
    void WaveChanged() { collectableDropAmount = m_killsSinceCollectable = 0; }

    std::optional<int> ChooseWave(const Drop& drop, const std::map<int, int>& counts) const;
    std::vector<Carrier> ChooseCarriers(const std::map<int, int>& counts) const;

    // These return a pool tag, empty for no drop.
    std::string DropsetCheck(const Carrier& enemy);
    std::string NormalDropCheck();
    std::string CheckAnyDrop(PickupChance& chances);
    std::string GetTagFromType(PickupType::PickupTypes kind) const;
    std::string RandomWeaponType() const;
    void UpdatePityChance(int powerCheck);

    Ref<W_WaveController> waveController;
    Ref<VMagWeaponHolder> weaponSystem;
    bool usingDropset = false;
    DropSet dropSet;
    float pityChance = 0;
    bool hasSpawnedSuper = false;
    int collectableDropAmount = 0;
    int m_killsSinceCollectable = 0;
};

}  // namespace vmag
