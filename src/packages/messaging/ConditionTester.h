#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "packages/messaging/Condition.h"
#include "packages/messaging/RichInboxFetchOptions.h"
#include "packages/messaging/promotion/Placement.h"

namespace vmag {

// Tests conditions against the player and the device. What it learns of the device it keeps.
class ConditionTester {
public:
    explicit ConditionTester(const RichInboxFetchOptions& options) : m_options(options) {}

    // True when all pass. Times are seconds since start-up, and `timeStampLastShown` is that of any placement.
    // Posts are tested without a placement.
    bool CheckConditions(const std::vector<Condition>& conditions, const PlacementInstance* placementInstance,
                         int currentTime, int timeStampLastShown);
    int GetValue(Condition::Value value);
    // 0..99, always the same for one vendor id; 0 while there is none.
    int GetRandomPercentile();

    bool HasGameInstalled(const std::string& id);
    // These two take ids separated by commas.
    bool HasPlayedAnyGame(const std::string& ids);
    bool HasPlayedNoneGame(const std::string& ids) { return !HasPlayedAnyGame(ids); }
    // Makes the next condition ask the device again.
    void ResetCacheApps() { m_games.reset(); }

    // Asks the maker's native library, which no platform of this game has.
    static bool ZRK_isAppInstalled(const std::string& /*name*/) { return false; }

private:
    bool Passes(const Condition& condition, const PlacementInstance& placement, int now, int lastShownAnywhere);
    void CacheInstalledGames();
    bool IsAppInstalledInternal(const GameInfo& game) const;

    const RichInboxFetchOptions& m_options;
    std::optional<int> m_randomPercentile;
    std::optional<std::set<std::string>> m_games;
};

}  // namespace vmag
