#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

// Making, finding and destroying the objects of the scene, and running its frames.
namespace vmag {

Object& CreateObject(std::string name, Ref<Object> parent = {});

// Copies a template or any other object, with its described fields; handles into it then point into the copy.
// The copy keeps the original's local pose, or takes the given one in the world, and wakes inside the call.
Object& Spawn(const Object& original, Ref<Object> parent = {});
Object& Spawn(const Object& original, Vec3 position, Quat rotation = kNoRotation, Ref<Object> parent = {});
// The copy is inactive and has not woken.
Object& SpawnInactive(const Object& original, Ref<Object> parent = {});

// Destroys at the next destruction point of the frame, or after a delay in game time. None is ignored.
void Destroy(Ref<Object> object, float afterSeconds = 0);
void Destroy(Ref<Component> component);
void DestroyNow(Ref<Object> object);
void DestroyNow(Ref<Component> component);
// Lets the object's root, with all under it, survive scene loads.
void KeepAcrossScenes(Object& object);

// The points of a frame at which the engine's other modules run, in order. docs/architecture.md has the whole frame.
enum class Phase {
    Network,  // before task continuations
    Input,
    Physics,    // after the components' callbacks of each fixed step
    Animation,  // between routines and late callbacks
    Layout,
    Presentation,  // the last before drawing, also in frames that are not drawn: particles, trails, sound
    SceneLoad,
    FrameEnd,
    // Not part of a frame: World::Reset, after the last object has gone.
    Reset,
};

// A module's static FrameSystem has its function called in that phase of every frame. Higher orders run later.
struct FrameSystem {
    FrameSystem(Phase phase, void (*run)(), int order = 0);
};

namespace World {

// The hidden object whose children are the scene's top objects.
const Object& Top();
// Runs one frame of that real length. `draw` is called when the picture is ready.
void Step(float realSeconds, const std::function<void()>& draw = {});
// Runs one phase by itself, such as Network while the game stands still.
void Run(Phase phase);
void AnnounceFocus(bool focused);
void AnnounceQuit();
// Destroys all objects and returns the engine to how it began.
void Reset();

}  // namespace World

// These walk the whole scene: keep what they find rather than asking every frame.
template <class T>
Ref<T> Find(Search search = Search::ActiveOnly) {
    return World::Top().GetInChildren<T>(search);
}
template <class T>
std::vector<Ref<T>> FindAll(Search search = Search::ActiveOnly) {
    return World::Top().GetAllInChildren<T>(search);
}
Ref<Object> FindNamed(std::string_view name, Search search = Search::ActiveOnly);
Ref<Object> FindTagged(std::string_view tag, Search search = Search::ActiveOnly);

}  // namespace vmag
