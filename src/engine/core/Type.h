/*
 * Builds, from C++ types, the run-time tables through which values are read, set, listed and
 * called by name. TypeOf makes a table on first use through MakeTypeInfo, which branches on what
 * kind of type T is. Records and entities are handed a Type<T>, whose calls inside Describe add
 * members, operations and rules to that table. The types of members, elements and parameters are
 * kept as TypeOf functions and asked for later, so a record may hold a list of itself.
 */
#pragma once

#include <bit>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/TypeInfo.h"

// Makes a component or asset type known by name. It goes in the type's .cpp, inside the namespace.
#define REGISTER_TYPE(T) \
    [[maybe_unused]] static const bool kRegistered##T = ::vmag::detail::Register(::vmag::TypeOf<T>())

namespace vmag {

// Describable types: bool, int, int64_t, float, double, std::string, Vec2, Vec3, Vec4, Color, enumerations (their names
// are found by themselves for the values -1..62), Ref, scene events, Node, records and entities with a static Describe,
// and std::vector, std::optional and std::map (by string) of these.
template <class T>
const TypeInfo& TypeOf();

// clang-format off
template <> const TypeInfo& TypeOf<bool>();
template <> const TypeInfo& TypeOf<int>();
template <> const TypeInfo& TypeOf<int64_t>();
template <> const TypeInfo& TypeOf<float>();
template <> const TypeInfo& TypeOf<double>();
template <> const TypeInfo& TypeOf<std::string>();
template <> const TypeInfo& TypeOf<Vec2>();
template <> const TypeInfo& TypeOf<Vec3>();
template <> const TypeInfo& TypeOf<Vec4>();
template <> const TypeInfo& TypeOf<Color>();
// clang-format on

namespace detail {

bool Register(const TypeInfo& type);
void AddEnumerators(TypeInfo& type, std::span<const char* const> signatures, int64_t first);
bool ConvertEnum(const TypeInfo& type, const Value& value, int64_t& out);
void ReadArguments(std::span<const Value> arguments, std::initializer_list<Place> parameters);

// Copies through untyped pointers; both have to point to a real T. MakeTypeInfo leaves it out for
// entities.
template <class T>
void Assign(void* to, const void* from) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

// Brings a value into T's own form by a round trip through set and get: an enumerator's name comes
// out as its number. On failure `value` stays as it was.
template <class T>
bool Coerce(Value& value) {
    T converted{};
    if (!TypeOf<T>().set(&converted, value)) return false;
    value = TypeOf<T>().get(&converted);
    return true;
}

// Matches exact instances of Template, their default arguments included. A const type or a class
// derived from an instance does not match.
template <class T, template <class...> class Template>
inline constexpr bool kIs = false;
template <template <class...> class Template, class... Args>
inline constexpr bool kIs<Template<Args...>, Template> = true;

// How a parameter or result is held while it passes through a Value.
template <class T, class Bare = std::remove_cvref_t<T>>
using Held = std::conditional_t<std::is_same_v<Bare, std::string_view>, std::string, Bare>;

// False for void, which sends CallWith into the branch that returns an empty Value.
template <class T>
inline constexpr bool kFitsValue = std::is_enum_v<T> || kIs<T, Ref> || std::is_constructible_v<Value, T>;

// Makes one default-constructed variable per parameter, fills them from `arguments` and calls
// `function` with them. What the function changes through a reference parameter is lost with the
// tuple. A result that does not fit a Value is dropped.
template <class... Args, class Function>
Value CallWith(std::span<const Value> arguments, Function&& function) {
    std::tuple<Held<Args>...> held;
    return std::apply(
        [&](auto&... values) -> Value {
            // Throws on a wrong count or an argument that does not convert, so `function` does not
            // run with half-read arguments.
            ReadArguments(arguments, {Place(TypeOf<Held<Args>>(), &values)...});
            using Result = Held<decltype(function(values...))>;
            if constexpr (kFitsValue<Result>) {
                return ToValue(Result(function(values...)));
            } else {
                function(values...);
                return {};
            }
        },
        held);
}

}  // namespace detail

// Goes through the type's own getter, so an enumeration turns into an int64_t and a Ref<T> into a
// Ref<Entity>.
template <class T>
Value ToValue(const T& value) {
    static_assert(detail::kFitsValue<T>, "only simple values, enumerations and handles fit a Value");
    return TypeOf<T>().get(&value);
}

// What a type's `static void Describe(Type<T>&)` writes its description with. Names must be string literals.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : m_info(info) {}

