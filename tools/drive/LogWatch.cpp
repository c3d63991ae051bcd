/*
 * Listens to the log, keeps its latest text and collects errors that no allowed text excuses until
 * ThrowOnError reports them. The mutex guards all three, so lines may arrive from other threads.
 */
#include "drive/LogWatch.h"

#include <algorithm>
#include <utility>

#include "drive/ScriptLine.h"
#include "engine/core/Strings.h"

namespace vmag {
namespace {

constexpr size_t kKeptBytes = 2 << 20;

}  // namespace

LogWatch::LogWatch() : m_listener([this](LogLevel level, std::string_view line) { Hear(level, line); }) {}

void LogWatch::Allow(std::string text) {
    const std::lock_guard lock(m_mutex);
    m_allowed.push_back(std::move(text));
}

void LogWatch::ThrowOnError() {
    const std::lock_guard lock(m_mutex);
    // The list is emptied as it throws, so the first error is reported and none of them fails a
    // later check.
    if (!m_unexpected.empty()) throw DriveError("an error was logged: " + std::exchange(m_unexpected, {}).front());
}

std::string LogWatch::Text() const {
    const std::lock_guard lock(m_mutex);
    return m_text;
}

void LogWatch::Hear(LogLevel level, std::string_view line) {
    const std::lock_guard lock(m_mutex);
    // Past 4 MiB the text is cut to its last 2 MiB, so the costly move of the rest happens rarely.
    if (m_text.size() > 2 * kKeptBytes) m_text.erase(0, m_text.size() - kKeptBytes);
    m_text.append(line).push_back('\n');
    const auto isInLine = [&](const std::string& allowed) { return Contains(line, allowed); };
    if (level == LogLevel::Error && std::ranges::none_of(m_allowed, isInLine)) m_unexpected.emplace_back(line);
}

}  // namespace vmag
