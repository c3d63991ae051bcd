#include "engine/content/Validation.h"

#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/content/Documents.h"
#include "engine/core/Lists.h"
#include "engine/core/Log.h"

namespace vmag {
namespace {

bool g_validating = false;

void LoadEverything() {
    for (const std::string& name : Documents::List("scenes")) Content::BuildScene(*Documents::Find("scenes/" + name));
    for (const std::string& name : Content::TableAssetNames()) Content::FindAsset(TypeOf<Asset>(), name);

    // A template that is placed somewhere may rely on what surrounds it, and is checked there.
    const std::vector<std::string> templates = Documents::List("templates");
    for (const std::string& name : templates) Blueprint::FromDocument(*Documents::Find("templates/" + name));
    for (const std::string& name : templates) {
        if (!Blueprint::PlacedTemplates().contains(name)) Content::FindTemplate(name);
    }
}

}  // namespace

std::vector<std::string> ValidateContent() {
    return Validate(LoadEverything);
}

std::vector<std::string> Validate(const std::function<void()>& load) {
    std::vector<std::string> problems;
    const LogListener listener([&problems](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info && !Contains(problems, std::string(line))) problems.emplace_back(line);
    });
    g_validating = true;
    Guarded(nullptr, load);
    g_validating = false;
    return problems;
}

bool IsValidating() {
    return g_validating;
}

}  // namespace vmag