    // Takes over what the first base class describes. Not needed for Component and Asset themselves.
    template <class B>
    void Base() {
        // The copied offsets and casts count from the start of B, so B has to begin where T does.
        // A plain base under a class with virtual functions would sit behind the vtable pointer.
        static_assert(std::is_base_of_v<B, T> && std::is_polymorphic_v<B> == std::is_polymorphic_v<T>);
        // These assignments replace what is there, so Base has to come first in Describe. Entries
        // added later win over inherited ones of the same name, because lookup starts at the back.
        m_info.members = TypeOf<B>().members;
        m_info.operations = TypeOf<B>().operations;
        m_info.rules = TypeOf<B>().rules;
    }

    // A field that content sets and copies take over.
    template <class F, class Class>
    Member& Field(std::string_view name, F Class::*field) {
        return State(name, field).Stored();
    }

    // Run-time state: the driver, bindings and animation reach it, content and copies do not.
    template <class F, class Class>
    Member& State(std::string_view name, F Class::*field) {
        // `F Class::*` also matches a member function, with a function type as F; this stops it
        // with a readable message.
        static_assert(!std::is_function_v<F>, "describe functions with Property or Operation");
        // Turning a base's field pointer into one of T adds the base's own position: a field at 4
        // in a base that starts 16 bytes into T gives 20.
        F T::*own = field;
        // In the Itanium ABI a pointer to a data member is its offset.
        return m_info.members.emplace_back(Member{name, &TypeOf<F>, std::bit_cast<std::ptrdiff_t>(own)});
    }

    // A simple value behind member functions, or behind callables that take the owner first.
    template <class Getter, class Setter = std::nullptr_t>
    Member& Property(std::string_view name, Getter getter, Setter setter = nullptr) {
        using V = detail::Held<std::invoke_result_t<Getter, T&>>;
        // No offset is given, since get and set are handed the owner and not the address of a
        // field.
        Member& member = m_info.members.emplace_back(Member{name, &TypeOf<V>});
        // std::invoke takes both a member function and a callable. V makes an own copy first, so a
        // getter may return a reference or a string_view.
        member.get = [getter](void* owner) { return ToValue(V(std::invoke(getter, *static_cast<T*>(owner)))); };
        // Without a setter `set` stays empty, and Place::Set returns false for the property.
        if constexpr (!std::is_null_pointer_v<Setter>) {
            member.set = [setter](void* owner, const Value& value) {
                // Converting into a fresh V keeps a value that does not fit away from the setter.
                V converted{};
                if (!TypeOf<V>().set(&converted, value)) return false;
                std::invoke(setter, *static_cast<T*>(owner), std::move(converted));
                return true;
            };
        }
        // The reference points into a vector, so finish with it before describing the next member,
        // which may move the elements.
        return member;
    }

    // A function with simple arguments, for scene events, animation events and the driver.
    template <class R, class Class, class... Args>
    void Operation(std::string_view name, R (Class::*method)(Args...)) {
        AddMethod<Args...>(name, method);
    }
    template <class R, class Class, class... Args>
    void Operation(std::string_view name, R (Class::*method)(Args...) const) {
        AddMethod<Args...>(name, method);
    }
    template <class R, class... Args>
    void Operation(std::string_view name, R (*function)(Args...)) {
        // The owner pointer is ignored, which is what the `true` for isStatic records.
        AddOperation<Args...>(name, true, [function](void*, std::span<const Value> arguments) {
            return detail::CallWith<Args...>(arguments, function);
        });
    }

    // Checks an instance that content made, once all that it refers to is loaded. Components are not awake then.
    void Rule(void (T::*rule)(Problems&) const) {
        m_info.rules.push_back(
            [rule](const void* owner, Problems& problems) { (static_cast<const T*>(owner)->*rule)(problems); });
    }

