#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Node.h"
#include "engine/scene/Object.h"

namespace vmag {

// Reported to crash reporting when a variant's bundle could not be downloaded.
class DownloadLandingScreenFailed : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The landing screen that the remote configuration asks for. What its JSON lacks is empty.
struct RegistrationVariant {
    std::string url_android;
    std::string name_android;  // the bundle's file in the data folder, and the variant's name in analytics
    std::string prefab_name;

    // None unless the text is a JSON object.
    static std::optional<RegistrationVariant> FromJson(const std::string& text);

    // None unless the name is a plain file name, and none of the game's own.
    std::optional<std::string> BundlePath() const;
};

// A file of landing screens: a YAML map from names to templates. It may come from a server, so it is data only.
class LandingBundle {
public:
    // None when the file is missing or is no bundle.
    static std::optional<LandingBundle> Open(const std::string& path);

    // None when there is no such template, when it has mistakes, or when it holds or reaches anything but interface
    // components and the landing screen's own handlers.
    Ref<Object> LoadTemplate(const std::string& name) const;

private:
    explicit LandingBundle(Node templates) : m_templates(std::move(templates)) {}

    Node m_templates;
};

}  // namespace vmag
