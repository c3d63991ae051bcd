#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

namespace vmag {

enum class LogLevel { Info, Warning, Error };

// Hears every line logged during its life, on the thread that logs it. It must not log itself.
class LogListener {
public:
    using Handler = std::function<void(LogLevel, std::string_view)>;

    explicit LogListener(Handler handler);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    Handler m_handler;
};

// Safe to use from any thread.
namespace Log {

void Write(LogLevel level, std::string_view line);
// Lines below this level stay off standard error. At first that is Warning.
void SetConsoleLevel(LogLevel level);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

}  // namespace Log
}  // namespace vmag
