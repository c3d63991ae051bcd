/*
 * Turns the calls that games make into database rows and lets the oldest rows go. The four public
 * methods each read the texts out of the call first, then open one transaction that spends the
 * client's shares, writes the rows and deletes what is past the bound. The shares of reports or
 * events, and of bytes, are spent before the first row is written, and a Refusal thrown inside the
 * transaction undoes counts and rows together. Analytics passes through ReadParameters,
 * StoreProperties and TrimEvents on its way.
 */
#include "backend/server/Reports.h"

#include "backend/server/Call.h"
#include "backend/server/Database.h"
#include "backend/server/RateLimiter.h"
#include "backend/server/Secrets.h"

#include <fmt/format.h>

namespace vmag::server {
namespace {

// Each name keeps a separate count for the same client. Error reports, feedback and push tokens
// all draw on the first, and those three and analytics all draw on the bytes.
constexpr const char* kReportsFromClient = "report from";
constexpr const char* kEventsFromClient = "events from";
constexpr const char* kBytesFromClient = "bytes from";
constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxTextLength = 16 * 1024;

constexpr std::int64_t kErrorsKept = 5'000;

// Adds up what a row's texts weigh, for the client's share of bytes. Numbers and times in the row
// are not counted.
std::int64_t Bytes(std::initializer_list<std::string_view> texts) {
    std::int64_t bytes = 0;
    for (const std::string_view text : texts) {
        bytes += static_cast<std::int64_t>(text.size());
    }
    return bytes;
}

// At most that many bytes of a UTF-8 text, ending where a character does.
std::string CutShort(std::string text, std::size_t bytes) {
    if (text.size() > bytes) {
        // `text[bytes]` is the first byte to be dropped. If it continues a character (its top bits
        // are 10), the cut would split that character, so the cut moves back to where the
        // character starts. "aé" is the bytes 61 C3 A9: a cut at 2 finds A9 and moves to 1, which
        // leaves "a".
        while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
            --bytes;
        }
        text.resize(bytes);
    }
    return text;
}

}  // namespace

void Reports::StoreAnalytics(const Call& call) {
    const std::string install = call.fields.RequiredText("install", kMaxNameLength);
    const std::string userId = call.fields.Text("userId");
    const Json& list = call.fields.List("events");
    // Checked before an event is read, so that an oversized batch costs no parsing.
    if (static_cast<std::int64_t>(list.size()) > m_limits.eventsPerBatch) {
        throw Refusal(413, "ERROR_REQUEST_TOO_LARGE",
                      fmt::format("A batch holds at most {} events.", m_limits.eventsPerBatch));
    }
    std::vector<Event> events;
    std::int64_t bytes = 0;
    for (const Json& entry : list) {
        const Fields event(entry);
        Event& read = events.emplace_back(Event{event.RequiredText("name", kMaxNameLength),
                                                ReadParameters(event).dump(), event.Text("id", kMaxNameLength)});
        // The install and the user are counted again for each event, because each event's row
        // stores them again. `read` points into the vector, so it must not be used after the next
        // emplace_back.
        bytes += Bytes({install, userId, read.name, read.parameters, read.id});
    }
    const Json& given = call.fields.Scalars("properties");
    std::vector<std::pair<std::string, std::string>> properties;
    for (const auto& property : given.items()) {
        if (property.key().size() > kMaxNameLength) {
            throw Refusal::Malformed(fmt::format("A property's name is longer than {} bytes.", kMaxNameLength));
        }
        properties.emplace_back(property.key(), Fields(given).Text(property.key().c_str()));
        bytes += Bytes({install, properties.back().first, properties.back().second});
    }
    // At once, so that a batch refused at any step, for its install or its properties too, counts nothing.
    m_database.Atomically([&] {
        // Every event counts, one sent again too, and before any is stored: a batch past the share is refused
        // without the work, and a replay costs its sender what a new batch would.
        m_limiter.Spend(kEventsFromClient, m_limits.eventsFromClient, call.client,
                        static_cast<std::int64_t>(events.size()));
        m_limiter.Spend(kBytesFromClient, m_limits.bytesFromClient, call.client, bytes);
        for (const Event& event : events) {
            // An empty id is stored as NULL, which SQLite never takes for a duplicate of another
            // NULL. Events sent without an id are thus all kept, and only a repeated id is
            // ignored.
            m_database.Run("INSERT OR IGNORE INTO events VALUES (NULL, ?, ?, ?, ?, ?, nullif(?, ''))",
                           {m_clock(), install, userId, event.name, event.parameters, event.id});
        }
        StoreProperties(call, install, properties);
        // Runs after the inserts, so that the new events are part of what the bounds are measured
        // against. The size includes events that were ignored as repeats.
        TrimEvents(static_cast<std::int64_t>(events.size()));
    });
}