    // Makes assets of this type come from `load` instead of the tables. It returns null for an unknown name.
    void Loader(std::unique_ptr<T> (*load)(const std::string& name)) { m_info.load = load; }

private:
    // Wraps a method so that it can be called with an untyped owner. The cast from void* adjusts
    // nothing, so the owner passed in must already be the address of a T.
    template <class... Args, class Method>
    void AddMethod(std::string_view name, Method method) {
        AddOperation<Args...>(name, false, [method](void* owner, std::span<const Value> arguments) {
            return detail::CallWith<Args...>(
                arguments, [&](auto&... values) { return (static_cast<T*>(owner)->*method)(values...); });
        });
    }

    // Lists the held types, so a string_view parameter shows up as std::string. SceneCalls::Run
    // uses the length of this list to decide how many raised arguments to pass on.
    template <class... Args, class Call>
    void AddOperation(std::string_view name, bool isStatic, Call call) {
        m_info.operations.push_back({name, {&TypeOf<detail::Held<Args>>...}, isStatic, call});
    }

    TypeInfo& m_info;
};

namespace detail {

// The compiler's text for this instance spells out kValue, by name if an enumerator has that
// value. AddEnumerators cuts the name out of it.
template <auto kValue>
constexpr const char* Signature() {
    return __PRETTY_FUNCTION__;
}

template <class E, int... kIndices>
void DescribeEnum(TypeInfo& info, std::integer_sequence<int, kIndices...>) {
    // Tries 64 values: -1 to 62 when the underlying type is signed, 0 to 63 when it is unsigned.
    // Enumerators beyond that get no name.
    constexpr int kFirst = std::is_signed_v<std::underlying_type_t<E>> ? -1 : 0;
    static constexpr const char* kSignatures[] = {Signature<static_cast<E>(kFirst + kIndices)>()...};
    info.kind = TypeInfo::Kind::Enum;
    AddEnumerators(info, kSignatures, kFirst);
    info.coerce = Coerce<E>;
    info.get = [](const void* place) { return Value(static_cast<int64_t>(*static_cast<const E*>(place))); };
    info.set = [](void* place, const Value& value) {
        int64_t number = 0;
        // `place` is written only after the conversion has succeeded.
        if (!ConvertEnum(TypeOf<E>(), value, number)) return false;
        *static_cast<E*>(place) = static_cast<E>(number);
        return true;
    };
}

// Shared by entities and handles: the table of a Ref<T> carries the name and class of T. `accepts`
// also takes derived classes and returns false for null.
template <class T>
void DescribeTarget(TypeInfo& info) {
    info.name = ShortTypeName(typeid(T));
    info.target = &typeid(T);
    info.isAsset = std::is_base_of_v<Asset, T>;
    info.accepts = [](Entity* entity) { return dynamic_cast<T*>(entity) != nullptr; };
}

template <class T>
void DescribeRef(TypeInfo& info, std::type_identity<Ref<T>>) {
    info.kind = TypeInfo::Kind::Ref;
    DescribeTarget<T>(info);
    // Looks the entity up by its id, so if Find gives null, an empty handle is returned.
    info.get = [](const void* place) { return Value(Ref<Entity>(static_cast<const Ref<T>*>(place)->Id().Find())); };
    info.set = [](void* place, const Value& value) {
        const auto* entity = std::get_if<Ref<Entity>>(&value);
        // An empty handle passes. One to an entity that is not a T is refused, and the place keeps
        // what it had.
        if (!entity || (*entity && !entity->As<T>())) return false;
        *static_cast<Ref<T>*>(place) = entity->As<T>();
        return true;
    };
}

// Gives three kinds of container one interface: `size` counts, `at` finds an element by number and
// `append` adds one and returns its address to be filled. `at` does not check the index. Use an
// address before the next change, since a growing vector moves its elements. There is no get or
// set, so Place::Get yields the count and Place::Set fails.
template <class C>
void DescribeContainer(TypeInfo& info) {
    info.clear = [](void* place) { *static_cast<C*>(place) = C(); };
    if constexpr (kIs<C, std::vector>) {
        info.kind = TypeInfo::Kind::List;
        info.element = &TypeOf<typename C::value_type>;
        info.size = [](const void* place) { return static_cast<const C*>(place)->size(); };
        info.at = [](void* place, size_t index) -> void* { return &(*static_cast<C*>(place))[index]; };
        info.append = [](void* place, const std::string&) -> void* { return &static_cast<C*>(place)->emplace_back(); };
    } else if constexpr (kIs<C, std::optional>) {
        info.kind = TypeInfo::Kind::Optional;
        info.element = &TypeOf<typename C::value_type>;
        // An optional counts as a list of 0 or 1 elements; `at` may be called only when it is 1.
        info.size = [](const void* place) -> size_t { return static_cast<const C*>(place)->has_value(); };
        info.at = [](void* place, size_t) -> void* { return &**static_cast<C*>(place); };
        // Replaces a value that is already there, so the count stays at 1.
        info.append = [](void* place, const std::string&) -> void* {
            return &static_cast<C*>(place)->emplace(typename C::value_type{});
        };
    } else {
        info.kind = TypeInfo::Kind::Map;
        info.element = &TypeOf<typename C::mapped_type>;
        info.size = [](const void* place) { return static_cast<const C*>(place)->size(); };
        // Numbers follow key order, and the walk from the beginning takes longer the higher the
        // index.
        info.at = [](void* place, size_t index) -> void* {
            return &std::next(static_cast<C*>(place)->begin(), index)->second;
        };
        // A key that exists already gives back its present element, with its contents.
        info.append = [](void* place, const std::string& key) -> void* { return &(*static_cast<C*>(place))[key]; };
    }
}

template <class T>
void DescribeEntity(TypeInfo& info) {
    info.kind = TypeInfo::Kind::Entity;
    DescribeTarget<T>(info);
    // Abstract classes and those without a public default constructor get no `create`.
    if constexpr (std::is_default_constructible_v<T>) {
        info.create = []() -> std::unique_ptr<Entity> { return std::unique_ptr<Entity>(new T()); };
    }
    Type<T> type(info);
    // An inherited Describe takes a Type of the base and does not accept this one. The branch
    // below then stops compilation, where otherwise the base's members would silently be missing.
    // A class with no Describe at all passes and has no members.
    if constexpr (requires { T::Describe(type); }) {
        T::Describe(type);
    } else {
        static_assert(
            !requires { &T::Describe; }, "a class whose base is described needs a Describe that calls Base");
    }
}

template <class T>
TypeInfo MakeTypeInfo() {
    TypeInfo info{.name = ShortTypeName(typeid(T))};
    if constexpr (!std::is_base_of_v<Entity, T>) info.assign = Assign<T>;

    if constexpr (std::is_base_of_v<Entity, T>) {
        DescribeEntity<T>(info);
    } else if constexpr (std::is_enum_v<T>) {
        DescribeEnum<T>(info, std::make_integer_sequence<int, 64>());
    } else if constexpr (kIs<T, Ref>) {
        DescribeRef(info, std::type_identity<T>());
    } else if constexpr (kIs<T, std::vector> || kIs<T, std::optional> || kIs<T, std::map>) {
        DescribeContainer<T>(info);
    } else if constexpr (kIs<T, SceneEventOf>) {
        info.kind = TypeInfo::Kind::SceneEvent;
        // Place::Get therefore gives the number of wired calls for a scene event.
        info.size = [](const void* place) { return static_cast<const T*>(place)->calls.size(); };
        info.raisedArguments = T::kArgumentCount;
    } else if constexpr (std::is_same_v<T, Node>) {
        info.kind = TypeInfo::Kind::Node;
    } else {
        // What is left counts as a record and needs a Describe that accepts Type<T>&. The simple
        // types have their own TypeOf and do not come here.
        info.kind = TypeInfo::Kind::Record;
        Type<T> type(info);
        T::Describe(type);
    }
    return info;
}

}  // namespace detail

// The table is built once and keeps its address, so pointers to it can be stored. A Describe must
// not ask for TypeOf of its own type, as that would enter the initialisation a second time.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = detail::MakeTypeInfo<T>();
    return info;
}

}  // namespace vmag
