/*
 * Turns parsed nodes into objects, components and assets by following their type descriptions.
 * CreateObjects first builds the whole tree and queues each component with its node;
 * ReadComponents then fills them, so that paths can lead to any object of the tree. ReadMembers
 * hands entries to ReadMember and Read, which recurse through records and containers, while
 * Resolve turns texts into references. The state in the unnamed namespace is shared by all open
 * readers, and the last one to close runs the rules over what was read. It has no lock, so readers
 * must not run on two threads at once.
 */
#include "engine/content/Reader.h"

#include <set>

#include "engine/content/Content.h"
#include "engine/content/Documents.h"
#include "engine/content/Literals.h"
#include "engine/content/Mistakes.h"
#include "engine/content/Yaml.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "engine/scene/Lifecycle.h"

namespace vmag {
namespace {

using Kind = TypeInfo::Kind;

// Holds a copy of the node's file and line instead of a pointer to it, so the node need not last
// until the checks run.
struct RuleCheck {
    Entity* entity;
    Node where;
};
std::vector<RuleCheck> g_ruleChecks;
int g_openReaders = 0;

void CheckRules(const TypeInfo& type, void* address, Problems& problems) {
    for (const auto& rule : type.rules) rule(address, problems);
    for (const Member& member : type.members) {
        // Stored plain fields are checked in place, at any depth. Properties are passed over here.
        if (member.stored && !member.IsProperty())
            CheckRules(member.type(), Place(address, member).Address(), problems);
    }
    for (size_t i = 0; type.element && i < type.size(address); ++i)
        CheckRules(type.element(), type.at(address, i), problems);
}

void CheckLater(Entity& entity, const Node& where) {
    g_ruleChecks.push_back({&entity, {.file = where.file, .line = where.line}});
}

// While the outermost reader lasts: the objects placed from files that did not parse, the entities being read, inner
// ones last, and those that refer to what such a file would have held. Rules would only find that missing.
std::vector<Ref<Object>> g_unread;
std::vector<const Entity*> g_reading;
std::set<const Entity*> g_incomplete;

// What is being read refers to what a file that did not parse would have held: it resolves to none.
Ref<Entity> MissUnread() {
    // The whole stack is marked, not just its top: an asset that is read while a component is
    // being read leaves both incomplete.
    g_incomplete.insert(g_reading.begin(), g_reading.end());
    return {};
}

// Whether the object is unread, or has an unread part somewhere below.
bool HoldsUnread(const std::vector<Ref<Object>>& unread, const Object& object) {
    return std::ranges::any_of(unread, [&object](const Ref<Object>& part) {
        for (Ref<Object> above = part; above; above = above->Parent()) {
            if (above.Pointer() == &object) return true;
        }
        return false;
    });
}

// The length of the "file:line: " that a text begins with, or 0.
size_t PlaceLength(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == 0 || colon == std::string_view::npos) return 0;
    const size_t end = text.find(": ", colon + 1);
    if (end == std::string_view::npos || end == colon + 1) return 0;
    const std::string_view line = text.substr(colon + 1, end - colon - 1);
    const bool isPlace = text.substr(0, colon).find(' ') == std::string_view::npos &&
                         std::ranges::all_of(line, [](char c) { return c >= '0' && c <= '9'; });
    // In "a.yaml:12: too big" the colon is at 6 and the end at 9, so the line is "12" and the
    // length 11. A space before the first colon, as in "bad value:3: x", makes it ordinary text.
    return isPlace ? end + 2 : 0;
}

// A problem is told at the place that it names, if any, and otherwise at the entity's. An asset written in place is
// named after its place, which is then not said twice.
void TellProblem(const Entity& entity, const Node& where, std::string_view problem) {
    const std::string entityPlace = fmt::format("{}:{}", where.file, where.line);
    const size_t ownPlace = PlaceLength(problem);
    // The 2 cuts off the closing ": ", which the formats below put back.
    const std::string_view place = ownPlace ? problem.substr(0, ownPlace - 2) : std::string_view(entityPlace);
    const std::string name = entity.LogName();
    if (name == entityPlace) {
        Log::Error("{}: {}", place, problem.substr(ownPlace));
    } else {
        Log::Error("{}: {}: {}", place, name, problem.substr(ownPlace));
    }
}

// A rule may read more content, whose own checks then run inside these.
void RunRuleChecks() {
    // The lists are emptied before the loop, so that a nested run finds just its own entries and
    // does not grow the vector that is being iterated.
    const std::vector<RuleCheck> checks = std::exchange(g_ruleChecks, {});
    const std::vector<Ref<Object>> unread = std::exchange(g_unread, {});
    const std::set<const Entity*> incomplete = std::exchange(g_incomplete, {});
    for (const auto& [entity, where] : checks) {
        const auto* component = dynamic_cast<const Component*>(entity);
        // An unread part anywhere below the owner silences all of its components, since their
        // rules may look for what is missing there.
        if (incomplete.contains(entity) || (component && HoldsUnread(unread, component->Owner()))) continue;
        Problems problems;
        Guarded(entity, [&] { CheckRules(TypeOf(*entity), entity, problems); });
        for (const std::string& problem : problems) TellProblem(*entity, where, problem);
    }
}

[[noreturn]] void UnknownField(const TypeInfo& type, const Node& entry) {
    std::vector<std::string> names;
    for (const Member& member : type.members) {
        // Fields that are not stored are left out, because naming one in content ends here as
        // well.
        if (member.stored) names.emplace_back(member.name);
    }
    throw ContentError(
        entry, fmt::format("{} has no field \"{}\"; expected one of {}", type.name, entry.key, Join(names, ", ")));
}

// A record written in short, as the map that it stands for.
Node SpellOut(const TypeInfo& type, const Node& node) {
    Node map{.kind = Node::Kind::Map, .file = node.file, .line = node.line};
    const auto add = [&map](const Member& member, const Node& value) {
        // The copy gets the member's name as its key but keeps its own file and line, so a mistake
        // in it is told where it was written.
        map.items.emplace_back(value).key = member.name;
    };
    const auto shorthand = std::ranges::find_if(type.members, &Member::shorthand);
    // A list cannot stand for one number, so there it gives the fields in order.
    if (shorthand != type.members.end() && !(node.IsList() && &shorthand->type() == &TypeOf<float>())) {
        add(*shorthand, node);
    } else if (node.IsList() && node.items.size() <= type.members.size()) {
        // With fields x, y and z and no shorthand, [1, 2] becomes {x: 1, y: 2} and z is not
        // touched. Four items would go to Expected.
        for (size_t i = 0; i < node.items.size(); ++i) add(type.members[i], node.items[i]);
    } else {
        Expected(type, node);
    }
    return map;
}

// Keys that may stand among the fields without being one, so that ReadMembers does not call them
// unknown. A stored field of the same name comes first there.
bool IsDirective(const TypeInfo& type, const std::string& key) {
    if (type.kind != Kind::Entity) return false;
    return type.isAsset ? key == "type" || key == "base" : key == "enabled";
}

}  // namespace

