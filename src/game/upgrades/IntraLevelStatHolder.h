#pragma once

#include "engine/scene/Component.h"
#include "game/upgrades/IntraLevelStat.h"

namespace vmag {

// The run's stats. Each operation returns the stat it found, or null.
class IntraLevelStatHolder : public Component {
public:
    static inline Ref<IntraLevelStatHolder> Instance;
    // Stats have changed. Only levelling raises it here; whoever changes bonuses raises it once when done.
    static inline Event<> OnLevelAction;

    std::vector<IntraLevelStat> intraLevelStats;

    // By name, then by combined name.
    IntraLevelStat* GetStat(std::string_view statName);
    IntraLevelStat* GetStat(int statID);
    // 0 for a stat that is not there.
    float ValueOf(std::string_view statName);

    // A combined name levels all the stats that share it, and returns the last.
    IntraLevelStat* LevelStat(std::string_view statName);
    IntraLevelStat* LevelStat(int statID);

    // These do not look at combined names.
    IntraLevelStat* UpdateStatBonus(std::string_view statName, float bonus);
    IntraLevelStat* UpdateStatBonus(int statID, float bonus);
    IntraLevelStat* UpdateBaseValueEffect(std::string_view statName, float amount);
    IntraLevelStat* UpdateBaseValueEffect(int statID, float amount);
    void ResetStatBonuses();

    static void Describe(Type<IntraLevelStatHolder>& type);

private:
    void OnWake() override { Instance = this; }
    int IndexOfName(std::string_view statName) const;
};

// Lists the stats for whoever writes cards.
class IntraStatNameHolder : public Asset {
public:
    // None when the scene has no stats.
    static std::optional<std::vector<std::string>> StatNames();
};

}  // namespace vmag
