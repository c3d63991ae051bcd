/*
 * Turns the YAML of an animation into an AnimationGraph of layers, states, tracks and events.
 * ReadGraph first sorts the states into layers and then reads them one by one, so that a state can
 * name another written after it. Names of children, components, fields and operations are resolved
 * against the owner object while reading. A mistake in the content is thrown as a ContentError and
 * caught by the nearest Try, which notes it in Problems and lets the reading go on with what
 * follows.
 */
#include "engine/animation/AnimationReader.h"

#include <map>

#include "engine/content/Content.h"
#include "engine/content/Literals.h"
#include "engine/content/Yaml.h"
#include "engine/core/Strings.h"
#include "engine/scene/Component.h"

namespace vmag {
namespace {

// The items of a list, or the node itself in place of a list of one.
std::span<const Node> OneOrMany(const Node& node) {
    // The span looks into `node` and copies nothing, so it must not outlive it.
    return node.IsList() ? std::span(node.items) : std::span(&node, 1);
}

// `poseField` is the name of the object's own field that the value is for, if it is for one.
Value ReadValue(const Node& node, const TypeInfo& type, std::string_view poseField = "") {
    // A reference to an asset is found by name and must be of the field's type. Other values are
    // read as literals, which `coerce` turns into the field's type in place or refuses.
    if (type.kind == TypeInfo::Kind::Ref && type.isAsset) {
        const Ref<Entity> asset = Content::FindAsset(type, node.text);
        if (type.accepts(asset.Pointer())) return asset;
        throw ContentError(node, fmt::format("there is no {} \"{}\"", type.name, node.text));
    }
    Value value = WidenPose(poseField, Literal(node));
    if (!type.coerce || !type.coerce(value)) Expected(type, node);
    return value;
}

template <class T>
T Read(const Node& node) {
    T value{};
    TypeOf<T>().set(&value, ReadValue(node, TypeOf<T>()));
    return value;
}

// Keys are [time, value] or [time, value, ease]. A bare value holds for the whole state.
std::vector<Track::Key> ReadKeys(const Node& node, const TypeInfo& type, std::string_view poseField) {
    // The first item tells the forms apart: [1, 2] is one value, held by a single key at time 0,
    // while [[0, 1], [0.5, 2]] is two keys. Either way at least one key comes back, which
    // ReadState relies on.
    if (!node.IsList() || node.items.empty() || !node.items.front().IsList())
        return {{0, ReadValue(node, type, poseField)}};
    std::vector<Track::Key> keys;
    for (const Node& key : node.items) {
        const auto& parts = key.items;
        if (parts.size() < 2 || parts.size() > 3)
            throw ContentError(key, "expected [time, value] or [time, value, ease]");
        const auto time = Read<float>(parts[0]);
        // Equal times are allowed, so 0, 0.5, 0.5 passes and 0.5, 0.2 does not. The last key is
        // therefore the latest.
        if (!keys.empty() && time < keys.back().time) throw ContentError(key, "keys must come in rising time");
        keys.push_back(
            {time, ReadValue(parts[1], type, poseField), parts.size() == 3 ? Read<Ease>(parts[2]) : Ease::Linear});
    }
    return keys;
}

// Serves for one graph, since ReadGraph moves m_graph out at its end.
class Reader {
public:
    Reader(Object& owner, Problems& problems) : m_owner(owner), m_problems(problems) {}

    AnimationGraph ReadGraph(const Node& states) {
        std::map<int, std::vector<const Node*>> layers;
        Try([&] {
            for (const Node& state : EntriesOf(states)) {
                const Node* layer = state.Find("layer");
                // Keeps pointers into `states`, which must stay in place until the graph is read.
                // A state that names no layer goes to layer 0.
                layers[layer ? Read<int>(*layer) : 0].push_back(&state);
            }
        });
        // The map runs by rising number, and the graph keeps the order but not the numbers: layers
        // 0 and 5 become the first and second.
        for (const auto& [number, nodes] : layers) {
            m_layer = nodes;
            auto& layer = m_graph.layers.emplace_back();
            // ReadState returns a state even when parts of it were wrong, so positions here match
            // those in m_layer, which StateIndex hands out.
            for (const Node* node : nodes) layer.push_back(ReadState(*node));
        }
        return std::move(m_graph);
    }

private:
    // What "Jaw/Left/SpriteRenderer.color.a" names: a component or the object itself, and the rest of the text.
    struct Address {
        Entity& target;
        std::string member;
    };