Reader::Reader() {
    ++g_openReaders;
}

Reader::~Reader() {
    // The count drops before the checks run, so a reader that a rule opens goes from 0 to 1 and
    // back, and runs its own checks as it closes.
    if (--g_openReaders == 0) RunRuleChecks();
}

Object& Reader::CreateObjects(const Blueprint& blueprint, bool isScene) {
    Object& top = CreateObject(blueprint, Lifecycle::TemplateHolder());
    // Setting this after the tree is built is early enough: creating objects resolves no paths,
    // which begins in ReadComponents.
    if (isScene) m_scene = &top;
    return top;
}

Object& Reader::CreateObject(const Blueprint& blueprint, Object& parent) {
    Object& object = Lifecycle::CreateDormant(parent);
    if (blueprint.unread) g_unread.emplace_back(&object);
    // One object can be the top of several files, so this is a multimap. ResolveObject searches it
    // for paths that start with "~/".
    for (const std::string_view file : blueprint.topOf) m_topOf.emplace(&object, file);
    for (const Node& entry : blueprint.values.items) {
        Mistakes::Guard([&] {
            const Member* member = TypeOf<Object>().FindMember(entry.key);
            if (!member || !member->stored) UnknownField(TypeOf<Object>(), entry);
            // An object's own fields take literals, not references, so they can be set while the
            // rest of the tree does not exist yet.
            if (!Place(&object, *member).Set(WidenPose(entry.key, Literal(entry)))) Expected(member->type(), entry);
        });
    }
    for (const Node& fields : blueprint.components.items) Mistakes::Guard([&] { CreateComponent(object, fields); });
    for (const Blueprint& child : blueprint.children) CreateObject(child, object);
    return object;
}

