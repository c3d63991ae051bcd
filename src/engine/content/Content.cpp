/*
 * Builds templates and assets on first use and keeps them until the world is reset. A template
 * goes from its document through a blueprint to objects. A table asset is found by name, created
 * by the type that it or its nearest base gives, and filled from the merged chain of its bases.
 * Both are stored under their names before their fields are read, so that content which refers
 * back to itself finds what is being built.
 */
#include "engine/content/Content.h"

#include <map>
#include <set>

#include "engine/content/Documents.h"
#include "engine/content/Mistakes.h"
#include "engine/content/Reader.h"
#include "engine/content/Yaml.h"
#include "engine/scene/Lifecycle.h"

namespace vmag {
namespace {

constexpr int kLongestBaseChain = 16;

struct Store {
    std::map<std::string, Ref<Object>> templates;
    std::set<std::string> unreadTemplates;
    // Table assets share one set of names; a type with a loader has its own.
    std::map<std::pair<const TypeInfo*, std::string>, Ref<Asset>> named;
    // Owns the assets, in the order in which they were adopted.
    std::vector<std::unique_ptr<Asset>> assets;
};

// Emptied by World::Reset rather than at exit, when the devices that assets hold on to are gone.
Store& TheStore() {
    static auto* store = new Store;
    return *store;
}

void Unload() {
    // The template objects are destroyed and flushed first, so that the assets go after them.
    for (const Ref<Object>& object : Lifecycle::TemplateHolder().Children()) DestroyNow(object);
    Lifecycle::FlushDestruction();
    TheStore() = {};
}

const FrameSystem kUnloading{Phase::Reset, Unload};

bool IsSingleAsset(const Node& document) {
    // These two keys decide how a table is read, so a table of several assets cannot use them as
    // names.
    return document.Find("type") || document.Find("base");
}

// A table is one asset, named by its path, or a map of them, named by its path and their keys.
const Node* FindDescription(const std::string& name) {
    // For "foes/orc" this looks for the file "tables/foes/orc", then for the key "orc" in
    // "tables/foes". A file that is itself one asset is not searched, or its fields would pass for
    // assets.
    if (const Node* document = Documents::Find("tables/" + name); document && IsSingleAsset(*document)) return document;
    const size_t slash = name.rfind('/');
    const Node* table = slash == std::string::npos ? nullptr : Documents::Find("tables/" + name.substr(0, slash));
    return table && !IsSingleAsset(*table) ? table->Find(name.substr(slash + 1)) : nullptr;
}

// A table asset whose file did not parse.
bool IsInBrokenTable(const std::string& name) {
    const size_t slash = name.rfind('/');
    return Documents::IsBroken("tables/" + name) ||
           (slash != std::string::npos && Documents::IsBroken("tables/" + name.substr(0, slash)));
}

// The description followed by those it is based on.
std::vector<const Node*> BaseChain(const Node& description) {
    std::vector<const Node*> chain{&description};
    while (const Node* base = chain.back()->Find("base")) {
        chain.push_back(FindDescription(base->text));
        // The broken file has been reported already, so this ends the work without blaming the
        // base entry. Both checks must come before the loop looks at the new link, which may be
        // null.
        if (!chain.back() && IsInBrokenTable(base->text)) throw Mistakes::Unread();
        if (!chain.back()) throw ContentError(*base, fmt::format("there is no asset \"{}\"", base->text));
        // Also what ends a circle of bases.
        if (chain.size() > kLongestBaseChain) throw ContentError(*base, "assets are based on each other without end");
    }
    return chain;
}

const Node* TypeEntry(const Node& description) {
    // The nearest type wins, so an asset may name another type than its base does.
    for (const Node* link : BaseChain(description)) {
        if (const Node* type = link->Find("type")) return type;
    }
    return nullptr;
}

Asset& Create(const Node& description, const TypeInfo* expected) {
    const Node* given = TypeEntry(description);
    // The expected type stands in only when no type is given; one that is given but unknown is an
    // error.
    const TypeInfo* type = given ? FindType(given->text) : expected ? FindType(*expected->target) : nullptr;
    if (!type || !type->isAsset || !type->create) {
        throw ContentError(given ? *given : description, "expected \"type\" to name an asset type");
    }
    // The check of isAsset above is what makes this cast valid. The asset is adopted before it is
    // filled, so it stays alive even if filling throws.
    return Content::Adopt(std::unique_ptr<Asset>(static_cast<Asset*>(type->create().release())));
}

void Fill(Asset& asset, const Node& description) {
    const std::vector<const Node*> chain = BaseChain(description);
    // Starts from the furthest base and merges each nearer link over it, with the description
    // itself last.
    Node merged = *chain.back();
    std::for_each(chain.rbegin() + 1, chain.rend(), [&](const Node* link) { merged.Merge(*link); });
    // The merged node began as a copy of the furthest base, so it is given the description's own
    // place back.
    merged.file = description.file;
    merged.line = description.line;
    Reader().ReadAsset(asset, merged);
}

Object& BuildObjects(const Blueprint& blueprint, bool isScene, const std::string& name) {
    Reader reader;
    Object& top = reader.CreateObjects(blueprint, isScene);
    // Stored before the components are read: one that refers to this template then finds it
    // instead of building it again without end. An empty name stores nothing.
    if (!name.empty()) TheStore().templates[name] = top;
    // "foes/orc" gives "orc". Without a slash, npos + 1 wraps to 0 and the whole name is taken.
    if (top.name.empty()) top.name = name.substr(name.rfind('/') + 1);
    reader.ReadComponents();
    return top;
}

}  // namespace

Ref<Object> Content::FindTemplate(const std::string& name) {
    if (const auto known = TheStore().templates.find(name); known != TheStore().templates.end()) return known->second;
    const Node* document = Documents::Find("templates/" + name);
    if (!document || TheStore().unreadTemplates.contains(name)) return nullptr;
    // Unread, it is not there either, also when its top places a template that is unread.
    const Blueprint blueprint = Blueprint::FromDocument(*document);
    // Remembered, so that later calls do not expand it again.
    if (blueprint.unread) TheStore().unreadTemplates.insert(name);
    return blueprint.unread ? nullptr : &BuildObjects(blueprint, false, name);
}

bool Content::IsUnreadTemplate(const std::string& name) {
    // FindTemplate has to run first, since it is what fills the set of unread templates.
    return !FindTemplate(name) &&
           (Documents::IsBroken("templates/" + name) || TheStore().unreadTemplates.contains(name));
}

bool Content::IsUnread(const std::string& name) {
    const Node* description = FindDescription(name);
    return description ? IsUnread(*description) : IsInBrokenTable(name);
}

bool Content::IsUnread(const Node& description) {
    const Node* link = &description;
    // Follows the bases without throwing. The limit ends a circle of them, which is a mistake of
    // its own and not an unread file.
    for (int i = 0; link && i < kLongestBaseChain; ++i) {
        const Node* base = link->Find("base");
        if (!base) return false;
        if (IsInBrokenTable(base->text)) return !FindDescription(base->text);
        link = FindDescription(base->text);
    }
    return false;
}

Object& Content::BuildTemplate(const Node& document) {
    return BuildObjects(Blueprint::FromDocument(document), false, "");
}
Object& Content::BuildScene(const Node& document) {
    return BuildObjects(Blueprint::FromDocument(document), true, "");
}

Ref<Asset> Content::FindAsset(const TypeInfo& type, const std::string& name) {
    const TypeInfo* own = FindType(*type.target);
    const TypeInfo* loader = own && own->load ? own : nullptr;
    // The entry is made before loading and stays null on failure, so a missing asset is looked for
    // only once. The reference to it holds while nested loads add others, as a std::map does not
    // move its entries.
    const auto [entry, isNew] = TheStore().named.try_emplace({loader, name});
    Ref<Asset>& asset = entry->second;
    if (!isNew) return asset;

    Mistakes::Guard([&] {
        // Table assets are found by name alone, whatever type was asked for; the typed FindAsset
        // narrows the result.
        const Node* description = loader ? nullptr : FindDescription(name);
        if (description) asset = Create(*description, nullptr);
        if (auto loaded = loader ? loader->load(name) : nullptr) asset = Adopt(std::move(loaded));
        if (asset) asset->name = name;
        // Comes after the entry is set, so that two assets may refer to each other.
        if (description) Fill(*asset, *description);
    });
    return asset;
}

Ref<Asset> Content::BuildAsset(const Node& description, const TypeInfo* expected) {
    Asset& asset = Create(description, expected);
    // Named by its place, as it has no name to be found by.
    asset.name = fmt::format("{}:{}", description.file, description.line);
    Fill(asset, description);
    return asset;
}

std::vector<Ref<Asset>> Content::LoadedAssets(const TypeInfo& type) {
    std::vector<Ref<Asset>> found;
    for (const auto& asset : TheStore().assets) {
        if (type.accepts(asset.get())) found.emplace_back(asset.get());
    }
    return found;
}

void Content::LoadTables(const TypeInfo& type) {
    for (const std::string& name : TableAssetNames()) {
        Mistakes::Guard([&] {
            // The type is read from the chain before anything is created, so assets of other types
            // stay unloaded. The name comes from the tables, so its description is there.
            const Node* given = TypeEntry(*FindDescription(name));
            if (given && given->text == type.name) FindAsset(type, name);
        });
    }
}

std::vector<std::string> Content::TableAssetNames() {
    std::vector<std::string> names;
    for (const std::string& table : Documents::List("tables")) {
        const Node& document = *Documents::Find("tables/" + table);
        if (IsSingleAsset(document)) {
            names.push_back(table);
        } else if (document.IsMap()) {
            // The key "orc" in the table "foes" is listed as "foes/orc", the form that
            // FindDescription takes apart.
            for (const Node& entry : document.items) {
                // An entry that begins with a dot only holds anchors.
                if (!entry.key.starts_with('.')) names.push_back(table + "/" + entry.key);
            }
        }
    }
    return names;
}

Asset& Content::Adopt(std::unique_ptr<Asset> asset) {
    // The vector may move its pointers as it grows, but not the assets, so the reference stays
    // valid.
    return *TheStore().assets.emplace_back(std::move(asset));
}

}  // namespace vmag
