/*
 * Holds the type registry, the tables of the simple types and the Place that reads and writes
 * values by path. REGISTER_TYPE fills the registry during static initialisation; later lookups go
 * by name or by an entity's class. Place::Find splits a path at its dots and steps from one Place
 * to the next: into a member, a list element, the entity behind a handle or a single channel. The
 * last Place then gets or sets the value.
 */
#include "engine/core/TypeInfo.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Type.h"

namespace vmag {
namespace {

struct Registry {
    std::map<std::string, const TypeInfo*, std::less<>> byName;
    // Keyed by address, which relies on a class having one type_info object in the whole program.
    std::unordered_map<const std::type_info*, const TypeInfo*> byClass;
    // A std::map does not move its entries, so references that TypeOf has handed out survive later
    // insertions.
    std::map<const std::type_info*, TypeInfo> unregistered;
};

// Made on first use, because registrations run in static initialisers of other .cpp files, whose
// order is not fixed.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

template <class Entry>
const Entry* FindNamed(const std::vector<Entry>& entries, std::string_view name) {
    // From the back, so that a class's own entry hides its base's.
    const auto entry = std::ranges::find(entries.rbegin(), entries.rend(), name, &Entry::name);
    return entry == entries.rend() ? nullptr : &*entry;
}

// Null when the value has no such channel.
float* Channel(Value& value, int index) {
    // `index` has to be 0 to 3, which Place::Step ensures. The result points into `value`, so a
    // write changes only that copy.
    if (auto* v = std::get_if<Vec2>(&value)) return index < 2 ? &(*v)[index] : nullptr;
    if (auto* v = std::get_if<Vec3>(&value)) return index < 3 ? &(*v)[index] : nullptr;
    if (auto* v = std::get_if<Vec4>(&value)) return &(*v)[index];
    constexpr float Color::*kChannels[] = {&Color::r, &Color::g, &Color::b, &Color::a};
    if (auto* color = std::get_if<Color>(&value)) return &(color->*kChannels[index]);
    return nullptr;
}

template <class T>
TypeInfo SimpleType(const char* name) {
    return {.name = name,
            .assign = detail::Assign<T>,
            .get = [](const void* place) { return Value(*static_cast<const T*>(place)); },
            .set = [](void* place, const Value& value) { return Convert(value, *static_cast<T*>(place)); },
            .coerce = detail::Coerce<T>};
}

}  // namespace

// The names finish the sentence "expected ...".
#define SIMPLE_TYPE(T, name)                              \
    template <>                                           \
    const TypeInfo& TypeOf<T>() {                         \
        static const TypeInfo info = SimpleType<T>(name); \
        return info;                                      \
    }
SIMPLE_TYPE(bool, "true or false")
SIMPLE_TYPE(int, "a whole number")
SIMPLE_TYPE(int64_t, "a whole number")
SIMPLE_TYPE(float, "a number")
SIMPLE_TYPE(double, "a number")
SIMPLE_TYPE(std::string, "a text")
SIMPLE_TYPE(Vec2, "[x, y]")
SIMPLE_TYPE(Vec3, "[x, y, z]")
SIMPLE_TYPE(Vec4, "[x, y, z, w]")
SIMPLE_TYPE(Color, "a colour such as \"#ff8800\"")
#undef SIMPLE_TYPE

bool detail::Register(const TypeInfo& type) {
    // On a clash the first type keeps the name, while the second can still be found by its class.
    if (!TheRegistry().byName.emplace(type.name, &type).second) Log::Error("two types are named {}", type.name);
    TheRegistry().byClass[type.target] = &type;
    // The result only gives REGISTER_TYPE something to initialise its constant with.
    return true;
}

void detail::AddEnumerators(TypeInfo& type, std::span<const char* const> signatures, int64_t first) {
    // A signature ends in "= Scope::Name]" for an enumerator and in "= (Scope)5]" for any other value.
    for (int64_t value = first; std::string_view signature : signatures) {
        signature.remove_suffix(1);
        // Keeps what follows the last colon, space or bracket: "= Side::Left]" gives "Left", while
        // "= (Side)5]" gives "5", which parses as a number and is skipped.
        const std::string_view name = signature.substr(signature.find_last_of(": )") + 1);
        if (!ParseInteger(name)) type.enumerators.emplace_back(name, value);
        ++value;
    }
}

// Text has to be an enumerator's name. Numbers are converted without a check that an enumerator
// has that value. An unknown name leaves `out` unchanged.
bool detail::ConvertEnum(const TypeInfo& type, const Value& value, int64_t& out) {
    const auto* name = std::get_if<std::string>(&value);
    if (!name) return Convert(value, out);
    const auto named = type.EnumeratorValue(*name);
    out = named.value_or(out);
    return named.has_value();
}

void detail::ReadArguments(std::span<const Value> arguments, std::initializer_list<Place> parameters) {
    if (arguments.size() != parameters.size()) {
        throw std::invalid_argument(fmt::format("expected {} arguments, not {}", parameters.size(), arguments.size()));
    }
    for (size_t i = 0; const Place& parameter : parameters) {
        if (!parameter.Set(arguments[i++])) {
            // `i` has already moved on, so the message counts arguments from 1.
            throw std::invalid_argument(fmt::format("argument {}: expected {}", i, parameter.Info().name));
        }
    }
}

const Member* TypeInfo::FindMember(std::string_view memberName) const {
    return FindNamed(members, memberName);
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    return FindNamed(operations, operationName);
}

std::string_view TypeInfo::EnumeratorName(int64_t value) const {
    for (const auto& enumerator : enumerators) {
        if (enumerator.second == value) return enumerator.first;
    }
    return "";
}

std::optional<int64_t> TypeInfo::EnumeratorValue(std::string_view enumeratorName) const {
    for (const auto& enumerator : enumerators) {
        if (enumerator.first == enumeratorName) return enumerator.second;
    }
    return {};
}

const TypeInfo* FindType(std::string_view name) {
    const auto entry = TheRegistry().byName.find(name);
    return entry == TheRegistry().byName.end() ? nullptr : entry->second;
}

const TypeInfo* FindType(const std::type_info& type) {
    const auto entry = TheRegistry().byClass.find(&type);
    return entry == TheRegistry().byClass.end() ? nullptr : entry->second;
}

// Uses the entity's actual class. An unregistered one gets a table with just a kind and a name, so
// even the members of a described base are not found through it.
const TypeInfo& TypeOf(const Entity& entity) {
    const std::type_info& type = typeid(entity);
    if (const TypeInfo* registered = FindType(type)) return *registered;
    return TheRegistry()
        .unregistered.try_emplace(&type, TypeInfo{.kind = TypeInfo::Kind::Entity, .name = ShortTypeName(type)})
        .first->second;
}

Value CallOperation(Entity& entity, std::string_view name, std::span<const Value> arguments) {
    const OperationInfo* operation = TypeOf(entity).FindOperation(name);
    if (!operation) throw std::invalid_argument(fmt::format("{} has no operation {}", TypeOf(entity).name, name));
    return operation->call(&entity, arguments);
}

// For a field the address is that of the field; for a property it serves as the owner passed to
// its get and set.
Place::Place(void* owner, const Member& member)
    : m_type(&member.type()),
      m_address(static_cast<char*>(owner) + member.offset),
      m_property(member.IsProperty() ? &member : nullptr) {}

const TypeInfo& Place::Info() const {
    return m_channel < 0 ? *m_type : TypeOf<float>();
}

// After a failed step the remaining names are passed over and the result is empty. An empty path
// still makes one step, with an empty name.
std::optional<Place> Place::Find(std::string_view path) const {
    std::optional<Place> place = *this;
    for (const std::string& name : Split(path, '.')) {
        if (place) place = place->Step(name);
    }
    return place;
}

std::optional<Place> Place::Step(std::string_view name) const {
    if (const Member* member = m_type->FindMember(name)) return Place(m_address, *member);

    if (m_type->kind == TypeInfo::Kind::List) {
        // -1 becomes the largest size_t, so the range check below also turns away names that are
        // not numbers.
        const auto index = static_cast<size_t>(ParseInteger(name).value_or(-1));
        if (index >= m_type->size(m_address)) return {};
        return Place(m_type->element(), m_type->at(m_address, index));
    }

    Value value = Get();
    // Follows the handle and looks the name up in the entity it refers to; an empty handle ends
    // the path.
    if (const auto* entity = std::get_if<Ref<Entity>>(&value))
        return *entity ? Place(**entity).Step(name) : std::nullopt;

    // The second four letters repeat the first: "b" is at 6, and 6 % 4 is 2, the same as "z". Both
    // spellings work on vectors and colours. A channel itself reads as a float, so a further
    // letter finds nothing.
    const size_t letter = name.size() == 1 ? std::string_view("xyzwrgba").find(name) : std::string_view::npos;
    Place channel = *this;
    channel.m_channel = static_cast<int>(letter % 4);
    if (letter == std::string_view::npos || !Channel(value, channel.m_channel)) return {};
    return channel;
}

Value Place::Get() const {
    // Containers and scene events read as their count; types with neither size nor get, such as
    // records, as an empty Value.
    if (m_type->size) return static_cast<int64_t>(m_type->size(m_address));
    if (!m_type->get) return {};
    Value value = m_property ? m_property->get(m_address) : m_type->get(m_address);
    if (m_channel >= 0) return *Channel(value, m_channel);
    return value;
}

bool Place::Set(const Value& value) const {
    if (m_channel >= 0) {
        // Reads the whole value, changes one float and writes it all back, so that a property's
        // setter runs: setting "g" of a colour passes on r, b and a as read. If the number does
        // not convert, nothing is written.
        Place whole = *this;
        whole.m_channel = -1;
        Value changed = whole.Get();
        return Convert(value, *Channel(changed, m_channel)) && whole.Set(changed);
    }
    if (m_property) return m_property->set && m_property->set(m_address, value);
    return m_type->set && m_type->set(m_address, value);
}

}  // namespace vmag