void Reader::CreateComponent(Object& object, const Node& fields) {
    // "Door#left" gives the type "Door" and the label "left". Without a "#" the position is npos,
    // and substr takes the whole key as the type.
    const size_t label = fields.key.find('#');
    const TypeInfo* type = FindType(fields.key.substr(0, label));
    if (!type || type->isAsset || !type->create) {
        throw ContentError(fields, fmt::format("there is no component type \"{}\"", fields.key));
    }
    Component& component = Lifecycle::AttachNew(object, *type);
    if (label != std::string::npos) m_labelled[{&object, fields.key.substr(label + 1)}] = &component;
    // Keeps a pointer into the blueprint, which must therefore outlive ReadComponents. Queued
    // before "enabled" is read, so a mistake in that does not keep the other fields from being
    // read.
    m_pending.push_back({&component, &fields});
    if (const Node* enabled = fields.Find("enabled"))
        component.SetEnabled(std::get<bool>(ReadValue(TypeOf<bool>(), *enabled)));
}

void Reader::ReadComponents() {
    for (const auto& [component, fields] : std::exchange(m_pending, {})) {
        // Paths that start with "." or "~/" and calls without a target are resolved from this
        // object.
        m_current = &component->Owner();
        g_reading.push_back(component);
        // The guard also keeps the stack balanced: a mistake in the fields does not skip the pop
        // below.
        Mistakes::Guard([&] { ReadMembers(TypeOf(*component), component, *fields); });
        g_reading.pop_back();
        CheckLater(*component, *fields);
    }
}

// Leaves m_current as it is. In a reader that has read no components that is null, and paths
// starting with "." or "~/" lead nowhere.
void Reader::ReadAsset(Asset& asset, const Node& description) {
    g_reading.push_back(&asset);
    Mistakes::Guard([&] { ReadMembers(TypeOf(asset), &asset, description); });
    g_reading.pop_back();
    CheckLater(asset, description);
}

void Reader::ReadMembers(const TypeInfo& type, void* owner, const Node& node) {
    // SpellOut returns a map, so this recurses once at most.
    if (!node.IsMap()) return ReadMembers(type, owner, SpellOut(type, node));
    for (const Node& entry : node.items) {
        Mistakes::Guard([&] {
            const Member* member = type.FindMember(entry.key);
            if (member && member->stored) return ReadMember(*member, owner, entry);
            if (!IsDirective(type, entry.key)) UnknownField(type, entry);
        });
    }
    for (const Member& member : type.members) {
        const Node* given = node.Find(member.name);
        // Judged by what the content gives, not by what the field holds: a key with an empty value
        // counts as missing. It is reported rather than thrown, so that each missing field is
        // told.
        if (member.required && (!given || given->IsEmpty())) {
            Mistakes::Report(
                fmt::format("{}:{}: {} needs a value for \"{}\"", node.file, node.line, type.name, member.name));
        }
    }
}

void Reader::ReadMember(const Member& member, void* owner, const Node& node) {
    const Place place(owner, member);
    // A plain field is filled where it lies, so parts of a record that the content does not
    // mention keep their values. A property is handed one whole value instead, and may refuse it.
    if (!member.IsProperty()) return Read(member.type(), place.Address(), node);
    if (!place.Set(ReadValue(member.type(), node))) Expected(member.type(), node);
}

