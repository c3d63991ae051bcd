#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace vmag {

template <class T>
class Type;
class Entity;

// A slot of the entity table and the generation that occupied it. Slot 0 is always empty.
struct EntityId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    Entity* Find() const;
    // Starts loading what Find will read.
    void Prefetch() const;
    bool operator==(const EntityId&) const = default;
};

// Whatever a Ref can point at: objects, components and assets. Main thread only.
// In a class with several bases, the one that derives from Entity comes first.
class Entity {
public:
    Entity();
    virtual ~Entity() { Expire(); }
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    EntityId Id() const { return m_id; }
    // Says which entity this is in a log line.
    virtual std::string LogName() const;

protected:
    // From here on every Ref to this entity tests as none.
    void Expire();

private:
    EntityId m_id;
};

// Shared data that outlives scenes: a table, a sprite, a sound.
class Asset : public Entity {
public:
    std::string name;

    std::string LogName() const override { return name; }
};

namespace detail {

struct EntitySlot {
    Entity* entity;
    uint32_t generation;
};
extern EntitySlot* g_entitySlots;

[[noreturn]] void ThrowEmptyRef(const std::type_info& pointerType);
void LogCurrentException(const Entity* culprit);

}  // namespace detail

inline Entity* EntityId::Find() const {
    const detail::EntitySlot& entry = detail::g_entitySlots[slot];
    return entry.generation == generation ? entry.entity : nullptr;
}

inline void EntityId::Prefetch() const {
    __builtin_prefetch(&detail::g_entitySlots[slot]);
}

// A checked handle. It tests as none once its entity is destroyed, and using it then throws.
// T may be only forward-declared where the handle is stored or tested, and may be an interface of the entity.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Entity, U> Ref(U* entity)
        : m_id(entity ? entity->Id() : EntityId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Entity, U> Ref(U& entity) : m_id(entity.Id()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : m_id(other.Id()) {}

    explicit operator bool() const { return m_id.Find() != nullptr; }
    EntityId Id() const { return m_id; }

    // Null for none. Do not keep the pointer beyond the current callback.
    T* Pointer() const {
        if constexpr (std::is_base_of_v<Entity, T>) {
            return static_cast<T*>(m_id.Find());
        } else {
            return dynamic_cast<T*>(m_id.Find());
        }
    }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* entity = Pointer();
        if (!entity) detail::ThrowEmptyRef(typeid(T*));
        return *entity;
    }

    // The same entity as a U, or none when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>::From(m_id.Find());
    }
    static Ref From(Entity* entity) {
        Ref ref;
        if (dynamic_cast<T*>(entity)) ref.m_id = entity->Id();
        return ref;
    }

    // All handles that are none are equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a.m_id.Find() == b.m_id.Find(); }

private:
    EntityId m_id;
};

// Runs a callback and turns what it throws into an error line that names `culprit`, which may be null.
template <class Callback>
void Guarded(const Entity* culprit, Callback&& callback) {
    try {
        callback();
    } catch (...) {
        detail::LogCurrentException(culprit);
    }
}

// A class's name without its namespaces.
std::string ShortTypeName(const std::type_info& type);
// How many entities are alive.
size_t EntityCount();

}  // namespace vmag
