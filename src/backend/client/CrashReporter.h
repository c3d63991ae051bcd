#pragma once

#include <exception>
#include <set>
#include <string>

#include "engine/core/Ref.h"

namespace vmag {

class Connection;

// Sends error reports to the back end: each different one once, and only so many in a run.
class CrashReporter : public Entity {
public:
    explicit CrashReporter(const Connection& connection) : m_connection(connection) {}

    // From now on, an exception that the engine catches at the edge of a callback is reported.
    void ReportUncaughtExceptionsAsFatal();
    void SetUserId(std::string id) { m_userId = std::move(id); }
    // The report carries the error's class name and its text.
    void RecordNonFatal(const std::exception& error) { Report(error, false); }

private:
    void Report(const std::exception& error, bool fatal);

    const Connection& m_connection;
    std::string m_userId;
    std::set<std::string> m_sent;
};

}  // namespace vmag
