/*
 * Maps slot numbers to live entities and reports what callbacks throw. An entity takes a slot when
 * constructed; Expire empties it and raises its generation, so ids handed out earlier no longer
 * match in EntityId::Find. LogCurrentException logs the exception being handled and, if it derives
 * from std::exception, raises UncaughtException.
 */
#include "engine/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/UncaughtException.h"

namespace vmag {
namespace {

// Initialized at compile time, so statics can test an empty Ref before the table exists.
constinit detail::EntitySlot g_emptySlot{};

struct EntityTable {
    std::vector<detail::EntitySlot> slots{g_emptySlot};
    std::vector<uint32_t> free;
};

// Never destroyed, so that statics may hold entities and handles.
EntityTable& Table() {
    static auto* table = new EntityTable;
    return *table;
}

// A handler that throws comes back here, and is not told of its own exception.
void Announce(const std::exception& error) {
    static bool announcing = false;
    if (std::exchange(announcing, true)) return;
    UncaughtException().Raise(error);
    announcing = false;
}

}  // namespace

Event<std::exception>& UncaughtException() {
    static auto* event = new Event<std::exception>;
    return *event;
}

constinit detail::EntitySlot* detail::g_entitySlots = &g_emptySlot;

Entity::Entity() {
    auto& [slots, free] = Table();
    if (free.empty()) {
        // A new slot passes through the free list, so both cases continue alike below.
        free.push_back(static_cast<uint32_t>(slots.size()));
        slots.push_back({});
        // Growth can move the array, and EntityId::Find reads it through this pointer.
        detail::g_entitySlots = slots.data();
    }
    m_id = {free.back(), slots[free.back()].generation};
    slots[m_id.slot].entity = this;
    free.pop_back();
}

void Entity::Expire() {
    // The destructor calls this again after an early Expire. Without the test the slot would be
    // listed as free twice and given to two entities.
    if (m_id.Find() != this) return;
    Table().slots[m_id.slot] = {nullptr, m_id.generation + 1};
    Table().free.push_back(m_id.slot);
}

std::string Entity::LogName() const {
    return ShortTypeName(typeid(*this));
}

void detail::ThrowEmptyRef(const std::type_info& pointerType) {
    std::string name = ShortTypeName(pointerType);
    // Drops the star of the pointer type.
    name.pop_back();
    throw std::runtime_error("used a missing or destroyed " + name);
}

void detail::LogCurrentException(const Entity* culprit) {
    const std::string prefix = culprit ? culprit->LogName() + ": " : "";
    try {
        // Rethrows to learn the type, so this must run inside a catch block.
        throw;
    } catch (const std::exception& error) {
        Log::Error("{}{}", prefix, error.what());
        Announce(error);
    } catch (...) {
        Log::Error("{}unknown exception", prefix);
    }
}

std::string ShortTypeName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    const std::string name = demangled ? demangled.get() : type.name();
    // Searching back from the first '<' skips colons in template arguments: vmag::Ref<vmag::Asset>
    // gives Ref<vmag::Asset>.
    const size_t scope = name.rfind(':', name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 1);
}

size_t EntityCount() {
    // The 1 is slot 0, which is never handed out.
    return Table().slots.size() - Table().free.size() - 1;
}

}  // namespace vmag
