/*
 * Expands an object's description into a tree of blueprints. Expand places the template first,
 * lays the description's own entries over it, and applies the "set" overrides last; children go
 * through it again. Most steps run under a guard of their own, so one mistake costs an entry and
 * not the object. What comes from a broken file is marked unread, and later steps pass over it in
 * silence.
 */
#include "engine/content/Blueprint.h"

#include <fmt/core.h>

#include "engine/content/Documents.h"
#include "engine/content/Mistakes.h"
#include "engine/content/Yaml.h"
#include "engine/core/Strings.h"

namespace vmag {
namespace {

constexpr int kDeepestNesting = 16;
std::set<std::string> g_placed;

Blueprint Expand(const Node& description, int nesting);

// Goes through Node's own merging, as a map of one entry, so that values laid over a template
// follow the same rules as whole maps.
void MergeEntry(Node& map, std::string key, Node value) {
    value.key = std::move(key);
    map.Merge({.kind = Node::Kind::Map, .items = {std::move(value)}});
}

void MergeComponent(Blueprint& object, const std::string& type, Node fields) {
    if (fields.IsScalar() && fields.text == "remove") {
        // Removing a component that is not there is no mistake.
        std::erase_if(object.components.items, [&](const Node& entry) { return entry.key == type; });
        return;
    }
    // A type with nothing after it still adds the component, with no fields set.
    if (fields.IsEmpty()) fields.kind = Node::Kind::Map;
    if (!fields.IsMap()) throw ContentError(fields, fmt::format("expected the fields of {}, or \"remove\"", type));
    MergeEntry(object.components, type, std::move(fields));
}

// Applies one entry of an object's description, or one "Type.field" override.
void Apply(Blueprint& object, const std::string& key, const Node& value, int nesting) {
    if (key == "children") {
        if (value.IsScalar() || value.IsMap()) throw ContentError(value, "expected a list of objects");
        // Children are added after those of the template and never merged with them. A template's
        // child is changed by its path in "set".
        for (const Node& child : value.items)
            Mistakes::Guard([&] { object.children.push_back(Expand(child, nesting)); });
    } else if (key == "components") {
        if (value.IsScalar() || value.IsList()) throw ContentError(value, "expected components by type");
        for (const Node& component : value.items) MergeComponent(object, component.key, component);
    } else if (const size_t dot = key.find('.'); dot != std::string::npos) {
        // "Light.range" sets the field "range" of the component "Light", which must be there by
        // now, from the template or an earlier entry.
        Node* component = object.components.Find(key.substr(0, dot));
        if (!component) throw ContentError(value, fmt::format("the object has no {}", key.substr(0, dot)));
        MergeEntry(*component, key.substr(dot + 1), value);
    } else {
        MergeEntry(object.values, key, value);
    }
}

// Null when there is none, and also when the child may be missing only because it is unread or in an unread part.
Blueprint* ChildNamed(Blueprint& parent, const std::string& name, const Node& where) {
    // The first child wins when several share a name.
    for (Blueprint& child : parent.children) {
        if (const Node* own = child.values.Find("name"); own && own->text == name) return &child;
    }
    if (parent.unread || std::ranges::any_of(parent.children, &Blueprint::unread)) return nullptr;
    throw ContentError(where, fmt::format("there is no child named \"{}\"", name));
}

void ApplyOverride(Blueprint& object, const Node& entry, int nesting) {
    // "arm/hand/Light.range" walks to the child "arm" and its child "hand", then applies
    // "Light.range" there. A key without a slash applies to the object itself.
    const std::vector<std::string> steps = Split(entry.key, '/');
    Blueprint* target = &object;
    for (size_t i = 0; target && i + 1 < steps.size(); ++i) target = ChildNamed(*target, steps[i], entry);
    if (target && !target->unread) Apply(*target, steps.back(), entry, nesting);
}

Blueprint PlaceTemplate(const Node& name, int nesting) {
    const Node* document = Documents::Find("templates/" + name.text);
    if (!document) throw ContentError(name, fmt::format("there is no template \"{}\"", name.text));
    // The count grows with each template and not with each child, so plain hierarchies may be
    // deep, while a template that places itself is stopped once it reaches 17.
    if (nesting > kDeepestNesting) throw ContentError(name, "templates are placed in each other without end");
    g_placed.insert(name.text);
    Blueprint object = Expand(*document, nesting + 1);
    // Added after the expansion, so the files run from the innermost template outwards.
    object.topOf.push_back(document->file);
    return object;
}

Blueprint Expand(const Node& description, int nesting) {
    if (Documents::IsBroken(description)) return {.unread = true};
    if (!description.IsMap()) throw ContentError(description, "expected an object");
    const Node* base = description.Find("template");
    Blueprint object = base ? PlaceTemplate(*base, nesting) : Blueprint();
    if (object.unread) {
        // Its name still leads paths to it, which then know that what they miss may be in the unread part.
        if (const Node* name = description.Find("name")) MergeEntry(object.values, "name", *name);
        return object;
    }
    for (const Node& entry : description.items) {
        if (entry.key != "template" && entry.key != "set")
            Mistakes::Guard([&] { Apply(object, entry.key, entry, nesting); });
    }
    // Left until the end wherever it stands in the map, so that paths also reach children that
    // this description adds.
    if (const Node* overrides = description.Find("set")) {
        for (const Node& entry : overrides->items) Mistakes::Guard([&] { ApplyOverride(object, entry, nesting); });
    }
    return object;
}

}  // namespace

Blueprint Blueprint::FromDocument(const Node& document) {
    Blueprint object;
    // If the top itself is a mistake, the object stays empty but still has its file below.
    Mistakes::Guard([&] { object = Expand(document, 0); });
    object.topOf.push_back(document.file);
    return object;
}

const std::set<std::string>& Blueprint::PlacedTemplates() {
    return g_placed;
}

}  // namespace vmag
