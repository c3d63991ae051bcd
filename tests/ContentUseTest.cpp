/*
 * Finds shipped content that nothing uses, by striking names off a list. The list starts with the
 * sprites, clips, templates and table assets. Names known to code, then scenes, texts and bundles,
 * are followed through the descriptions of what they name, and what is left fails the test. Assets
 * that name only one another are thus reported too.
 */
#include <filesystem>
#include <map>
#include <regex>

#include "engine/content/Content.h"
#include "engine/content/Documents.h"
#include "engine/content/Yaml.h"
#include "engine/core/Files.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

// What code looks up by name or by type, so that no content has to name it.
const char* const kFoundByCode[] = {"brand/app_icon", "armory",      "contacts", "currency/wallet",
                                    "enemy_health",   "wave_health", "profile",  "world"};

// Everything shipped that has a name, less what has been reached by following names.
class UnusedContent {
public:
    UnusedContent() {
        for (const auto& name : Files::List(Files::ContentPath("art"), ".svg")) m_unused.insert({name, {"sprite"}});
        for (const auto& name : Files::List(Files::ContentPath("sound"), ".ogg")) m_unused.insert({name, {"clip"}});
        for (const auto& name : Documents::List("templates")) {
            m_unused.insert({name, {"template", Documents::Find("templates/" + name)}});
        }
        for (const auto& name : Content::TableAssetNames()) m_unused.insert({name, {"asset", FindInTables(name)}});
    }

    // Takes each scalar in the tree as a possible name. Text that names nothing on the list has no
    // effect.
    void Follow(const Node& node) {
        for (const Node& item : node.items) Follow(item);
        if (!node.IsScalar()) return;
        // A sprite and a template often share a name; these keys tell which is meant.
        Reach(node.text, node.key == "template" ? "template" : node.key.ends_with("sprite") ? "sprite" : "");

        // Texts also show sprites by a tag: "<sprite=coin>" reaches the sprite "coin".
        static const std::regex inlineSprite("<sprite=([^ >]+)");
        for (std::sregex_iterator it(node.text.begin(), node.text.end(), inlineSprite), end; it != end; ++it) {
            Reach((*it)[1], "sprite");
        }
    }

    void Reach(const std::string& name, std::string_view kind = "") {
        // Descriptions are collected first and followed after the loop, because Follow comes back
        // here and erases from the same map, which could invalidate `it` and `end`. Erasing before
        // following also ends the recursion when two templates name each other.
        std::vector<const Node*> descriptions;
        for (auto [it, end] = m_unused.equal_range(name); it != end;) {
            // Without a kind, everything of that name counts as used, so a sprite and a template
            // that share it both go.
            const bool meant = kind.empty() || it->second.kind == kind;
            if (meant && it->second.description) descriptions.push_back(it->second.description);
            it = meant ? m_unused.erase(it) : std::next(it);
        }
        for (const Node* description : descriptions) Follow(*description);
    }

    std::string Report() const {
        std::string lines;
        for (const auto& [name, item] : m_unused) lines += fmt::format("{} {}\n", item.kind, name);
        return lines;
    }

private:
    struct Item {
        std::string_view kind;
        // Null for sprites and clips, which name nothing further.
        const Node* description = nullptr;
    };

    // An asset is either a whole document or an entry in one: "currency/wallet" is looked for as
    // the document tables/currency/wallet, then as the entry "wallet" of tables/currency.
    static const Node* FindInTables(const std::string& name) {
        if (const Node* whole = Documents::Find("tables/" + name)) return whole;
        const size_t slash = name.rfind('/');
        return Documents::Find("tables/" + name.substr(0, slash))->Find(name.substr(slash + 1));
    }

    // A multimap, since one name can stand for items of several kinds.
    std::multimap<std::string, Item> m_unused;
};

}  // namespace

using ShippedContent = SceneTest;

TEST_F(ShippedContent, IsAllUsed) {
    UnusedContent unused;
    for (const char* name : kFoundByCode) unused.Reach(name);
    for (const std::string folder : {"scenes", "text"}) {
        for (const auto& name : Documents::List(folder)) unused.Follow(*Documents::Find(folder + "/" + name));
    }
    // Landing screens come as bundles, which are YAML under other names.
    for (const char* bundles : {"streaming", "online/files/landing"}) {
        for (const auto& file : std::filesystem::recursive_directory_iterator(Files::ContentPath(bundles))) {
            if (file.is_regular_file()) unused.Follow(ParseYaml(Files::Read(file.path()).value(), bundles));
        }
    }

    const std::string report = unused.Report();
    EXPECT_TRUE(report.empty()) << "Nothing uses:\n" << report;
}

}  // namespace vmag
