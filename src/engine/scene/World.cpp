/*
 * Makes, finds and destroys scene objects and runs the frame in a fixed order. New objects start
 * dormant below a parent or the hidden scene holder, are filled, and then wake through Lifecycle.
 * Modules enter their functions in a table by phase through FrameSystem, and World::Step runs
 * those phases in between the component callbacks, routines and destruction points.
 */
#include "engine/scene/World.h"

#include <map>

#include "engine/core/Task.h"
#include "engine/scene/Copy.h"
#include "engine/scene/Lifecycle.h"

namespace vmag {
namespace {

using Systems = std::multimap<int, void (*)()>;

// Being local to the function, the table exists before the first FrameSystem enters it, whatever
// order static objects are built in. Its size relies on Reset being the last Phase.
Systems& SystemsOf(Phase phase) {
    static Systems systems[static_cast<int>(Phase::Reset) + 1];
    return systems[static_cast<int>(phase)];
}

Object& HolderFor(Ref<Object> parent) {
    return parent ? *parent : Lifecycle::SceneHolder();
}

// The handle is taken by value because the coroutine outlives the call that starts it.
Routine DestroyLater(Ref<Object> object, float seconds) {
    co_await Seconds(seconds);
    Destroy(object);
}

// Calls `visit` for the objects below `parent`, depth first, until it returns true.
template <class Visit>
Ref<Object> Walk(const Object& parent, Search search, const Visit& visit) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Object& child = parent.Child(i);
        // Skipping an inactive child skips everything below it, even objects whose own flag is
        // set.
        if (search == Search::ActiveOnly && !child.IsActiveSelf()) continue;
        if (visit(child)) return child;
        if (const auto found = Walk(child, search, visit)) return found;
    }
    return {};
}

}  // namespace

Object& CreateObject(std::string name, Ref<Object> parent) {
    Object& object = Lifecycle::CreateDormant(HolderFor(parent));
    object.name = std::move(name);
    Lifecycle::RefreshActivity(object);
    return object;
}

Object& Spawn(const Object& original, Ref<Object> parent) {
    Object& copy = CopyDormant(original, HolderFor(parent));
    Lifecycle::RefreshActivity(copy);
    return copy;
}

Object& Spawn(const Object& original, Vec3 position, Quat rotation, Ref<Object> parent) {
    Object& copy = CopyDormant(original, HolderFor(parent));
    // The pose is set before the refresh, so waking components already see it.
    copy.SetPosition(position);
    copy.SetRotation(rotation);
    Lifecycle::RefreshActivity(copy);
    return copy;
}

Object& SpawnInactive(const Object& original, Ref<Object> parent) {
    Object& copy = CopyDormant(original, HolderFor(parent));
    copy.SetActive(false);
    return copy;
}

void Destroy(Ref<Object> object, float afterSeconds) {
    if (!object) return;
    // Zero and negative delays doom at once, which is also how DestroyLater ends without starting
    // another routine.
    if (afterSeconds > 0) {
        Routines::Start(*object, DestroyLater(object, afterSeconds));
    } else {
        Lifecycle::Doom(*object);
    }
}

void Destroy(Ref<Component> component) {
    if (component) Lifecycle::Doom(*component);
}

void DestroyNow(Ref<Object> object) {
    if (object) Lifecycle::Dismantle(*object);
}

void DestroyNow(Ref<Component> component) {
    if (component) Lifecycle::Dismantle(*component);
}

void KeepAcrossScenes(Object& object) {
    Lifecycle::KeepAcrossScenes(object);
}

FrameSystem::FrameSystem(Phase phase, void (*run)(), int order) {
    SystemsOf(phase).emplace(order, run);
}

const Object& World::Top() {
    return Lifecycle::SceneHolder();
}

void World::Run(Phase phase) {
    // Lower orders run first, and equal orders run in the order they were registered.
    for (const auto& [order, run] : SystemsOf(phase)) Guarded(nullptr, run);
}

void World::Step(float realSeconds, const std::function<void()>& draw) {
    Clock::BeginFrame(realSeconds);
    Lifecycle::RunPendingStarts();
    Run(Phase::Network);
    MainThread::RunPosted();
    Run(Phase::Input);
    Clock::RunFixedSteps([] {
        Lifecycle::RunFixedStep();
        Run(Phase::Physics);
    });
    Lifecycle::RunFrame();
    Routines::ResumeDue();
    Run(Phase::Animation);
    Lifecycle::RunLateFrame();
    // What this frame's callbacks doomed is gone before layout and drawing.
    Lifecycle::FlushDestruction();

    Run(Phase::Layout);
    Run(Phase::Presentation);
    if (draw) draw();
    Routines::ResumeAtFrameEnd();
    // Takes what was doomed since the first flush, so that scene loading starts without it.
    Lifecycle::FlushDestruction();
    Run(Phase::SceneLoad);
    Run(Phase::FrameEnd);
}

void World::AnnounceFocus(bool focused) {
    Lifecycle::AnnounceFocus(focused);
}
void World::AnnounceQuit() {
    Lifecycle::AnnounceQuit();
}

void World::Reset() {
    Lifecycle::DestroyScene(true);
    Routines::StopAll();
    Run(Phase::Reset);
    // Comes after the Reset phase so that anything doomed there goes too.
    Lifecycle::FlushDestruction();
    Clock::Reset();
}

// Among equal names the first in depth-first order wins, so a child comes before its parent's next
// sibling.
Ref<Object> FindNamed(std::string_view name, Search search) {
    return Walk(World::Top(), search, [name](const Object& object) { return object.name == name; });
}

Ref<Object> FindTagged(std::string_view tag, Search search) {
    return Walk(World::Top(), search, [tag](const Object& object) { return object.tag == tag; });
}

}  // namespace vmag
