/*
 * Gathers facts about the player and the device: remote settings, country, days played and
 * language. The fetch and the country lookup are routines that wait for the network and then fill
 * in members, while the day count lives in Preferences and is also sent to analytics.
 */
#include <fmt/chrono.h>

#include "backend/client/Backend.h"
#include "backend/client/Json.h"
#include "backend/client/Redact.h"
#include "engine/net/Http.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "packages/services/analytics/FirebaseAnalyticsManager.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {
namespace {

// Rises from each local day to the next.
int TodaysKey() {
    const std::tm today = fmt::localtime(std::time(nullptr));
    // tm_year counts from 1900 and tm_yday from 0, so 31 December 2024 gives 2024366 and 1 January
    // 2025 gives 2025001. The gap at new year does no harm, as keys are only compared for order.
    return (today.tm_year + 1900) * 1000 + today.tm_yday + 1;
}

// From {"country": {"iso_code": "PT"}}; empty for anything else.
std::string ReadCountryCode(const std::string& body) {
    // With exceptions turned off, malformed text yields a value without members, so the test below
    // fails and the result is empty.
    const Json lookup = Json::parse(body, nullptr, false);
    return lookup.contains("country") ? TextMembers(lookup["country"])["iso_code"] : "";
}

}  // namespace

Routine quillfortPlusSystem::StartFetch() {
    const Task<> fetch = Backend::Current().remoteConfig.Fetch();
    co_await fetch;
    FetchComplete();
}

void quillfortPlusSystem::FetchComplete() {
    RemoteConfig& config = Backend::Current().remoteConfig;
    switch (config.LastFetchStatus()) {
        case RemoteConfig::FetchStatus::Success:
            // The values are activated before the event is raised, so that listeners read the new
            // ones.
            config.Activate();
            m_remoteConfigInit = true;
            OnRemoteConfigFetch.Raise();
            Log::Info("[RemoteConfig] Fetch completed. Fetch time = {:%d / %m / %Y %I: %M:%S %p %z}",
                      fmt::localtime(config.LastFetchTime()));
            break;
        case RemoteConfig::FetchStatus::Failure: Log::Warning("error remote config fetch"); break;
        case RemoteConfig::FetchStatus::Pending: Log::Warning("error remote config fetch pending"); break;
    }
    // Set after a failure too, so that waiting code can go on; m_remoteConfigInit tells whether
    // the values arrived.
    m_remoteConfigCompleted = true;
}

std::string quillfortPlusSystem::GetRemoteConfigString(const std::string& key) {
    return Backend::Current().remoteConfig.Get(key).text;
}

Routine quillfortPlusSystem::GetCountryCodeCloud() {
    const Task<HttpResponse> lookup = Http::Get(Backend::Current().GeoIpUrl());
    co_await lookup;
    const HttpResponse& response = lookup.Result();
    m_countryCode = response.Ok() ? ReadCountryCode(response.body) : "";
    if (m_countryCode.empty()) {
        Log::Warning("Error getting country code: {:.200}", Redact(response.Ok() ? response.body : response.error));
    } else {
        // Only a country that was found is stored, so a failed lookup is tried again at the next
        // start.
        Preferences::SetString(COUNTRYKEY, m_countryCode);
    }
}

void quillfortPlusSystem::CheckForNewDay() {
    const int today = TodaysKey();
    // A day counts once however often the game starts, and a clock set back adds nothing. Days
    // missed do not reset the count: from 2025001 to 2025005 it rises by one.
    if (Preferences::GetInt(LASTPLAYEDDAYSTRING) < today) {
        Preferences::SetInt(LASTPLAYEDDAYSTRING, today);
        Preferences::SetInt(ROLLINGPLAYEDDAYSTRING, GetRollingPlayedDay() + 1);
    }
    FirebaseAnalyticsManager::Instance()->SetUserProperty(ROLLINGPLAYEDDAYSTRING,
                                                          std::to_string(GetRollingPlayedDay()));
}

int quillfortPlusSystem::GetRollingPlayedDay() const {
    return Preferences::GetCount(ROLLINGPLAYEDDAYSTRING);
}

std::string quillfortPlusSystem::GetSystemLanguage() {
    const SystemLocale& locale = Application::Locale();
    // Only Chinese is split by script; without either script it stays "zh", like any other bare
    // language code.
    if (locale.language == "zh" && locale.script == "Hant") return "zh_tw";
    if (locale.language == "zh" && locale.script == "Hans") return "zh_cn";
    return locale.language;
}

}  // namespace vmag
