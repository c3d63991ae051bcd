/*
 * Decides whether a list of conditions holds, from times, show stamps and facts about the device.
 * CheckConditions hands each condition to Passes, which compares times itself, gets other numbers
 * through GetValue and looks games up in the set of installed ones. The percentile and that set
 * are worked out on first need and then kept, so later changes to the options do not alter them by
 * themselves.
 */
#include "packages/messaging/ConditionTester.h"

#include "backend/client/Backend.h"
#include "backend/client/Cipher.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "packages/messaging/WireFormats.h"

namespace vmag {
namespace {

std::vector<GameInfo> KnownGames() {
    try {
        return WireFormats::ReadGames(RichInboxPost::gamesJson).value_or(std::vector<GameInfo>());
    } catch (const std::exception& error) {
        Log::Warning("[ZRK+] Failed to parse the games list: {}", error.what());
        return {};
    }
}

}  // namespace

// An empty list passes. Without a placement, a default-made one supplies the stamps, so Passes
// needs no null check.
bool ConditionTester::CheckConditions(const std::vector<Condition>& conditions,
                                      const PlacementInstance* placementInstance, int currentTime,
                                      int timeStampLastShown) {
    const PlacementInstance neverTriggered;
    const PlacementInstance& placement = placementInstance ? *placementInstance : neverTriggered;
    return std::ranges::all_of(conditions, [&](const Condition& condition) {
        return Passes(condition, placement, currentTime, timeStampLastShown);
    });
}

bool ConditionTester::Passes(const Condition& condition, const PlacementInstance& placement, int now,
                             int lastShownAnywhere) {
    const std::optional<int> low = condition.constant_int;
    const std::optional<int> high = condition.constant1_int;
    const bool aboutGames = condition.value == Condition::Value::game;
    switch (condition.type) {
        using enum Condition::Type;
        case cooldown: {
            const bool isGlobal = condition.cooldown_type == Condition::CooldownType::global;
            const int stamp = isGlobal ? lastShownAnywhere : placement.timeStampLastShown;
            // A stamp of 0 counts as never shown and passes even without a threshold. With a
            // threshold of 60 and a stamp of 100, a time of 160 still fails and 161 passes.
            return stamp == 0 || (low && now - stamp > *low);
        }
        case cooldown_boot: return low && now > *low;
        case cooldown_first_trigger: return low && now - placement.timeStampFirstTriggered > *low;
        case compare_greater_equal: return low && GetValue(condition.value) >= *low;
        case compare_range: {
            const int value = GetValue(condition.value);
            // With bounds 10 and 20, the values 10 and 19 pass and 20 fails, so neighbouring
            // ranges can share a bound without overlapping.
            return low && high && *low <= value && value < *high;
        }
        case compare_any: return aboutGames && HasPlayedAnyGame(condition.constant_string);
        case compare_none: return aboutGames && HasPlayedNoneGame(condition.constant_string);
        default: return false;
    }
}

int ConditionTester::GetValue(Condition::Value value) {
    if (value == Condition::Value::played_day) return m_options.GetPlayedDay();
    if (value == Condition::Value::random_percentile) return GetRandomPercentile();
    return 0;
}

int ConditionTester::GetRandomPercentile() {
    if (m_randomPercentile) return *m_randomPercentile;
    const std::string vendorId = m_options.GetVendorId();
    // This 0 is not remembered, so an id that turns up later still gets its own percentile.
    if (vendorId.empty()) return 0;

    const std::string digest = Cipher::Sha256(vendorId);
    uint32_t littleEndian = 0;
    // Reads the first four bytes with the lowest first: 01 02 00 00 becomes 513, which gives 13.
    // The cast keeps a byte from 0x80 up from turning negative and setting all the higher bits.
    for (int i = 3; i >= 0; --i) littleEndian = littleEndian << 8 | static_cast<uint8_t>(digest[i]);
    m_randomPercentile = static_cast<int>(littleEndian % 100);
    return *m_randomPercentile;
}

bool ConditionTester::HasGameInstalled(const std::string& id) {
    CacheInstalledGames();
    return m_games->contains(id);
}

bool ConditionTester::HasPlayedAnyGame(const std::string& ids) {
    return std::ranges::any_of(Split(ids, ','), [this](const std::string& id) { return HasGameInstalled(id); });
}

void ConditionTester::CacheInstalledGames() {
    if (m_games) return;
    // Set before the search, so that finding no game, or a list that fails to parse, is remembered
    // too until ResetCacheApps.
    m_games.emplace();
    for (const GameInfo& game : KnownGames()) {
        const bool installed = IsAppInstalledInternal(game);
        Log::Info("[ZRK+] Game {} installed: {}", game.id, installed);
        if (installed) m_games->insert(game.id);
    }
}

bool ConditionTester::IsAppInstalledInternal(const GameInfo& game) const {
    return m_options.Platform == PostPlatform::Android && Backend::Current().plugin.isAppInstalled(game.android);
}

}  // namespace vmag