    // Nested calls catch at the innermost level, so one bad key costs its own track and not the
    // whole state. Exceptions other than ContentError pass through.
    template <class Step>
    void Try(Step&& step) {
        try {
            step();
        } catch (const ContentError& mistake) {
            m_problems.emplace_back(mistake.what());
        }
    }

    static const std::vector<Node>& EntriesOf(const Node& node) {
        // An empty node counts as a map with no entries.
        if (!node.IsMap() && !node.IsEmpty()) throw ContentError(node, "expected a map");
        return node.items;
    }

    // Reads the settings first, then orders the events and settles the length, which depends on
    // every track and event.
    AnimationState ReadState(const Node& node) {
        AnimationState state{.name = node.key};
        Try([&] {
            for (const Node& entry : EntriesOf(node)) Try([&] { ReadSetting(entry, state); });
        });
        // Deactivation ends the state, so it goes after the other events of its moment.
        std::ranges::stable_sort(state.events, {}, [](const AnimationEvent& event) {
            // False sorts before true, so a SetActive at 0.5 follows the other events at 0.5 but
            // still precedes one at 0.6. The stable sort leaves the rest as written.
            return std::pair(event.time, event.operation->name == "SetActive");
        });

        // The events are sorted by now and keys rise in time, so the last of each is the latest.
        float lastTime = state.events.empty() ? 0 : state.events.back().time;
        for (const Track& track : state.tracks) lastTime = std::max(lastTime, track.keys.back().time);
        Try([&] {
            // Only a length that was written can be too short: 1 with a key at 1.5 is reported,
            // and the state is then stretched to 1.5 all the same.
            if (node.Find("length") && state.length < lastTime)
                throw ContentError(node, "the state goes on past its length");
        });
        state.length = std::max(state.length, lastTime);
        // A state without length has no time to repeat over, so it does not loop whatever its
        // setting says.
        state.loop &= state.length > 0;
        return state;
    }

    void ReadSetting(const Node& entry, AnimationState& state) {
        if (entry.key == "keys") {
            // Tracks and events are each tried alone, so a wrong one is left out and its
            // neighbours are kept. The other settings are tried as a whole entry.
            for (const Node& track : EntriesOf(entry)) Try([&] { ReadTrack(track, state); });
        } else if (entry.key == "events") {
            for (const Node& event : OneOrMany(entry)) Try([&] { state.events.push_back(ReadEvent(event)); });
        } else if (entry.key == "when") {
            for (const Node& condition : OneOrMany(entry)) state.when.push_back(ReadCondition(condition));
        } else if (entry.key == "from") {
            for (const Node& name : OneOrMany(entry)) state.from.push_back(StateIndex(name));
        } else if (entry.key == "next") {
            state.next = StateIndex(entry);
        } else if (entry.key == "by") {
            state.by = m_graph.ParameterIndex(Read<std::string>(entry));
        } else if (entry.key == "length") {
            state.length = Read<float>(entry);
        } else if (entry.key == "blend") {
            state.blend = Read<float>(entry);
        } else if (entry.key == "loop") {
            state.loop = Read<bool>(entry);
        } else if (entry.key != "layer") {
            // ReadGraph has already used "layer", so that key is passed over here and other
            // unknown ones are reported.
            throw ContentError(entry, fmt::format("a state has no setting \"{}\"", entry.key));
        }
    }

    // Gives the position within the layer being read, so a state cannot name one in another layer.
    // Of two with the same name, the first is found.
    int StateIndex(const Node& name) const {
        const auto state = std::ranges::find(m_layer, name.text, &Node::key);
        if (state == m_layer.end()) throw ContentError(name, fmt::format("this layer has no state \"{}\"", name.text));
        return static_cast<int>(state - m_layer.begin());
    }

    // "Hit", "not Selected" or "Lean > 0.2", joined by "and".
    AnimationState::Condition ReadCondition(const Node& node) {
        using Kind = AnimationTest::Kind;
        AnimationState::Condition condition;
        // "Hit and Lean > 0.2" becomes two clauses: "Hit", a single word and so a Set test, and
        // "Lean > 0.2", three words and so an Above test with threshold 0.2.
        for (const std::string& clause : Split(ReplaceAll(node.text, " and ", "&"), '&')) {
            const std::vector<std::string> words = Split(Trim(clause), ' ');
            float threshold = 0;
            if (words.size() == 1 && !words[0].empty()) {
                condition.push_back({m_graph.ParameterIndex(words[0]), Kind::Set});
            } else if (words.size() == 2 && words[0] == "not") {
                condition.push_back({m_graph.ParameterIndex(words[1]), Kind::Clear});
            } else if (words.size() == 3 && (words[1] == ">" || words[1] == "<") && Convert(words[2], threshold)) {
                condition.push_back(
                    {m_graph.ParameterIndex(words[0]), words[1] == ">" ? Kind::Above : Kind::Below, threshold});
            } else {
                throw ContentError(node, fmt::format("\"{}\" is no condition", node.text));
            }
        }
        return condition;
    }

