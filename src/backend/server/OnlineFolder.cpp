/*
 * Publishes the configuration and the static files of one folder. Configuration and Published both
 * end in Read, which chooses the media type by extension and puts the base address into text
 * files. Published first resolves the path it is asked for and requires it to lie under files/.
 * With an empty root there is no folder, so the configuration is empty and no file is found.
 */
#include "backend/server/OnlineFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

namespace vmag::server {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBasePlaceholder = "${BASE}";

struct FileType {
    std::string_view extension;
    const char* mediaType;
    bool isText;
};

constexpr FileType kFileTypes[] = {
    {".json", "application/json", true}, {".html", "text/html; charset=utf-8", true},
    {".css", "text/css", true},          {".txt", "text/plain; charset=utf-8", true},
    {".yaml", "application/yaml", true}, {".svg", "image/svg+xml", true},
    {".png", "image/png", false},        {".jpg", "image/jpeg", false},
};

FileType TypeOf(const fs::path& path) {
    // Matches the extension exactly, case included: "logo.PNG" goes out as
    // application/octet-stream.
    const auto* type = std::ranges::find(kFileTypes, path.extension().string(), &FileType::extension);
    return type != std::end(kFileTypes) ? *type : FileType{"", "application/octet-stream", false};
}

void ReplaceAll(std::string& text, std::string_view mark, const std::string& value) {
    // Goes on after the inserted value, so a value that contains the mark itself cannot make this
    // loop endlessly.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
}

}  // namespace

Json OnlineFolder::Configuration() const {
    Json values = Json::object();
    // A missing config.json means no values, while one that is malformed is an error. Read has
    // already replaced the placeholder by the time the text is parsed.
    const std::optional<File> file = m_root.empty() ? std::nullopt : Read(m_root / "config.json");
    if (!file) {
        return values;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is no object
    // either, so the one test below catches both cases.
    const Json authored = Json::parse(file->content, nullptr, false);
    if (!authored.is_object()) {
        throw std::runtime_error("config.json does not hold a JSON object");
    }
    for (const auto& [key, value] : authored.items()) {
        // Strings are taken as they are because dump would add quotes: "on" stays on, and 5
        // becomes "5".
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return values;
}

std::optional<OnlineFolder::File> OnlineFolder::Published(const std::string& relativePath) const {
    if (m_root.empty() || relativePath.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    // Compared after resolving, so that neither ".." nor a symbolic link leads outside.
    std::error_code error;
    // canonical fails for a path that does not exist, so a missing file ends as none here.
    const fs::path folder = fs::canonical(m_root / "files", error);
    const fs::path path = error ? fs::path() : fs::canonical(folder / relativePath, error);
    // Compares whole path components, so a neighbour such as files-old does not pass for files. An
    // absolute request replaces the folder when joined and fails here too.
    if (error || std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first != folder.end()) {
        return std::nullopt;
    }
    return Read(path);
}

std::optional<OnlineFolder::File> OnlineFolder::Read(const fs::path& path) const {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    const FileType type = TypeOf(path);
    File file{{std::istreambuf_iterator<char>(stream), {}}, type.mediaType};
    if (type.isText) {
        ReplaceAll(file.content, kBasePlaceholder, m_baseUrl);
    }
    return file;
}

}  // namespace vmag::server
