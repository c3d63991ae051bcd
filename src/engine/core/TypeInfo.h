#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

// What the engine knows about a type at run time. Types write their descriptions through Type.h.
namespace vmag {

struct TypeInfo;
// Types refer to each other in circles, so descriptions name them through a call.
using TypeGetter = const TypeInfo& (*)();
// What a type's own content rule has found wrong, one sentence each.
using Problems = std::vector<std::string>;

// A field or a property.
struct Member {
    std::string_view name;
    TypeGetter type = nullptr;
    std::ptrdiff_t offset = 0;
    // Set for properties only; a read-only one has no setter.
    std::function<Value(void* owner)> get;
    std::function<bool(void* owner, const Value&)> set;
    bool stored = false;
    bool required = false;
    bool shorthand = false;

    // Content must give it a value.
    Member& Required() {
        required = true;
        return *this;
    }
    // Content may set this property, and copies take it over. Its setter runs before the owner wakes.
    Member& Stored() {
        stored = true;
        return *this;
    }
    // Content may write this one field's value in place of the whole record.
    Member& Shorthand() {
        shorthand = true;
        return *this;
    }

    bool IsProperty() const { return get != nullptr; }
};

struct OperationInfo {
    std::string_view name;
    std::vector<TypeGetter> parameters;
    // A static operation ignores `owner`.
    bool isStatic = false;
    // Throws when the arguments do not fit.
    std::function<Value(void* owner, std::span<const Value> arguments)> call;
};

struct TypeInfo {
    enum class Kind { Simple, Enum, Ref, List, Optional, Map, Record, Entity, SceneEvent, Node };

    Kind kind = Kind::Simple;
    std::string name;
    // All but entities.
    void (*assign)(void* to, const void* from) = nullptr;

    // Simple, Enum and Ref.
    Value (*get)(const void* place) = nullptr;
    bool (*set)(void* place, const Value& value) = nullptr;
    // Simple and Enum: turns a value into one of this type, or returns false.
    bool (*coerce)(Value& value) = nullptr;
    std::vector<std::pair<std::string, int64_t>> enumerators;

    // Ref and Entity: whether an entity is of the type, and whether that is a kind of asset.
    bool (*accepts)(Entity* entity) = nullptr;
    bool isAsset = false;
    const std::type_info* target = nullptr;

    // List, Optional and Map. `append` adds a default element; only maps use the key.
    TypeGetter element = nullptr;
    size_t (*size)(const void* place) = nullptr;
    void* (*at)(void* place, size_t index) = nullptr;
    void* (*append)(void* place, const std::string& key) = nullptr;
    void (*clear)(void* place) = nullptr;

    // SceneEvent.
    size_t raisedArguments = 0;

    // Record and Entity, with what their base classes describe.
    std::vector<Member> members;
    std::vector<OperationInfo> operations;
    std::vector<std::function<void(const void* owner, Problems&)>> rules;

    // Entity. `load` is set for assets that come from files of their own kind.
    std::unique_ptr<Entity> (*create)() = nullptr;
    std::function<std::unique_ptr<Asset>(const std::string& name)> load;

    const Member* FindMember(std::string_view memberName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
    // Empty for a value without a name.
    std::string_view EnumeratorName(int64_t value) const;
    std::optional<int64_t> EnumeratorValue(std::string_view enumeratorName) const;
};

// Registered types only; null for others.
const TypeInfo* FindType(std::string_view name);
const TypeInfo* FindType(const std::type_info& type);
// The description of an entity's own class; an empty one when that is not registered.
const TypeInfo& TypeOf(const Entity& entity);

// Calls a described operation; throws when there is none of that name or the arguments do not fit.
Value CallOperation(Entity& entity, std::string_view name, std::span<const Value> arguments = {});

// Somewhere a described value lives: an entity, one of its members, or something inside one.
// It is valid for as long as that memory is.
class Place {
public:
    Place(const TypeInfo& type, void* address) : m_type(&type), m_address(address) {}
    Place(void* owner, const Member& member);
    explicit Place(Entity& entity) : Place(TypeOf(entity), &entity) {}

    // Follows "a.b.c" through members, handles, list indices and the x y z w or r g b a of vectors and colours.
    std::optional<Place> Find(std::string_view path) const;

    const TypeInfo& Info() const;
    // Null for a property.
    void* Address() const { return m_property ? nullptr : m_address; }
    // A list reads as its length, a record as nothing.
    Value Get() const;
    // False when the value does not fit or the place is read-only.
    bool Set(const Value& value) const;

private:
    std::optional<Place> Step(std::string_view name) const;

    const TypeInfo* m_type;
    // For a property, its owner.
    void* m_address;
    const Member* m_property = nullptr;
    int m_channel = -1;
};

}  // namespace vmag
