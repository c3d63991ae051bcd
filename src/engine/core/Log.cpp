/*
 * Writes each line to a console logger on standard error and then to the listeners, in the order
 * they registered. One mutex covers registering, removing and writing, so handlers run while it is
 * held: one that logs, or that creates or destroys a LogListener, would lock it a second time.
 */
#include "engine/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <vector>

namespace vmag {
namespace {

struct Outputs {
    std::mutex mutex;
    std::vector<const LogListener::Handler*> listeners;
    spdlog::logger console{"", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};

    Outputs() {
        console.set_pattern("%T %^%l%$: %v");
        console.set_level(spdlog::level::warn);
    }
};

// Never destroyed, so that other statics may log while they are.
Outputs& TheOutputs() {
    static auto* outputs = new Outputs;
    return *outputs;
}

spdlog::level::level_enum ConsoleLevel(LogLevel level) {
    // Indexed by the enum's value, so the order must match LogLevel: Warning is 1 and gives warn.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return kLevels[static_cast<int>(level)];
}

}  // namespace

LogListener::LogListener(Handler handler) : m_handler(std::move(handler)) {
    std::scoped_lock lock(TheOutputs().mutex);
    // The list holds the member's address, so the listener must stay in place until its destructor
    // removes it.
    TheOutputs().listeners.push_back(&m_handler);
}

LogListener::~LogListener() {
    std::scoped_lock lock(TheOutputs().mutex);
    std::erase(TheOutputs().listeners, &m_handler);
}

void Log::Write(LogLevel level, std::string_view line) {
    Outputs& outputs = TheOutputs();
    std::scoped_lock lock(outputs.mutex);
    // Passed as a string view and not as a format, so braces in the line print as they are.
    outputs.console.log(ConsoleLevel(level), spdlog::string_view_t(line.data(), line.size()));
    for (const auto* listener : outputs.listeners) (*listener)(level, line);
}

void Log::SetConsoleLevel(LogLevel level) {
    TheOutputs().console.set_level(ConsoleLevel(level));
}

}  // namespace vmag
