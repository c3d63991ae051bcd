#include "backend/server/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "system/InPlace.h"
#include "system/Renames.h"

namespace vmag::server {
namespace {

constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = WAL;
-- The log reaches the disk before each checkpoint, not at each commit: a power cut may take back the latest commits,
-- what the system had not yet written, and leaves the rest whole. Waiting for the disk at each commit, with every call
-- behind it, cost a tenth of the requests a second and raised p99 up to four times on a busy machine.
PRAGMA synchronous = NORMAL;
PRAGMA foreign_keys = ON;
PRAGMA secure_delete = ON;
PRAGMA temp_store = MEMORY;
-- The log is folded into the file once it holds 32 pages, and cut back to 128 KB then, so that it stays small in a small
-- folder too: by SQLite's own bound of 1,000 pages, a 2 MB folder fills with the log first.
PRAGMA wal_autocheckpoint = 32;
PRAGMA journal_size_limit = 131072;
CREATE TABLE IF NOT EXISTS users (
    id TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, verified INTEGER NOT NULL, password_hash TEXT NOT NULL,
    created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
    token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users ON DELETE CASCADE, created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions (user_id);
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
-- The client that stored the token is hashed, as in attempts.
CREATE TABLE IF NOT EXISTS push_tokens (
    prefix TEXT NOT NULL, vendor_id TEXT NOT NULL, token TEXT NOT NULL, language TEXT NOT NULL,
    client_hash TEXT NOT NULL DEFAULT '', PRIMARY KEY (prefix, vendor_id));
CREATE TABLE IF NOT EXISTS events (
    id INTEGER PRIMARY KEY, received INTEGER NOT NULL, install TEXT NOT NULL, user_id TEXT NOT NULL,
    name TEXT NOT NULL, parameters TEXT NOT NULL, sender_id TEXT UNIQUE);
CREATE TABLE IF NOT EXISTS user_properties (
    install TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (install, name));
CREATE TABLE IF NOT EXISTS error_reports (
    id INTEGER PRIMARY KEY, received INTEGER NOT NULL, user_id TEXT NOT NULL, fatal INTEGER NOT NULL,
    type TEXT NOT NULL, message TEXT NOT NULL);
-- The bytes that the events take as stored, kept up to date as they come and go.
CREATE TABLE IF NOT EXISTS stored_bytes (name TEXT PRIMARY KEY, bytes INTEGER NOT NULL);
INSERT INTO stored_bytes SELECT 'events', (SELECT coalesce(sum(
        length(CAST(install AS BLOB)) + length(CAST(user_id AS BLOB)) + length(CAST(name AS BLOB)) +
        length(CAST(parameters AS BLOB)) + coalesce(length(CAST(sender_id AS BLOB)), 0)), 0) FROM events)
    WHERE NOT EXISTS (SELECT 1 FROM stored_bytes WHERE name = 'events');
CREATE TRIGGER IF NOT EXISTS events_stored AFTER INSERT ON events BEGIN
    UPDATE stored_bytes SET bytes = bytes + length(CAST(new.install AS BLOB)) + length(CAST(new.user_id AS BLOB)) +
        length(CAST(new.name AS BLOB)) + length(CAST(new.parameters AS BLOB)) +
        coalesce(length(CAST(new.sender_id AS BLOB)), 0) WHERE name = 'events';
END;
CREATE TRIGGER IF NOT EXISTS events_removed AFTER DELETE ON events BEGIN
    UPDATE stored_bytes SET bytes = bytes - length(CAST(old.install AS BLOB)) - length(CAST(old.user_id AS BLOB)) -
        length(CAST(old.name AS BLOB)) - length(CAST(old.parameters AS BLOB)) -
        coalesce(length(CAST(old.sender_id AS BLOB)), 0) WHERE name = 'events';
END;
)sql";

constexpr int kBusyTimeoutMs = 2000;

// What SQLite keeps beside the database, named by the file's name and these. A log or a journal holds changes that
// belong to the file; the index is made anew from the log.
constexpr const char* kLog = "-wal";
constexpr const char* kJournal = "-journal";
constexpr const char* kIndex = "-shm";

std::uintmax_t SizeOf(const std::string& file) {
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(file, missing);
    return missing ? 0 : size;
}

bool Exists(const std::string& path) {
    struct stat entry {};
    return lstat(path.c_str(), &entry) == 0;
}

// SQLite would create the file readable by everyone, and gives its journals the mode of the file. A link that leads
// to no file is refused, not followed: the database it named is elsewhere, as on a disk that is not mounted, and a new
// one at its end would begin with no accounts.
void CreatePrivately(const std::string& file) {
    int descriptor = open(file.c_str(), O_RDWR | O_CLOEXEC);
    // Never through a link, which O_EXCL refuses wherever it leads.
    if (descriptor < 0 && errno == ENOENT) descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0 && errno == EEXIST) {
        std::error_code unread;
        if (const std::filesystem::path target = std::filesystem::read_symlink(file, unread); !unread) {
            throw std::runtime_error(fmt::format(
                "{} is a link to {}, where there is no file. Mount the disk that holds the database or put the file "
                "back, or remove the link to begin a new database with no accounts",
                file, target.string()));
        }
        descriptor = open(file.c_str(), O_RDWR | O_CLOEXEC);  // made by another a moment ago
    }
    if (descriptor < 0) {
        throw std::runtime_error(fmt::format("cannot write the database {}: {}", file, std::strerror(errno)));
    }
    close(descriptor);
    // SQLite maps the index of its log into memory, which on a full btrfs disk killed the program as it wrote there,
    // unless that file is written in place. One that a run left stays as it is, since another may have it open.
    if (const int index = open((file + kIndex).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        index >= 0) {
        InPlace::NotCopiedOnWrite(index);
        close(index);
    }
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

Database::Database(const std::string& file, StartCheck check)
    : m_file(file), m_connection(nullptr, sqlite3_close), m_startCheck(check) {
    Open();
}

void Database::Open() {
    if (!m_file.empty()) {
        CreatePrivately(m_file);
    }
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(m_file.empty() ? ":memory:" : m_file.c_str(), &connection);
    m_connection.reset(connection);
    Check(status);
    // Until the file is known to be whole, closing it must not apply the log to it or remove the log.
    Check(sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr));
    Check(sqlite3_busy_timeout(connection, kBusyTimeoutMs));
    if (!m_file.empty()) Inspect(m_file);
    Check(sqlite3_exec(connection, kSchema, nullptr, nullptr, nullptr));
    // A database from before attempts were weighed counts each of its attempts once.
    if (First("SELECT count(*) FROM pragma_table_info('attempts') WHERE name = 'amount'")->Int(0) == 0) {
        Run("ALTER TABLE attempts ADD COLUMN amount INTEGER NOT NULL DEFAULT 1");
    }
    // A database from before push tokens were kept by client has them stored by nobody's.
    if (First("SELECT count(*) FROM pragma_table_info('push_tokens') WHERE name = 'client_hash'")->Int(0) == 0) {
        Run("ALTER TABLE push_tokens ADD COLUMN client_hash TEXT NOT NULL DEFAULT ''");
    }
    Run("CREATE INDEX IF NOT EXISTS push_tokens_by_client ON push_tokens (client_hash)");
    Check(sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr));
}

std::string Database::BeginAnew() {
    const std::lock_guard lock(m_mutex);
    if (!m_damaged) return "";
    m_statements.clear();
    // The log stays as it is, with the file.
    sqlite3_db_config(m_connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    m_connection.reset();
    std::string aside;
    try {
        aside = SetAside(m_file);
        Open();
    } catch (const std::runtime_error&) {
        // Calls go on in memory rather than reach a closed database.
        m_statements.clear();
        m_file.clear();
        Open();
        throw;
    }
    m_damaged = false;
    return aside;
}

void Database::Inspect(const std::string& file) {
    // SQLite would take an empty file for a new database, and remove the log beside it unread.
    if (const std::uintmax_t logSize = SizeOf(file + kLog); SizeOf(file) == 0 && logSize > 0) {
        throw DamagedDatabase(fmt::format("{} is empty, but its log holds {} bytes", file, logSize));
    }
    if (m_startCheck == StartCheck::Shape) return;  // what the schema's statements read next
    // The check reads, so it takes the log as SQLite recovers it, and writes nothing but the index.
    if (std::string verdict = First("PRAGMA quick_check(1)")->Text(0); verdict != "ok") {
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        throw DamagedDatabase(fmt::format("{} is damaged: {}", file, verdict));
    }
}

std::optional<std::string> Database::WholeCheck::Run() {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(m_file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection(opened, sqlite3_close);
    if (status != SQLITE_OK) return sqlite3_errmsg(opened);
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopped) return std::nullopt;
        m_reading = opened;
    }
    std::string verdict;
    const auto take = [](void* into, int, char** values, char**) {
        *static_cast<std::string*>(into) = values[0] ? values[0] : "";
        return 0;
    };
    const int checked = sqlite3_exec(opened, "PRAGMA quick_check(1)", take, &verdict, nullptr);
    const std::lock_guard lock(m_mutex);
    m_reading = nullptr;
    if (m_stopped) return std::nullopt;
    if (checked != SQLITE_OK) return sqlite3_errmsg(opened);
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    return verdict;
}

void Database::WholeCheck::Stop() {
    const std::lock_guard lock(m_mutex);
    m_stopped = true;
    // The check runs within one step of SQLite's machine, which a progress handler never sees end.
    if (m_reading) sqlite3_interrupt(m_reading);
}

std::string Database::SetAside(const std::string& file) {
    // The log and the journal go first: a new file must never meet an old log or journal, which SQLite would apply
    // to it. All take the same number, so that what belongs together is seen to.
    std::string suffix = ".damaged";
    for (int number = 2; Exists(file + suffix) || Exists(file + kLog + suffix) || Exists(file + kJournal + suffix);
         ++number) {
        suffix = fmt::format(".damaged{}", number);
    }
    for (const std::string& path : {file + kLog, file + kJournal, file}) {
        if (path != file && SizeOf(path) == 0) continue;
        const std::string aside = path + suffix;
        if (!Renames::WithoutReplacing(path.c_str(), aside.c_str()) && errno != ENOENT) {
            throw std::runtime_error(fmt::format("cannot set aside {}: {}", path, std::strerror(errno)));
        }
    }
    for (const char* side : {kLog, kJournal, kIndex}) {
        std::error_code ignored;
        std::filesystem::remove(file + side, ignored);
    }
    return file + suffix;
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

void Database::Check(int status) {
    if (status == SQLITE_OK || status == SQLITE_DONE) {
        return;
    }
    const char* message = sqlite3_errmsg(m_connection.get());
    const int kind = status & 0xff;
    if (kind == SQLITE_CORRUPT || kind == SQLITE_NOTADB) {
        m_damaged = true;
        const char* file = sqlite3_db_filename(m_connection.get(), "main");
        throw DamagedDatabase(fmt::format("{} is damaged: {}", file && *file ? file : "the database", message));
    }
    // What the system answered names the cause, where SQLite says only "disk I/O error".
    std::string text = std::string("database: ") + message;
    const int number = sqlite3_system_errno(m_connection.get());
    const bool ofTheDisk = kind == SQLITE_IOERR || kind == SQLITE_CANTOPEN || kind == SQLITE_FULL;
    if (ofTheDisk && number != 0) text += fmt::format(": {}", std::strerror(number));
    if (kind == SQLITE_FULL || (ofTheDisk && (number == ENOSPC || number == EDQUOT))) throw StorageFull(text);
    throw std::runtime_error(text);
}

}  // namespace vmag::server
