#include "engine/platform/PreferenceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/FileDescriptor.h"

namespace vmag {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kPermissions = 0600;

// One JSON object. A float always has a point or an exponent, which tells it from an integer; one that is not finite
// is written as null and reads back as not a number.
std::string Encode(const PreferenceMap& values) {
    json document = json::object();
    for (const auto& entry : values) {
        std::visit([&](const auto& value) { document[entry.first] = value; }, entry.second);
    }
    return document.dump(1, ' ', false, json::error_handler_t::replace);
}

std::optional<PreferenceValue> DecodeValue(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return std::numeric_limits<float>::quiet_NaN();
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (value.is_number_float() && std::abs(number) <= std::numeric_limits<float>::max()) return value.get<float>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) return value.get<int>();
    return std::nullopt;
}

std::optional<PreferenceMap> Decode(std::istream& text) {
    const json document = json::parse(text, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    PreferenceMap values;
    for (const auto& entry : document.items()) {
        std::optional<PreferenceValue> value = DecodeValue(entry.value());
        if (!value) return std::nullopt;
        values.emplace(entry.key(), std::move(*value));
    }
    return values;
}

// What a file holds, if it holds anything.
struct Reading {
    enum class Kind { Missing, Whole, Damaged, Unreadable } kind = Kind::Missing;
    PreferenceMap values;
    std::string cause;  // why it cannot be read
};

std::optional<PreferenceMap> Decode(const std::string& text) {
    std::istringstream stream(text);
    return Decode(stream);
}

// Only a plain file is opened, since opening a pipe would wait for a writer; a folder or the like is set aside. What
// reads as damage is set aside too, but a file that cannot be read, as for want of permission, is no proof of damage:
// it stays where it is.
Reading Read(const std::string& path) {
    using enum Reading::Kind;
    std::error_code error;
    const fs::file_type type = fs::status(path, error).type();
    if (type == fs::file_type::not_found) return {};
    if (type == fs::file_type::none) return {.kind = Unreadable, .cause = error.message()};
    if (type != fs::file_type::regular) {
        Files::SetAside(path, "is not a file");
        return {.kind = Damaged};
    }
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        if (errno == ENOENT) return {};
        return {.kind = Unreadable, .cause = std::strerror(errno)};
    }
    std::string text;
    char buffer[16 * 1024];
    for (ssize_t count; (count = read(file.Number(), buffer, sizeof buffer)) != 0;) {
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return {.kind = Unreadable, .cause = std::strerror(errno)};
        text.append(buffer, static_cast<size_t>(count));
    }
    if (std::optional<PreferenceMap> values = Decode(text)) return {.kind = Whole, .values = std::move(*values)};
    Files::SetAside(path, "is damaged");
    return {.kind = Damaged};
}

// The new state of a save that ended between its two renames, which stands whole in the temporary file. Without a
// current file, a temporary one that is no plain file or does not read whole is a write cut short, and is left for
// the next save to replace.
std::optional<PreferenceMap> ReadUnfinished(const std::string& current) {
    const std::string temporary = Files::TemporaryOf(current);
    struct stat entry {};
    if (lstat(current.c_str(), &entry) == 0 || errno != ENOENT) return std::nullopt;
    if (lstat(temporary.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) return std::nullopt;
    std::ifstream text(temporary);
    std::optional<PreferenceMap> values = text ? Decode(text) : std::nullopt;
    // Finishes the save, so that the next one, which begins by refilling the temporary file, cannot lose it.
    if (values && rename(temporary.c_str(), current.c_str()) != 0) {
        Log::Warning("{} cannot be renamed to {}: {}.", temporary, current, std::strerror(errno));
    }
    return values;
}

}  // namespace

PreferenceFile::PreferenceFile(std::string folder)
    : m_folder(std::move(folder)),
      m_current(m_folder + "/preferences.json"),
      m_previous(m_folder + "/preferences.previous.json"),
      m_writer([this] { WriteUntilClosed(); }) {}