void Reader::Read(const TypeInfo& type, void* address, const Node& node) {
    // Tested first: a type with a setter takes one finished value, even if it also has elements or
    // members.
    if (type.set) {
        type.set(address, ReadValue(type, node));
    } else if (type.element) {
        ReadContainer(type, address, node);
    } else if (type.kind == Kind::Node) {
        type.assign(address, &node);
    } else if (type.kind == Kind::SceneEvent) {
        auto& calls = static_cast<SceneCalls*>(address)->calls;
        if (node.IsScalar() || node.IsMap()) throw ContentError(node, "expected a list of calls");
        // Calls are added to those already there. They are not guarded one by one, so a wrong call
        // ends the list, and the ones before it stay.
        for (const Node& call : node.items) calls.push_back(ReadCall(call, type.raisedArguments));
    } else {
        ReadMembers(type, address, node);
    }
}

void Reader::ReadContainer(const TypeInfo& type, void* address, const Node& node) {
    // Cleared before the node is looked at: content replaces what was there, an empty node leaves
    // the container empty, and so does one of the wrong form.
    type.clear(address);
    if (node.IsEmpty()) return;
    if (type.kind == Kind::Optional) return Read(type.element(), type.append(address, ""), node);
    if (type.kind == Kind::List && !node.IsList()) throw ContentError(node, "expected a list");
    if (type.kind == Kind::Map && !node.IsMap()) throw ContentError(node, "expected entries by name");
    // The element is appended before it is read, so a mistake in the second of three items still
    // leaves the third in its place.
    for (const Node& item : node.items)
        Mistakes::Guard([&] { Read(type.element(), type.append(address, item.key), item); });
}

Value Reader::ReadValue(const TypeInfo& type, const Node& node) {
    if (type.kind == Kind::Ref) return Resolve(type, node);
    Value value = Literal(node);
    if (!type.coerce || !type.coerce(value)) Expected(type, node);
    return value;
}

SceneCalls::Call Reader::ReadCall(const Node& node, size_t raisedArguments) {
    // If both keys are given, "call" is taken and "set" counts as a stray key below, so the pair
    // is refused.
    const Node* what = node.Find("call") ? node.Find("call") : node.Find("set");
    const std::vector<std::string> names = Split(what ? what->text : "", '.');
    const bool strayKeys = std::ranges::any_of(node.items, [what](const Node& entry) {
        return &entry != what && entry.key != "target" && entry.key != "with";
    });
    // With neither key the text is empty and does not split in two, so this throws before `what`
    // is dereferenced.
    if (names.size() != 2 || strayKeys)
        throw ContentError(node, "expected {target, call: Type.Operation or set: Type.field, with}");
    const TypeInfo* type = FindType(names[0]);
    if (!type) throw ContentError(*what, fmt::format("there is no type \"{}\"", names[0]));

    SceneCalls::Call call;
    if (what->key == "call") call.operation = type->FindOperation(names[1]);
    if (what->key == "set") call.member = type->FindMember(names[1]);
    if (!call.operation && !call.member) {
        throw ContentError(
            *what, fmt::format("{} has no {} \"{}\"", names[0], what->key == "call" ? "operation" : "field", names[1]));
    }

    const Node self{.kind = Node::Kind::Scalar, .text = ".", .file = node.file, .line = node.line};
    const Node* target = node.Find("target");
    // Without a target, "." makes the call look for the named type on the object being read. A
    // static operation needs no such component, so it gets the object itself.
    call.target =
        !target && call.operation && call.operation->isStatic ? m_current : Resolve(*type, target ? *target : self);

    const std::vector<TypeGetter> parameters =
        call.operation ? call.operation->parameters : std::vector{call.member->type};
    const Node* with = node.Find("with");
    // With one parameter the whole node is the argument, so [1, 2] can be a single vector. With
    // two parameters the same list gives one argument to each. Setting a field counts as one
    // parameter.
    const std::span<const Node> given = !with                   ? std::span<const Node>()
                                        : parameters.size() > 1 ? with->items
                                                                : std::span(with, 1);
    // Arguments that are written must match in number. If none are, the event's own have to
    // suffice: one parameter with two raised is fine, two with one raised is not.
    if (with ? given.size() != parameters.size() : parameters.size() > raisedArguments) {
        throw ContentError(node, fmt::format("{} takes {} arguments", what->text, parameters.size()));
    }
    for (size_t i = 0; i < given.size(); ++i) call.arguments.push_back(ReadValue(parameters[i](), given[i]));
    return call;
}

