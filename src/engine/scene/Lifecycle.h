#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// Takes objects and components through their lives and calls their callbacks. For the engine's own use.
// Memory is freed only by FlushDestruction, outside every callback, so `this` stays valid whatever a callback does.
class Lifecycle {
public:
    // The hidden parents of everything in the scene and of the templates.
    static Object& SceneHolder();
    static Object& TemplateHolder();

    // The object stays dormant until RefreshActivity, so that it can be filled first.
    static Object& CreateDormant(Object& parent);
    static void MoveDormant(Object& object, Object& parent) { parent.Adopt(object.Detach()); }
    // Throws unless the type is a registered component that can be made.
    static Component& AttachNew(Object& object, const TypeInfo& type);
    // Brings an object's subtree in line with its active flags: all wakes first, then the enables or disables.
    static void RefreshActivity(Object& object);
    static void Refresh(Component& component);
    // Makes the children of a dormant object the scene's top objects and wakes them together.
    static void Unpack(Object& dormant);

    static void RunPendingStarts();
    static void RunFixedStep();
    static void RunFrame();
    static void RunLateFrame();
    static void DeclineTick(Component& component, int tick);
    static void AnnounceFocus(bool focused);
    static void AnnounceQuit();

    static void Doom(Object& object);
    static void Doom(Component& component);
    static void Dismantle(Object& object);
    static void Dismantle(Component& component);
    static void FlushDestruction();

    static void KeepAcrossScenes(Object& object) { object.Root().m_persistent = true; }
    static void DestroyScene(bool withPersistent);

private:
    static void SpreadActivity(Object& object);
    static void RunCallbacksFrom(size_t first);
    static void Wake(Component& component);
    static void JoinTicks(Component& component);
    static void LeaveTicks(Component& component);
    static void MarkDoomed(Object& object);
    static void Retire(std::span<const Ref<Object>> objects);
    static void MarkDismantled(Object& object, std::vector<Object*>& subtree);
    static void Retire(Component& component);
    static void RunTick(int tick, void (Component::*callback)());
};

}  // namespace vmag
