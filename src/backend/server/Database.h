#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vmag::server {

// The database's file, or what SQLite keeps beside it, holds what SQLite cannot read, as a disk error or a stray write
// leaves it. What a killed run or a full disk leaves in the log is SQLite's to recover, and no damage.
class DamagedDatabase : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The disk of the database is full, so a change cannot be kept.
class StorageFull : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The back end's SQLite database, safe to share between threads. Failures throw std::runtime_error.
class Database {
public:
    using Value = std::variant<std::int64_t, std::string>;
    using Values = std::initializer_list<Value>;

    struct Row {
        std::vector<Value> columns;

        std::int64_t Int(std::size_t column) const { return std::get<std::int64_t>(columns.at(column)); }
        const std::string& Text(std::size_t column) const { return std::get<std::string>(columns.at(column)); }
    };

    // How much of the file a start reads for damage: the whole of it, or what opening it and reading the shape of its
    // tables take, which is the same for any size.
    enum class StartCheck { Whole, Shape };

    // Opens or creates the file, readable by its owner only; an empty name gives a database in memory. Throws
    // DamagedDatabase when the file does not pass SQLite's check, leaving it and its log as they were found, and
    // std::runtime_error when it cannot be opened or written, or is a link that leads to no file.
    explicit Database(const std::string& file, StartCheck check = StartCheck::Whole);

    // Reads the whole file, with what it takes from the log, on a connection of its own that writes neither, while
    // other connections go on reading and writing. A long check keeps the log from starting over, so it grows by what
    // is written meanwhile.
    class WholeCheck {
    public:
        explicit WholeCheck(std::string file) : m_file(std::move(file)) {}

        // Returns "ok" or what SQLite found damaged, and nothing when stopped.
        std::optional<std::string> Run();
        // Ends the check at once, from any thread, and any that begins after.
        void Stop();

    private:
        const std::string m_file;
        std::mutex m_mutex;
        sqlite3* m_reading = nullptr;  // while Run reads
        bool m_stopped = false;
    };

    // Moves the file out of the way as it is, and with it the log and the journal that SQLite keeps beside it when
    // they hold anything: to NAME.damaged, NAME-wal.damaged and so on, or with 2, 3 and on after "damaged", never over
    // anything. The index beside them is rebuilt from the log, and goes. Returns where the file went, and throws
    // std::runtime_error when it cannot be moved.
    static std::string SetAside(const std::string& file);

    // Runs one statement with its `?` marks bound to the values.
    std::vector<Row> Run(const char* sql, Values values = {});
    std::optional<Row> First(const char* sql, Values values = {});

    // Runs the steps alone and as one change, which is undone if they throw. Calls may nest.
    void Atomically(const std::function<void()>& steps);

    // After a call has thrown DamagedDatabase, sets the files aside, as SetAside does, and goes on with a new, empty
    // database in their place; in memory when that cannot be made, and then it throws std::runtime_error. Waits for
    // other threads' calls, and must not be called from within one. Returns where the file went, or "" when another
    // thread has begun anew since.
    std::string BeginAnew();

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    // Prepared once for the connection: preparing would take longer than most statements take to run.
    void Open();
    sqlite3_stmt* Prepared(const char* sql);
    void Check(int status);
    // Reads the whole file, with what it takes from the log, and writes neither.
    void Inspect(const std::string& file);

    std::string m_file;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection;
    std::unordered_map<std::string, Statement> m_statements;  // finalized before the connection closes
    StartCheck m_startCheck;
    std::recursive_mutex m_mutex;
    bool m_damaged = false;  // a call met damage
};

}  // namespace vmag::server
