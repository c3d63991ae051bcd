#include "engine/platform/PreferenceFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/FileDescriptor.h"

namespace vmag {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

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

// Only a plain file is opened, since opening a pipe would wait for a writer; a folder or the like is set aside.
std::optional<PreferenceMap> Read(const std::string& path) {
    std::error_code error;
    const fs::file_type type = fs::status(path, error).type();
    if (type == fs::file_type::not_found || type == fs::file_type::none) return std::nullopt;
    if (type != fs::file_type::regular) {
        Files::SetAside(path, "is not a file");
        return std::nullopt;
    }
    std::optional<PreferenceMap> values;
    if (std::ifstream text(path); text) values = Decode(text);
    if (!values) Files::SetAside(path, "is damaged");
    return values;
}

// A rename cannot replace a folder, and opening a link or a pipe as the temporary file would write elsewhere or wait,
// so such an entry in the way of a save is set aside.
void ClearTheWay(const std::string& path, bool isTemporary) {
    struct stat entry {};
    if (lstat(path.c_str(), &entry) != 0) return;
    if (isTemporary ? !S_ISREG(entry.st_mode) : S_ISDIR(entry.st_mode)) Files::SetAside(path, "is not a file");
}

void Require(bool succeeded, const std::string& path) {
    if (!succeeded) throw std::system_error(errno, std::generic_category(), path);
}

void WriteToDisk(const std::string& path, std::string_view text) {
    const FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    Require(file.IsOpen(), path);
    while (!text.empty()) {
        const ssize_t written = write(file.Number(), text.data(), text.size());
        Require(written >= 0 || errno == EINTR, path);
        if (written > 0) text.remove_prefix(written);
    }
    Require(fsync(file.Number()) == 0, path);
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
    if (auto values = Read(m_current)) return *values;
    return Read(m_previous).value_or(PreferenceMap{});
}

void PreferenceFile::Save(PreferenceMap values) {
    {
        const std::lock_guard lock(m_mutex);
        m_pending = std::move(values);
    }
    m_wake.notify_one();
}

void PreferenceFile::WriteUntilClosed() {
    std::optional<PreferenceMap> unsaved;
    while (true) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_pending || m_closing; });
        if (!m_pending) break;
        PreferenceMap values = *std::exchange(m_pending, std::nullopt);
        lock.unlock();
        Write(values);
        unsaved = m_failing ? std::optional(std::move(values)) : std::nullopt;
    }
    // There may be room on the disk by now.
    if (unsaved) Write(*unsaved);
}

bool PreferenceFile::TakeNewFailure() {
    return m_newFailure.exchange(false);
}

// Killed between the two renames, this leaves no current file, and Load takes the previous one: the old state, whole.
void PreferenceFile::Write(const PreferenceMap& values) {
    try {
        const std::string temporary = m_current + ".new";
        for (const std::string* path : {&temporary, &m_current, &m_previous}) ClearTheWay(*path, path == &temporary);
        WriteToDisk(temporary, Encode(values));
        Require(rename(m_current.c_str(), m_previous.c_str()) == 0 || errno == ENOENT, m_previous);
        Require(rename(temporary.c_str(), m_current.c_str()) == 0, m_current);
        const FileDescriptor folder(open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.IsOpen()) fsync(folder.Number());
        if (std::exchange(m_failing, false)) Log::Info("Progress is saved again in {}.", m_folder);
    } catch (const std::system_error& error) {
        if (std::exchange(m_failing, true)) return;
        Log::Error("Progress cannot be saved: {}.", error.what());
        m_newFailure = true;
    }
}

}  // namespace vmag
