#pragma once

#include "backend/server/Call.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vmag::server {

// The folder of what the server publishes: the remote configuration (config.json) and static files (files/).
// It is read afresh for each request, and "${BASE}" in any text stands for the server's own address.
class OnlineFolder {
public:
    struct File {
        std::string content;
        std::string type;
    };

    OnlineFolder(std::filesystem::path root, std::string baseUrl)
        : m_root(std::move(root)), m_baseUrl(std::move(baseUrl)) {}

    // Every value as a text; one that config.json gives as an object or a number comes as its JSON.
    Json Configuration() const;
    // None for anything but a regular file inside files/.
    std::optional<File> Published(const std::string& relativePath) const;

private:
    std::optional<File> Read(const std::filesystem::path& path) const;

    std::filesystem::path m_root;
    std::string m_baseUrl;
};

}  // namespace vmag::server