    // "Jaw/Left/SpriteRenderer.color.a" splits at the last slash into the child "Jaw/Left" and the
    // rest, whose first dot parts the type SpriteRenderer from the member "color.a".
    Address Resolve(const Node& where, const std::string& text) const {
        const size_t slash = text.rfind('/');
        const std::string path = slash == std::string::npos ? "" : text.substr(0, slash);
        // With no slash, npos + 1 wraps round to 0 and the whole text is taken.
        const std::string rest = text.substr(slash + 1);
        const Ref<Object> object = m_owner.FindChild(path);
        if (!object) throw ContentError(where, fmt::format("{} has no child \"{}\"", m_owner.name, path));

        const size_t dot = rest.find('.');
        const TypeInfo* type = dot == std::string::npos ? nullptr : FindType(rest.substr(0, dot));
        // When the text before the dot names no type, as in a field's own "color.a", all of it is
        // a member of the object. A type that the object itself satisfies is dropped from the
        // name; otherwise the first component that fits is the target.
        if (!type || type->accepts(object.Pointer())) return {*object, type ? rest.substr(dot + 1) : rest};
        for (const auto& component : object->Components()) {
            if (type->accepts(component.get())) return {*component, rest.substr(dot + 1)};
        }
        throw ContentError(where, fmt::format("{} has no {}", object->name, type->name));
    }

    // Adds either a track or, for one special case of "active", a run of events. The field must
    // exist and be settable, and a property needs a setter of its own.
    void ReadTrack(const Node& node, AnimationState& state) const {
        const auto [target, field] = Resolve(node, node.key);
        const auto place = Place(target).Find(field);
        const Member* member = TypeOf(target).FindMember(field);
        if (!place || !place->Info().set || (member && member->IsProperty() && !member->set)) {
            throw ContentError(node,
                               fmt::format("{} has no field \"{}\" that can be keyed", TypeOf(target).name, field));
        }

        Track track(node.key, target, field);
        const auto* object = dynamic_cast<const Object*>(&target);
        // The field's name is passed on only for an object's own fields; for a component it is
        // left empty.
        track.keys = ReadKeys(node, place->Info(), object ? field : "");
        if (!object || field != "active" || !m_owner.IsInside(*object)) return state.tracks.push_back(std::move(track));

        // Switching itself off ends the animator's work, so that comes after the pose and is never undone.
        for (const Track::Key& key : track.keys) {
            // Each key becomes an event at its own time with its value as the argument, and the
            // track is not stored. ReadState sorts these in with the events written under
            // "events".
            state.events.push_back({key.time, target, TypeOf<Object>().FindOperation("SetActive"), {key.value}});
        }
    }

    AnimationEvent ReadEvent(const Node& node) const {
        const auto& parts = node.items;
        if (!node.IsList() || parts.size() < 2) throw ContentError(node, "expected [time, operation, arguments...]");
        const auto [target, name] = Resolve(node, parts[1].text);
        const OperationInfo* operation = TypeOf(target).FindOperation(name);
        if (!operation) throw ContentError(node, fmt::format("{} has no operation \"{}\"", TypeOf(target).name, name));
        // The time and the operation take the first two items, so [0.5, name, 3] needs an
        // operation with exactly one parameter.
        if (operation->parameters.size() != parts.size() - 2) {
            throw ContentError(node, fmt::format("{} takes {} arguments", name, operation->parameters.size()));
        }

        // The arguments start empty and are then read by the type of their parameter, item 2 for
        // parameter 0 and so on.
        AnimationEvent event{Read<float>(parts[0]), target, operation};
        for (size_t i = 2; i < parts.size(); ++i)
            event.arguments.push_back(ReadValue(parts[i], operation->parameters[i - 2]()));
        return event;
    }

    Object& m_owner;
    Problems& m_problems;
    AnimationGraph m_graph;
    // The states of the layer being read.
    std::vector<const Node*> m_layer;
};

}  // namespace

// Mistakes in the content are added to `problems` and the graph comes back without the parts that
// failed, so a caller has to look at `problems` to learn whether it is complete.
AnimationGraph ReadAnimation(const Node& states, Object& owner, Problems& problems) {
    return Reader(owner, problems).ReadGraph(states);
}

}  // namespace vmag
