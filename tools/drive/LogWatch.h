#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace vmag {

// Keeps the log for scripts to read, and notices errors that no script allowed.
class LogWatch {
public:
    LogWatch();

    void Allow(std::string text);
    // Throws a DriveError with the first unexpected error since the last call, if there was one.
    void ThrowOnError();
    // The log so far; of a very long run, the latest megabytes.
    std::string Text() const;

private:
    void Hear(LogLevel level, std::string_view line);

    mutable std::mutex m_mutex;
    std::string m_text;
    std::vector<std::string> m_allowed;
    std::vector<std::string> m_unexpected;
    LogListener m_listener;
};

}  // namespace vmag