PreferenceFile::~PreferenceFile() {
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_wake.notify_one();
    m_writer.join();
}

PreferenceMap PreferenceFile::Load() {
    PreferenceMap values = [&] {
        using Kind = Reading::Kind;
        m_found = {};
        if (auto unfinished = ReadUnfinished(m_current)) return *unfinished;
        Reading current = Read(m_current);
        if (current.kind == Kind::Whole) return std::move(current.values);
        Reading previous = Read(m_previous);
        for (const auto& [reading, path] : {std::pair{&current, &m_current}, {&previous, &m_previous}}) {
            if (reading->kind != Kind::Unreadable || m_found.kind == PreferencesFound::Kind::Unreadable) continue;
            m_found = {.kind = PreferencesFound::Kind::Unreadable, .file = *path, .cause = reading->cause};
            m_unreadable = fmt::format("{} cannot be read", fs::path(*path).filename().string());
            Log::Error("{} cannot be read, so nothing is saved over it: {}.", *path, reading->cause);
            // Saving fails from the start, and is told so at once.
            Fail({.cause = m_unreadable});
        }
        if (m_found.kind == PreferencesFound::Kind::Read &&
            (current.kind == Kind::Damaged || previous.kind == Kind::Damaged)) {
            m_found.kind =
                previous.kind == Kind::Whole ? PreferencesFound::Kind::Earlier : PreferencesFound::Kind::Lost;
        }
        return previous.kind == Kind::Whole ? std::move(previous.values) : PreferenceMap{};
    }();
    Files::HoldRoomFor(m_current, Encode(values).size(), kPermissions);
    return values;
}

void PreferenceFile::Save(PreferenceMap values) {
    {
        const std::lock_guard lock(m_mutex);
        m_pending = std::move(values);
    }
    m_wake.notify_one();
}

// A failed save is tried again after a pause that grows, so that what is pending reaches the disk soon after it has
// room again, with nothing new to save.
void PreferenceFile::WriteUntilClosed() {
    std::optional<PreferenceMap> unsaved;
    auto pause = kFirstRetry;
    for (bool closing = false; !closing;) {
        {
            std::unique_lock lock(m_mutex);
            const auto woken = [this] { return m_pending || m_closing; };
            if (!unsaved) {
                m_wake.wait(lock, woken);
            } else if (!m_wake.wait_for(lock, pause, woken)) {
                pause = std::min(2 * pause, kLastRetry);
            }
            if (m_pending) unsaved = std::exchange(m_pending, std::nullopt);
            closing = m_closing;
        }
        if (unsaved && Write(*unsaved)) {
            unsaved.reset();
            pause = kFirstRetry;
        }
    }
}

bool PreferenceFile::TakeNewFailure() {
    return m_newFailure.exchange(false);
}

SavingFailure PreferenceFile::Failure() const {
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

bool PreferenceFile::Write(const PreferenceMap& values) {
    if (!m_unreadable.empty()) {
        if (Fail({.cause = m_unreadable})) Log::Error("Progress cannot be saved: {}.", m_unreadable);
        return false;
    }
    try {
        Files::Replace(m_current, Encode(values),
                       {.permissions = kPermissions, .previous = m_previous, .mustLand = true});
        if (m_failing.exchange(false)) Log::Info("Progress is saved again in {}.", m_folder);
        return true;
    } catch (const std::system_error& error) {
        const int number = error.code().value();
        if (Fail({.cause = error.code().message(), .diskFull = number == ENOSPC || number == EDQUOT})) {
            Log::Error("Progress cannot be saved: {}.", error.what());
        }
        return false;
    }
}

bool PreferenceFile::Fail(SavingFailure failure) {
    {
        const std::lock_guard lock(m_mutex);
        m_failure = std::move(failure);
    }
    if (m_failing.exchange(true)) return false;
    m_newFailure = true;
    return true;
}

}  // namespace vmag