// `room` is how many events this call may still delete, and both steps below draw on it. The extra
// allowance is given only if no batch has used it in the current second.
void Reports::TrimEvents(std::int64_t brought) {
    const std::int64_t now = m_clock();
    const std::int64_t beyond = now != m_trimmedBeyond ? kEventsTrimmedBeyond : 0;
    std::int64_t room = brought + beyond;
    // Each end of the ids found apart: min(id) and max(id) in one query would read every row.
    const auto pastTheCount = m_database.Run(
        "DELETE FROM events WHERE id <= min((SELECT max(id) FROM events) - ?, (SELECT min(id) FROM events) + ? - 1) "
        "RETURNING 1",
        {kEventsKept, room});
    room -= static_cast<std::int64_t>(pastTheCount.size());
    // One at a time, so that no more make way than need to.
    for (; room > 0 &&
           m_database.First("SELECT bytes FROM stored_bytes WHERE name = 'events'")->Int(0) > m_limits.eventBytesKept &&
           !m_database.Run("DELETE FROM events WHERE id = (SELECT min(id) FROM events) RETURNING 1").empty();
         --room) {
    }
    // What is left is less than the extra only if more was deleted than the batch brought, so only
    // then is this second's extra used up. When `beyond` is 0 this never holds, as `room` does not
    // fall below zero.
    if (room < beyond) m_trimmedBeyond = now;
}

// Works on its own copy of the parameters, so that cutting a text leaves the call's body as it
// was. Only strings are cut; other values pass unchanged.
Json Reports::ReadParameters(const Fields& event) const {
    Json parameters = event.Scalars("parameters");
    if (static_cast<std::int64_t>(parameters.size()) > m_limits.parametersPerEvent) {
        throw Refusal::Malformed(fmt::format("An event has at most {} parameters.", m_limits.parametersPerEvent));
    }
    for (auto& [name, value] : parameters.items()) {
        if (name.size() > kMaxNameLength) {
            throw Refusal::Malformed(fmt::format("A parameter's name is longer than {} bytes.", kMaxNameLength));
        }
        if (value.is_string()) {
            value = CutShort(value.get<std::string>(), static_cast<std::size_t>(m_limits.parameterBytes));
        }
    }
    return parameters;
}

void Reports::StoreProperties(const Call& call, const std::string& install,
                              const std::vector<std::pair<std::string, std::string>>& properties) {
    // Without properties the install is not stored, so it does not count against the client's
    // installs either.
    if (properties.empty()) {
        return;
    }
    // Read before the inserts, since afterwards every install would look known. An install with no
    // stored property is a new one and costs the client one of its installs.
    const std::int64_t known =
        m_database.First("SELECT count(*) FROM user_properties WHERE install = ?", {install})->Int(0);
    if (known == 0) {
        m_limiter.Spend("install from", m_limits.installsFromClient, call.client);
    }
    for (const auto& [name, value] : properties) {
        m_database.Run("INSERT OR REPLACE INTO user_properties VALUES (?, ?, ?)", {install, name, value});
    }
    // Names that are already stored are replaced and add nothing, so the sum is only an upper
    // bound, and the rows are counted again only when it passes the limit. With a limit of 10, 8
    // known and 3 sent make 11; if all 3 were known the count is still 8 and the batch stands. The
    // throw undoes the inserts above.
    const bool mayPass = known + static_cast<std::int64_t>(properties.size()) > m_limits.propertiesPerInstall;
    if (mayPass && m_database.First("SELECT count(*) FROM user_properties WHERE install = ?", {install})->Int(0) >
                       m_limits.propertiesPerInstall) {
        throw Refusal::Malformed(
            fmt::format("An install keeps at most {} user properties.", m_limits.propertiesPerInstall));
    }
}

