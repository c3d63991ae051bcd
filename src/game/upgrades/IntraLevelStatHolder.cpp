/*
 * Keeps the run's stats in one list and finds them by name, combined name or index. Most of the
 * by-name versions turn the name into an index and hand over to the index versions, where a miss
 * ends in null. Levelling raises OnLevelAction, while bonus and effector changes stay silent until
 * their caller raises it. The pointers handed out lead into the list itself, so they hold only as
 * long as it is not resized.
 */
#include "game/upgrades/IntraLevelStatHolder.h"

namespace vmag {

REGISTER_TYPE(IntraLevelStatHolder);
REGISTER_TYPE(IntraStatNameHolder);

void IntraLevelStatHolder::Describe(Type<IntraLevelStatHolder>& type) {
    type.Field("intraLevelStats", &IntraLevelStatHolder::intraLevelStats);
    type.Operation("ValueOf", &IntraLevelStatHolder::ValueOf);
    // The cast picks the overload that takes a name.
    type.Operation("LevelStat", static_cast<IntraLevelStat* (IntraLevelStatHolder::*)(std::string_view)>(
                                    &IntraLevelStatHolder::LevelStat));
    type.Operation("UpdateStatBonus", static_cast<IntraLevelStat* (IntraLevelStatHolder::*)(std::string_view, float)>(
                                          &IntraLevelStatHolder::UpdateStatBonus));
    type.Operation("UpdateBaseValueEffect",
                   static_cast<IntraLevelStat* (IntraLevelStatHolder::*)(std::string_view, float)>(
                       &IntraLevelStatHolder::UpdateBaseValueEffect));
    type.Operation("ResetStatBonuses", &IntraLevelStatHolder::ResetStatBonuses);
}

// Gives -1 when no stat has the name, and the first match when several do. Combined names are not
// considered.
int IntraLevelStatHolder::IndexOfName(std::string_view statName) const {
    const auto stat = std::ranges::find(intraLevelStats, statName, &IntraLevelStat::name);
    return stat == intraLevelStats.end() ? -1 : static_cast<int>(stat - intraLevelStats.begin());
}

IntraLevelStat* IntraLevelStatHolder::GetStat(std::string_view statName) {
    // A stat's own name goes before a combined one. Where several stats share a combined name, the
    // first in the list answers for them.
    if (IntraLevelStat* named = GetStat(IndexOfName(statName))) return named;
    for (IntraLevelStat& stat : intraLevelStats) {
        if (stat.IsCombinedAs(statName)) return &stat;
    }
    return nullptr;
}

IntraLevelStat* IntraLevelStatHolder::GetStat(int statID) {
    // Also catches the -1 that IndexOfName gives for an unknown name.
    return HasIndex(intraLevelStats, statID) ? &intraLevelStats[statID] : nullptr;
}

float IntraLevelStatHolder::ValueOf(std::string_view statName) {
    const IntraLevelStat* stat = GetStat(statName);
    return stat ? stat->CurrentValue() : 0;
}

IntraLevelStat* IntraLevelStatHolder::LevelStat(std::string_view statName) {
    // A stat with exactly this name levels alone, even if others carry the same word as their
    // combined name.
    if (IntraLevelStat* named = LevelStat(IndexOfName(statName))) return named;
    IntraLevelStat* last = nullptr;
    for (int i = 0; i < Count(intraLevelStats); ++i) {
        // Each stat levelled here raises OnLevelAction by itself. With three sharing the name,
        // listeners run three times, and the first two times part of the group is still at its old
        // level.
        if (intraLevelStats[i].IsCombinedAs(statName)) last = LevelStat(i);
    }
    return last;
}

IntraLevelStat* IntraLevelStatHolder::LevelStat(int statID) {
    IntraLevelStat* stat = GetStat(statID);
    if (!stat) return nullptr;
    stat->LevelUp();
    // Raised after the change, so that listeners read the new value.
    OnLevelAction.Raise();
    return stat;
}

IntraLevelStat* IntraLevelStatHolder::UpdateStatBonus(std::string_view statName, float bonus) {
    return UpdateStatBonus(IndexOfName(statName), bonus);
}

IntraLevelStat* IntraLevelStatHolder::UpdateStatBonus(int statID, float bonus) {
    IntraLevelStat* stat = GetStat(statID);
    if (stat) stat->UpdateBonus(bonus);
    return stat;
}

IntraLevelStat* IntraLevelStatHolder::UpdateBaseValueEffect(std::string_view statName, float amount) {
    return UpdateBaseValueEffect(IndexOfName(statName), amount);
}

IntraLevelStat* IntraLevelStatHolder::UpdateBaseValueEffect(int statID, float amount) {
    IntraLevelStat* stat = GetStat(statID);
    if (stat) stat->UpdateBaseValueEffector(amount);
    return stat;
}

void IntraLevelStatHolder::ResetStatBonuses() {
    // currentLevel stays, so the next LevelUp counts on from it: after two levels at 0.1 each, a
    // reset gives 0 and the next level 0.3.
    for (IntraLevelStat& stat : intraLevelStats) stat.bonusWorkingValue = stat.baseValueEffector = 0;
}

std::optional<std::vector<std::string>> IntraStatNameHolder::StatNames() {
    // Searches the scene because Instance stays empty until a holder has woken.
    const Ref<IntraLevelStatHolder> holder = Find<IntraLevelStatHolder>();
    if (!holder) return std::nullopt;
    std::vector<std::string> names;
    for (const IntraLevelStat& stat : holder->intraLevelStats) names.push_back(stat.name);
    return names;
}

}  // namespace vmag
