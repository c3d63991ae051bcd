#include "backend/server/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vmag::server {
namespace {

constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
PRAGMA foreign_keys = ON;
PRAGMA secure_delete = ON;
PRAGMA temp_store = MEMORY;
CREATE TABLE IF NOT EXISTS users (
    id TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, verified INTEGER NOT NULL, password_hash TEXT NOT NULL,
    created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
    token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users ON DELETE CASCADE, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS custom_tokens (
    token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users ON DELETE CASCADE, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS links (
    email TEXT NOT NULL, kind INTEGER NOT NULL, token_hash TEXT NOT NULL, code_hash TEXT NOT NULL,
    exchanged_hash TEXT NOT NULL, wrong_codes INTEGER NOT NULL, expires INTEGER NOT NULL, PRIMARY KEY (email, kind));
CREATE TABLE IF NOT EXISTS attempts (
    subject_hash TEXT NOT NULL, expires INTEGER NOT NULL, amount INTEGER NOT NULL DEFAULT 1);
CREATE INDEX IF NOT EXISTS attempts_by_subject ON attempts (subject_hash);
CREATE INDEX IF NOT EXISTS attempts_by_expiry ON attempts (expires);
-- Hashed, as attempts are, so that the table keeps no address or client in the clear.
CREATE TABLE IF NOT EXISTS owner_clients (
    address_hash TEXT NOT NULL, client_hash TEXT NOT NULL, expires INTEGER NOT NULL,
    PRIMARY KEY (address_hash, client_hash));
CREATE INDEX IF NOT EXISTS owner_clients_by_expiry ON owner_clients (expires);
CREATE TABLE IF NOT EXISTS feedback (
    id INTEGER PRIMARY KEY, received INTEGER NOT NULL, user_id TEXT REFERENCES users ON DELETE CASCADE,
    sentiment INTEGER NOT NULL, comment TEXT NOT NULL, language TEXT NOT NULL, vendor_id TEXT NOT NULL,
    application TEXT NOT NULL, app_version TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS push_tokens (
    prefix TEXT NOT NULL, vendor_id TEXT NOT NULL, token TEXT NOT NULL, language TEXT NOT NULL,
    PRIMARY KEY (prefix, vendor_id));
CREATE TABLE IF NOT EXISTS events (
    id INTEGER PRIMARY KEY, received INTEGER NOT NULL, install TEXT NOT NULL, user_id TEXT NOT NULL,
    name TEXT NOT NULL, parameters TEXT NOT NULL, sender_id TEXT UNIQUE);
CREATE TABLE IF NOT EXISTS user_properties (
    install TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (install, name));
CREATE TABLE IF NOT EXISTS error_reports (
    id INTEGER PRIMARY KEY, received INTEGER NOT NULL, user_id TEXT NOT NULL, fatal INTEGER NOT NULL,
    type TEXT NOT NULL, message TEXT NOT NULL);
)sql";

constexpr int kBusyTimeoutMs = 2000;

// The log's format, which SQLite documents: a header, then frames of a header and a page each. Numbers are big-endian.
constexpr std::uintmax_t kLogHeaderBytes = 32;
constexpr std::uintmax_t kFrameHeaderBytes = 24;
constexpr std::size_t kLogMagic = 0, kSalts = 16;    // in the log's header
constexpr std::size_t kCommit = 4, kFrameSalts = 8;  // in a frame's header; a commit gives the database's new size
constexpr std::uint32_t kLogMagics[] = {0x377f0682, 0x377f0683};
// Each round of the log raises its first salt by one, so frames that an earlier, longer round left behind carry a
// slightly smaller one.
constexpr std::uint32_t kEarlierRounds = 1 << 16;

std::uintmax_t SizeOf(const std::string& file) {
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(file, missing);
    return missing ? 0 : size;
}

std::uint32_t BigEndian(const char* bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

// Why the log holds what SQLite will pass over past the `used` frames that it took, other than the rest of a write
// that was cut off (frames of this round, with no commit) or what an earlier round left behind. Empty when it does
// not.
std::string LostInLog(const std::string& log, std::int64_t used, std::int64_t pageSize) {
    std::ifstream file(log, std::ios::binary);
    const std::uintmax_t size = SizeOf(log);
    char header[kLogHeaderBytes];
    if (!file.read(header, sizeof header)) return "its header is cut short";
    const std::uintmax_t frameBytes = pageSize + kFrameHeaderBytes;
    const std::uintmax_t start = kLogHeaderBytes + used * frameBytes;
    if (size < start || (size - start) % frameBytes != 0) return "a change in it is cut short";
    const bool readable =
        std::find(std::begin(kLogMagics), std::end(kLogMagics), BigEndian(header + kLogMagic)) != std::end(kLogMagics);
    if (size > start && !readable) return "its header is unreadable";
    for (std::uintmax_t frame = start; frame < size; frame += frameBytes) {
        char frameHeader[kFrameHeaderBytes];
        if (!file.seekg(static_cast<std::streamoff>(frame)) || !file.read(frameHeader, sizeof frameHeader)) {
            return "it cannot be read";
        }
        const bool thisRound = std::equal(header + kSalts, header + kSalts + 8, frameHeader + kFrameSalts);
        if (thisRound && BigEndian(frameHeader + kCommit) != 0) return "a change in it is unreadable";
        const std::uint32_t roundsAgo = BigEndian(header + kSalts) - BigEndian(frameHeader + kFrameSalts);
        if (!thisRound && (roundsAgo == 0 || roundsAgo >= kEarlierRounds)) return "part of it is unreadable";
    }
    return "";
}

// SQLite would create the file readable by everyone, and gives its journals the mode of the file.
void CreatePrivately(const std::string& file) {
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        throw std::runtime_error("cannot write the database " + file);
    }
    close(descriptor);
}

int Bind(sqlite3_stmt* statement, int position, const Database::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return sqlite3_bind_text64(statement, position, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return sqlite3_bind_int64(statement, position, std::get<std::int64_t>(value));
}

Database::Row ReadRow(sqlite3_stmt* statement) {
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
            row.columns.emplace_back(std::int64_t{sqlite3_column_int64(statement, column)});
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            row.columns.emplace_back(std::string(text ? text : ""));
        }
    }
    return row;
}

}  // namespace

Database::Database(const std::string& file) : m_connection(nullptr, sqlite3_close) {
    if (!file.empty()) {
        CreatePrivately(file);
    }
    // A clean close removes the log, so one that is there was left by a run that ended otherwise.
    const std::uintmax_t logSize = file.empty() ? 0 : SizeOf(file + "-wal");
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &connection);
    m_connection.reset(connection);
    Check(status);
    // Until the files are known to be whole, closing them must not apply or remove the log.
    Check(sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr));
    Check(sqlite3_busy_timeout(connection, kBusyTimeoutMs));
    if (logSize > 0) Inspect(file, logSize);
    Check(sqlite3_exec(connection, kSchema, nullptr, nullptr, nullptr));
    // A database from before attempts were weighed counts each of its attempts once.
    if (First("SELECT count(*) FROM pragma_table_info('attempts') WHERE name = 'amount'")->Int(0) == 0) {
        Run("ALTER TABLE attempts ADD COLUMN amount INTEGER NOT NULL DEFAULT 1");
    }
    Check(sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr));
}

