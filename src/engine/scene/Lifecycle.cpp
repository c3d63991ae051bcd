/*
 * Decides when components wake, enable, start, tick and die. Changes of activity are first spread
 * through the object tree and only then announced, so callbacks meet a consistent tree.
 * Destruction has two stages: Doom marks things and stops their ticks at once, and
 * FlushDestruction later runs the last callbacks, expires handles and frees the memory. Callbacks
 * may change activity or doom more while any of this runs, which is why lists are taken out before
 * they are walked and flags are set before calls.
 */
#include "engine/scene/Lifecycle.h"

namespace vmag {
namespace {

// One set for each Component::Tick, which serves as the index, so the length must match
// kTickCount.
ActiveSet<Component> g_ticking[3];
std::vector<Ref<Component>> g_pendingStarts;
// Components whose object changed activity and that have yet to hear of it. Nested changes stack up on top.
std::vector<Component*> g_changed;
// Waiting for FlushDestruction.
std::vector<Ref<Object>> g_doomedObjects;
std::vector<Ref<Component>> g_doomedComponents;
// Already dismantled but not yet freed, so that plain pointers to them, as in g_changed, hold
// until the flush ends.
std::vector<std::unique_ptr<Entity>> g_remains;

template <class Callback>
void ForEachOnActiveObjects(Callback callback) {
    // The list holds handles, and each is checked again because an earlier callback may have ended
    // that component.
    for (const Ref<Component>& component : FindAll<Component>()) {
        if (component) Guarded(component.Pointer(), [&] { callback(*component); });
    }
}

}  // namespace

// The holders are never destroyed: World::Reset empties them while the rest of the engine still stands.
Object& Lifecycle::SceneHolder() {
    static Object* holder = [] {
        auto* object = new Object;
        object->m_active = true;
        return object;
    }();
    return *holder;
}

// Unlike the scene holder it is not made active, so what hangs below it stays dormant.
Object& Lifecycle::TemplateHolder() {
    static auto* holder = new Object;
    return *holder;
}

Object& Lifecycle::CreateDormant(Object& parent) {
    auto* object = new Object;
    parent.Adopt(std::unique_ptr<Object>(object));
    return *object;
}

Component& Lifecycle::AttachNew(Object& object, const TypeInfo& type) {
    std::unique_ptr<Entity> entity = type.create ? type.create() : nullptr;
    // The entity is released from its pointer only after this check, so it is freed when this
    // throws.
    if (!dynamic_cast<Component*>(entity.get())) throw std::logic_error(type.name + " is no registered component");
    return object.Attach(std::unique_ptr<Component>(static_cast<Component*>(entity.release())));
}

void Lifecycle::RefreshActivity(Object& object) {
    const size_t first = g_changed.size();
    SpreadActivity(object);
    RunCallbacksFrom(first);
}

// Moves the children into the scene and dismantles the emptied object. Callbacks wait until the
// end, so the first child to wake already finds its siblings in place.
void Lifecycle::Unpack(Object& dormant) {
    const size_t first = g_changed.size();
    for (const Ref<Object>& child : dormant.Children()) {
        SceneHolder().Adopt(child->Detach());
        SpreadActivity(*child);
    }
    Dismantle(dormant);
    RunCallbacksFrom(first);
}

void Lifecycle::SpreadActivity(Object& object) {
    const bool active = object.m_activeSelf && !object.m_dismantled && object.m_parent->m_active;
    // Children depend on this flag alone from above, so if it stays the same nothing below needs a
    // visit.
    if (object.m_active == active) return;
    object.m_active = active;
    for (const auto& component : object.m_components) {
        // Delayed calls are left running here; they end only when the component is retired.
        if (!active) component->StopRoutines();
        g_changed.push_back(component.get());
    }
    for (const auto& child : object.m_children) SpreadActivity(*child);
}

// Everything wakes before anything is enabled, so OnEnable can rely on the others. A nested change
// uses the entries above `end` and removes them again: with five entries here, it takes the sixth
// onwards. Indices are used because such growth may move the array.
void Lifecycle::RunCallbacksFrom(size_t first) {
    const size_t end = g_changed.size();
    for (size_t i = first; i < end; ++i) Wake(*g_changed[i]);
    for (size_t i = first; i < end; ++i) Refresh(*g_changed[i]);
    g_changed.resize(first);
}

void Lifecycle::Wake(Component& component) {
    if (component.m_woken || component.m_doomed || !component.m_owner->m_active) return;
    // Set first, since OnWake may call SetEnabled, which leads back here.
    component.m_woken = true;
    Guarded(&component, [&] { component.OnWake(); });
}

// Brings a component in line with its flags and does nothing if it already is. A doomed one may
// still stop running but not begin.
void Lifecycle::Refresh(Component& component) {
    Wake(component);
    // Worked out after waking, because OnWake may have disabled the component.
    const bool running = component.m_woken && component.IsActiveAndEnabled() && !component.m_dismantled;
    if (component.m_running == running || (running && component.m_doomed)) return;
    component.m_running = running;
    if (!running) {
        LeaveTicks(component);
        return Guarded(&component, [&] { component.OnDisable(); });
    }
    if (component.m_started) {
        JoinTicks(component);
    } else {
        // Switching off and on before the start queues it twice; m_started makes the second entry
        // harmless.
        g_pendingStarts.emplace_back(component);
    }
    Guarded(&component, [&] { component.OnEnable(); });
}

void Lifecycle::JoinTicks(Component& component) {
    for (int tick = 0; tick < Component::kTickCount; ++tick) {
        if (component.m_wantsTick[tick]) g_ticking[tick].Add(component, component.m_tickets[tick]);
    }
}

void Lifecycle::LeaveTicks(Component& component) {
    for (int tick = 0; tick < Component::kTickCount; ++tick) g_ticking[tick].Remove(component.m_tickets[tick]);
}

// The flag keeps JoinTicks from adding the component to this tick again when it is next enabled.
void Lifecycle::DeclineTick(Component& component, int tick) {
    component.m_wantsTick[tick] = false;
    g_ticking[tick].Remove(component.m_tickets[tick]);
}

void Lifecycle::RunPendingStarts() {
    while (!g_pendingStarts.empty()) {
        // What OnStart enables lands in the emptied list and forms the next batch, still within
        // this call.
        auto batch = std::exchange(g_pendingStarts, {});
        // Stable, so that within both groups the order of enabling is kept.
        std::ranges::stable_partition(batch, [](const Ref<Component>& entry) { return entry && entry->StartsEarly(); });
        for (const Ref<Component>& entry : batch) {
            Component* component = entry.Pointer();
            if (!component || !component->m_running || component->m_started || component->m_doomed) continue;
            component->m_started = true;
            // Joined before OnStart: if that disables the component, LeaveTicks takes it out
            // again, whereas joining afterwards would leave a disabled one ticking.
            JoinTicks(*component);
            Guarded(component, [&] { component->OnStart(); });
        }
    }
}

// Starts come before every kind of tick, so a component enabled during OnFrame starts before the
// late frame.
void Lifecycle::RunTick(int tick, void (Component::*callback)()) {
    RunPendingStarts();
    g_ticking[tick].ForEach(
        [callback](Component& component) { Guarded(&component, [&] { (component.*callback)(); }); });
}

void Lifecycle::RunFixedStep() {
    RunTick(Component::kFixedStep, &Component::OnFixedStep);
}
void Lifecycle::RunFrame() {
    RunTick(Component::kFrame, &Component::OnFrame);
}
void Lifecycle::RunLateFrame() {
    RunTick(Component::kLateFrame, &Component::OnLateFrame);
}

void Lifecycle::AnnounceFocus(bool focused) {
    ForEachOnActiveObjects([focused](Component& component) { component.OnAppFocusChanged(focused); });
    ForEachOnActiveObjects([focused](Component& component) { component.OnAppPauseChanged(!focused); });
}

void Lifecycle::AnnounceQuit() {
    ForEachOnActiveObjects([](Component& component) { component.OnAppQuit(); });
}

void Lifecycle::Doom(Object& object) {
    g_doomedObjects.emplace_back(object);
    MarkDoomed(object);
}

// Reaches the children present now. One added later is not marked but still goes with its parent,
// since Retire walks the tree anew.
void Lifecycle::MarkDoomed(Object& object) {
    for (const auto& component : object.m_components) {
        component->m_doomed = true;
        LeaveTicks(*component);
    }
    for (const auto& child : object.m_children) MarkDoomed(*child);
}

void Lifecycle::Doom(Component& component) {
    g_doomedComponents.emplace_back(component);
    component.m_doomed = true;
    LeaveTicks(component);
}

void Lifecycle::Dismantle(Object& object) {
    const Ref<Object> one = object;
    Retire({&one, 1});
}

// Everything is disabled before anything is told of its end, and handles hold until all have been told.
void Lifecycle::Retire(std::span<const Ref<Object>> objects) {
    std::vector<Object*> tops;
    std::vector<Object*> all;
    for (const Ref<Object>& object : objects) {
        // Skips duplicates and objects inside a tree that was already marked.
        if (!object || object->m_dismantled) continue;
        tops.push_back(object.Pointer());
        MarkDismantled(*object, all);
    }
    // Being dismantled counts as inactive, so this runs OnDisable throughout the tree.
    for (Object* top : tops) RefreshActivity(*top);

    std::vector<Component*> components;
    for (Object* object : all) {
        for (const auto& component : object->m_components) components.push_back(component.get());
    }
    for (Component* component : components) Retire(*component);
    for (Component* component : components) component->Expire();
    for (Object* object : all) object->Expire();
    for (Object* top : tops) g_remains.push_back(top->Detach());
}

void Lifecycle::MarkDismantled(Object& object, std::vector<Object*>& subtree) {
    if (object.m_dismantled) return;
    object.m_dismantled = true;
    subtree.push_back(&object);
    for (const auto& child : object.m_children) MarkDismantled(*child, subtree);
}

void Lifecycle::Retire(Component& component) {
    if (std::exchange(component.m_dismantled, true)) return;
    // Set before Refresh, so a component that never woke is not woken just to be destroyed.
    component.m_doomed = true;
    Refresh(component);
    if (component.m_woken) Guarded(&component, [&] { component.OnDestroy(); });
    // Comes after OnDestroy, to catch routines and calls that it started.
    component.StopRoutines();
    component.CancelCalls();
}

void Lifecycle::Dismantle(Component& component) {
    if (component.m_dismantled) return;
    Retire(component);
    component.Expire();
    auto& siblings = component.m_owner->m_components;
    // Looked up only now, since the callbacks in Retire may have changed the list.
    const auto entry = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    g_remains.push_back(std::move(*entry));
    siblings.erase(entry);
}

void Lifecycle::FlushDestruction() {
    // Callbacks may doom more, so this repeats until both lists stay empty, and only then is
    // memory freed.
    while (!g_doomedComponents.empty() || !g_doomedObjects.empty()) {
        for (const Ref<Component>& component : std::exchange(g_doomedComponents, {})) {
            if (component) Dismantle(*component);
        }
        Retire(std::exchange(g_doomedObjects, {}));
    }
    g_remains.clear();
}

void Lifecycle::DestroyScene(bool withPersistent) {
    // Again and again, since what dies may leave new objects behind.
    for (;;) {
        auto leaving = SceneHolder().Children();
        // Only objects directly below the holder are asked; a persistent child goes with its
        // parent.
        std::erase_if(leaving, [&](const Ref<Object>& object) { return object->m_persistent && !withPersistent; });
        if (leaving.empty()) return;
        Retire(leaving);
        FlushDestruction();
    }
}

}  // namespace vmag