Ref<Entity> Reader::ResolveAsset(const TypeInfo& type, const Node& node) {
    // Stands before BuildAsset so that a description that could not be read is not built. Assets
    // given by name are tested after the search, when nothing was found.
    if (!node.IsScalar() && Content::IsUnread(node)) return MissUnread();
    const Ref<Asset> asset = node.IsScalar() ? Content::FindAsset(type, node.text) : Content::BuildAsset(node, &type);
    if (!asset && Content::IsUnread(node.text)) return MissUnread();
    if (!asset) throw ContentError(node, fmt::format("there is no {} \"{}\"", type.name, node.text));
    if (!type.accepts(asset.Pointer())) Expected(type, node);
    return asset;
}

Ref<Entity> Reader::Resolve(const TypeInfo& type, const Node& node) {
    // An empty node is a valid way to say none, and is no mistake.
    if (node.IsEmpty()) return {};
    if (type.isAsset) return ResolveAsset(type, node);

    const size_t label = node.text.find('#');
    const std::string_view path = std::string_view(node.text).substr(0, label);
    const Ref<Object> object = ResolveObject(path, node);
    // Asked after the path has failed, so an unread file elsewhere does not hide an object that
    // can be found.
    if (!object && LeadsIntoUnread(path, node)) return MissUnread();
    if (!object) throw ContentError(node, fmt::format("there is no object or template \"{}\"", node.text));
    // A label picks exactly that component. Without one the object itself is preferred, then the
    // first of its components that the type accepts.
    if (label != std::string::npos) {
        const auto labelled = m_labelled.find({object.Pointer(), node.text.substr(label + 1)});
        if (labelled != m_labelled.end() && type.accepts(labelled->second)) return labelled->second;
    } else if (type.accepts(object.Pointer())) {
        return object;
    } else {
        for (const auto& component : object->Components()) {
            if (type.accepts(component.get())) return component.get();
        }
    }
    // The object was placed from an unread file, so the component that is wanted may be in there.
    if (Contains(g_unread, object)) return MissUnread();
    throw ContentError(node, fmt::format("\"{}\" has no {}", node.text, type.name));
}

bool Reader::LeadsIntoUnread(std::string_view path, const Node& where) const {
    if (!path.starts_with('/') && !path.starts_with('.') && !path.starts_with("~/"))
        return Content::IsUnreadTemplate(std::string(path));
    // The path stops in the deepest object that the steps before it lead to.
    for (size_t slash = path.rfind('/'); slash != std::string_view::npos;
         slash = slash == 0 ? std::string_view::npos : path.rfind('/', slash - 1)) {
        if (const Ref<Object> reached = ResolveObject(path.substr(0, slash + 1), where))
            return HoldsUnread(g_unread, *reached);
    }
    return false;
}

Ref<Object> Reader::ResolveObject(std::string_view path, const Node& where) const {
    if (path.starts_with('/')) {
        if (!m_scene) throw ContentError(where, "a path from the scene's top needs its template placed in a scene");
        return m_scene->FindChild(path.substr(1));
    }
    if (path.starts_with('.')) return m_current ? m_current->FindChild(path) : nullptr;
    if (!path.starts_with("~/")) return Content::FindTemplate(std::string(path));

    // Climbs to the nearest object that is the top of the file the path is written in, so "~/"
    // keeps its meaning when a template is placed inside another.
    for (Ref<Object> object = m_current; object; object = object->Parent()) {
        const auto [first, last] = m_topOf.equal_range(object.Pointer());
        if (std::any_of(first, last, [&](const auto& top) { return top.second == where.file; }))
            return object->FindChild(path.substr(2));
    }
    return {};
}

}  // namespace vmag
