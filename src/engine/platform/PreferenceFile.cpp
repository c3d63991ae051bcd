#include "engine/platform/PreferenceFile.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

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

void SetAside(const std::string& path) {
    std::error_code error;
    std::string aside = path + ".damaged";
    for (int number = 2; fs::exists(aside, error); ++number) aside = fmt::format("{}.damaged{}", path, number);
    fs::rename(path, aside, error);
    Log::Warning("{} is damaged{}.", path, error ? "" : " and was set aside as " + aside);
}

std::optional<PreferenceMap> Read(const std::string& path) {
    std::error_code error;
    if (!fs::exists(path, error)) return std::nullopt;
    std::optional<PreferenceMap> values;
    if (std::ifstream text(path); text && fs::is_regular_file(path, error)) values = Decode(text);
    if (!values) SetAside(path);
    return values;
}

void Require(bool succeeded) {
    if (!succeeded) throw std::system_error(errno, std::generic_category());
}

void WriteToDisk(const std::string& path, std::string_view text) {
    const FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    Require(file.IsOpen());
    while (!text.empty()) {
        const ssize_t written = write(file.Number(), text.data(), text.size());
        Require(written >= 0 || errno == EINTR);
        if (written > 0) text.remove_prefix(written);
    }
    Require(fsync(file.Number()) == 0);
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
    while (true) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_pending || m_closing; });
        if (!m_pending) return;
        const PreferenceMap values = *std::exchange(m_pending, std::nullopt);
        lock.unlock();
        Write(values);
    }
}

// Killed between the two renames, this leaves no current file, and Load takes the previous one: the old state, whole.
void PreferenceFile::Write(const PreferenceMap& values) {
    try {
        const std::string temporary = m_current + ".new";
        WriteToDisk(temporary, Encode(values));
        Require(rename(m_current.c_str(), m_previous.c_str()) == 0 || errno == ENOENT);
        Require(rename(temporary.c_str(), m_current.c_str()) == 0);
        const FileDescriptor folder(open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.IsOpen()) fsync(folder.Number());
        m_failing = false;
    } catch (const std::system_error& error) {
        if (std::exchange(m_failing, true)) return;
        Log::Error("Progress cannot be saved in {}: {}.", m_folder, error.code().message());
    }
}

}  // namespace vmag