void Reports::StoreError(const Call& call) {
    const Fields& fields = call.fields;
    const std::string userId = fields.Text("userId");
    const std::string type = fields.RequiredText("type");
    const std::string message = fields.Text("message", kMaxTextLength);
    m_database.Atomically([&] {
        m_limiter.Spend(kReportsFromClient, m_limits.reportsFromClient, call.client);
        m_limiter.Spend(kBytesFromClient, m_limits.bytesFromClient, call.client, Bytes({userId, type, message}));
        m_database.Run("INSERT INTO error_reports VALUES (NULL, ?, ?, ?, ?, ?)",
                       {m_clock(), userId, std::int64_t{fields.Flag("fatal")}, type, message});
        // Deletes by id, not by a count of rows: once id 5,003 is written, ids up to 3 go. While
        // the newest id is 5,000 or less, the bound is zero or below and nothing goes.
        m_database.Run("DELETE FROM error_reports WHERE id <= (SELECT max(id) FROM error_reports) - ?", {kErrorsKept});
    });
}

void Reports::StoreFeedback(const Call& call, const std::string& userId) {
    const Fields& fields = call.fields;
    const std::string comment = fields.Text("feedback", kMaxTextLength);
    const std::string language = fields.Text("languageCode");
    const std::string vendorId = fields.Text("vendorId");
    const std::string application = fields.Text("application");
    const std::string version = fields.Text("appVersion");
    m_database.Atomically([&] {
        m_limiter.Spend(kReportsFromClient, m_limits.reportsFromClient, call.client);
        m_limiter.Spend(kBytesFromClient, m_limits.bytesFromClient, call.client,
                        Bytes({comment, language, vendorId, application, version}));
        // An empty `userId` becomes NULL, so a player who is not signed in is not stored under an
        // empty name.
        m_database.Run("INSERT INTO feedback VALUES (NULL, ?, nullif(?, ''), ?, ?, ?, ?, ?, ?)",
                       {m_clock(), userId, fields.Int("sentiment"), comment, language, vendorId, application, version});
        m_database.Run("DELETE FROM feedback WHERE id <= (SELECT max(id) FROM feedback) - ?", {m_limits.feedbackKept});
    });
}

void Reports::StorePushToken(const Call& call) {
    const Fields& fields = call.fields;
    const std::string prefix = fields.RequiredText("prefix");
    const std::string vendorId = fields.RequiredText("vendor_id");
    const std::string token = fields.RequiredText("fcm_token");
    const std::string language = fields.Text("language");
    // The row keeps only a hash of the client, enough to find its other tokens again below. The
    // limiter is given the client itself.
    const std::string client = HashToken(call.client);
    m_database.Atomically([&] {
        m_limiter.Spend(kReportsFromClient, m_limits.reportsFromClient, call.client);
        m_limiter.Spend(kBytesFromClient, m_limits.bytesFromClient, call.client,
                        Bytes({prefix, vendorId, token, language}));
        // A device has one token, so a new one replaces its old one, and a client keeps only its newest.
        m_database.Run("INSERT OR REPLACE INTO push_tokens VALUES (?, ?, ?, ?, ?)",
                       {prefix, vendorId, token, language, client});
        // The rows with the highest rowids are kept. Replacing a token deletes its row and inserts
        // a new one, so a device that reports again counts as the newest. When a client's eleventh
        // device reports, the token it reported longest ago goes.
        m_database.Run(
            "DELETE FROM push_tokens WHERE client_hash = ? AND rowid NOT IN "
            "(SELECT rowid FROM push_tokens WHERE client_hash = ? ORDER BY rowid DESC LIMIT ?)",
            {client, client, kPushTokensPerClient});
    });
}

}  // namespace vmag::server
