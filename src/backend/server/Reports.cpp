#include "backend/server/Reports.h"

#include "backend/server/Call.h"
#include "backend/server/Database.h"
#include "backend/server/RateLimiter.h"

#include <fmt/format.h>

namespace vmag::server {
namespace {

constexpr const char* kReportsFromClient = "report from";
constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxTextLength = 16 * 1024;

constexpr std::int64_t kErrorsKept = 5'000;

}  // namespace

void Reports::StoreAnalytics(const Call& call) {
    const std::string install = call.fields.RequiredText("install", kMaxNameLength);
    const std::string userId = call.fields.Text("userId");
    m_database.Atomically([&] {
        std::int64_t stored = 0;
        for (const Json& entry : call.fields.List("events")) {
            const Fields event(entry);
            stored += static_cast<std::int64_t>(
                m_database
                    .Run("INSERT OR IGNORE INTO events VALUES (NULL, ?, ?, ?, ?, ?, nullif(?, '')) RETURNING id",
                         {m_clock(), install, userId, event.RequiredText("name", kMaxNameLength),
                          event.Scalars("parameters").dump(), event.Text("id", kMaxNameLength)})
                    .size());
        }
        // Only what is new counts, so that a batch sent again after a lost answer costs nothing.
        m_limiter.Spend("events from", m_limits.eventsFromClient, call.client, stored);
        StoreProperties(call, install);
        m_database.Run("DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - ?", {kEventsKept});
    });
}

void Reports::StoreProperties(const Call& call, const std::string& install) {
    const Json& properties = call.fields.Scalars("properties");
    if (properties.empty()) {
        return;
    }
    const std::int64_t known =
        m_database.First("SELECT count(*) FROM user_properties WHERE install = ?", {install})->Int(0);
    if (known == 0) {
        m_limiter.Spend("install from", m_limits.installsFromClient, call.client);
    }
    for (const auto& property : properties.items()) {
        m_database.Run("INSERT OR REPLACE INTO user_properties VALUES (?, ?, ?)",
                       {install, property.key(), Fields(properties).Text(property.key().c_str())});
    }
    const bool mayPass = known + static_cast<std::int64_t>(properties.size()) > m_limits.propertiesPerInstall;
    if (mayPass && m_database.First("SELECT count(*) FROM user_properties WHERE install = ?", {install})->Int(0) >
                       m_limits.propertiesPerInstall) {
        throw Refusal::Malformed(
            fmt::format("An install keeps at most {} user properties.", m_limits.propertiesPerInstall));
    }
}

void Reports::StoreError(const Call& call) {
    const Fields& fields = call.fields;
    m_database.Atomically([&] {
        m_limiter.Spend(kReportsFromClient, m_limits.reportsFromClient, call.client);
        m_database.Run("INSERT INTO error_reports VALUES (NULL, ?, ?, ?, ?, ?)",
                       {m_clock(), fields.Text("userId"), std::int64_t{fields.Flag("fatal")},
                        fields.RequiredText("type"), fields.Text("message", kMaxTextLength)});
        m_database.Run("DELETE FROM error_reports WHERE id <= (SELECT max(id) FROM error_reports) - ?", {kErrorsKept});
    });
}

void Reports::StoreFeedback(const Call& call, const std::string& userId) {
    const Fields& fields = call.fields;
    m_database.Atomically([&] {
        m_limiter.Spend(kReportsFromClient, m_limits.reportsFromClient, call.client);
        m_database.Run("INSERT INTO feedback VALUES (NULL, ?, nullif(?, ''), ?, ?, ?, ?, ?, ?)",
                       {m_clock(), userId, fields.Int("sentiment"), fields.Text("feedback", kMaxTextLength),
                        fields.Text("languageCode"), fields.Text("vendorId"), fields.Text("application"),
                        fields.Text("appVersion")});
    });
}

void Reports::StorePushToken(const Call& call) {
    const Fields& fields = call.fields;
    m_database.Atomically([&] {
        m_limiter.Spend(kReportsFromClient, m_limits.reportsFromClient, call.client);
        m_database.Run("INSERT OR REPLACE INTO push_tokens VALUES (?, ?, ?, ?)",
                       {fields.RequiredText("prefix"), fields.RequiredText("vendor_id"),
                        fields.RequiredText("fcm_token"), fields.Text("language")});
    });
}

}  // namespace vmag::server
