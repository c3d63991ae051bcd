#include "engine/content/Validation.h"

#include "engine/content/Blueprint.h"
#include "engine/content/Content.h"
#include "engine/content/Documents.h"
#include "engine/content/Mistakes.h"
#include "engine/core/Lists.h"
#include "engine/core/Log.h"

namespace vmag {
namespace {

bool g_validating = false;

void LoadEverything() {
    // Every file that does not parse is told, also one that was read before.
    bool objectsUnread = false;
    for (const std::string& name : Documents::List("")) {
        if (!Documents::IsBroken(name)) continue;
        Mistakes::Report(Documents::Error(name));
        objectsUnread |= name.starts_with("scenes/") || name.starts_with("templates/");
    }

    for (const std::string& name : Documents::List("scenes")) Content::BuildScene(*Documents::Find("scenes/" + name));
    for (const std::string& name : Content::TableAssetNames()) Content::FindAsset(TypeOf<Asset>(), name);

    // A template that is placed somewhere may rely on what surrounds it, and is checked there. Where that is cannot be
    // known while a scene or template is unread.
    const std::vector<std::string> templates = Documents::List("templates");
    for (const std::string& name : templates) Blueprint::FromDocument(*Documents::Find("templates/" + name));
    for (const std::string& name : templates) {
        if (!Blueprint::PlacedTemplates().contains(name) && !objectsUnread) Content::FindTemplate(name);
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
    // What the content told before is told again, since only what is logged now is returned.
    Mistakes::Forget();
    g_validating = true;
    Guarded(nullptr, load);
    g_validating = false;
    return problems;
}

bool IsValidating() {
    return g_validating;
}

}  // namespace vmag
