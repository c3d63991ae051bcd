#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vmag::server {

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

    // Opens or creates the file, readable by its owner only; an empty name gives a database in memory.
    explicit Database(const std::string& file);

    // Runs one statement with its `?` marks bound to the values.
    std::vector<Row> Run(const char* sql, Values values = {});
    std::optional<Row> First(const char* sql, Values values = {});

    // Runs the steps alone and as one change, which is undone if they throw. Calls may nest.
    void Atomically(const std::function<void()>& steps);

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    // Prepared once for the connection: preparing would take longer than most statements take to run.
    sqlite3_stmt* Prepared(const char* sql);
    void Check(int status) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection;
    std::unordered_map<std::string, Statement> m_statements;  // finalized before the connection closes
    std::recursive_mutex m_mutex;
};

}  // namespace vmag::server