void Database::Inspect(const std::string& file, std::uintmax_t logSize) {
    // SQLite would remove the log of an empty file unread.
    if (SizeOf(file) == 0) {
        throw DamagedDatabase(fmt::format("{} is empty, but its log holds {} bytes", file, logSize));
    }
    // SQLite applies what it can use of the log to the file, and counts the frames that it used.
    const std::int64_t used = std::max<std::int64_t>(0, First("PRAGMA wal_checkpoint(PASSIVE)")->Int(1));
    const std::string log = file + "-wal";
    if (const std::string lost = LostInLog(log, used, First("PRAGMA page_size")->Int(0)); !lost.empty()) {
        throw DamagedDatabase(fmt::format("{} is damaged: {}", log, lost));
    }
    if (std::string verdict = First("PRAGMA quick_check(1)")->Text(0); verdict != "ok") {
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        throw DamagedDatabase(fmt::format("{} is damaged: {}", file, verdict));
    }
}

std::vector<Database::Row> Database::Run(const char* sql, Values values) {
    const std::lock_guard lock(m_mutex);
    sqlite3_stmt* prepared = Prepared(sql);
    // Ready for its next use however this one ends.
    const auto reset = [](sqlite3_stmt* statement) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    };
    const std::unique_ptr<sqlite3_stmt, decltype(reset)> inUse(prepared, reset);

    int position = 0;
    for (const Value& value : values) {
        Check(Bind(prepared, ++position, value));
    }
    std::vector<Row> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW) {
        rows.push_back(ReadRow(prepared));
    }
    Check(status);
    return rows;
}

std::optional<Database::Row> Database::First(const char* sql, Values values) {
    std::vector<Row> rows = Run(sql, values);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

void Database::Atomically(const std::function<void()>& steps) {
    const std::lock_guard lock(m_mutex);
    Run("SAVEPOINT change");
    try {
        steps();
        Run("RELEASE change");
    } catch (...) {
        sqlite3_exec(m_connection.get(), "ROLLBACK TO change; RELEASE change", nullptr, nullptr, nullptr);
        throw;
    }
}

sqlite3_stmt* Database::Prepared(const char* sql) {
    auto& statement = m_statements.try_emplace(sql, nullptr, sqlite3_finalize).first->second;
    if (!statement) {
        sqlite3_stmt* prepared = nullptr;
        Check(sqlite3_prepare_v3(m_connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr));
        statement.reset(prepared);
    }
    return statement.get();
}

void Database::Check(int status) const {
    if (status == SQLITE_OK || status == SQLITE_DONE) {
        return;
    }
    const char* message = sqlite3_errmsg(m_connection.get());
    const int kind = status & 0xff;
    if (kind == SQLITE_CORRUPT || kind == SQLITE_NOTADB) {
        const char* file = sqlite3_db_filename(m_connection.get(), "main");
        throw DamagedDatabase(fmt::format("{} is damaged: {}", file && *file ? file : "the database", message));
    }
    throw std::runtime_error(std::string("database: ") + message);
}

}  // namespace vmag::server
