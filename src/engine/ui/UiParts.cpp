/*
 * Collects an object's interface components and keeps them until the object's last component is a
 * different one.
 */
#include "engine/ui/UiParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiGroup.h"

namespace vmag {

void UiParts::Refresh(const Object& object) {
    // The list must not be empty. UiRect::Parts meets this, since the rectangle is itself a
    // component of the object it passes.
    const EntityId newest = object.Components().back()->Id();
    // The id of the last component stands for the whole list, which spares the lookups below in
    // most frames.
    if (std::exchange(m_newestComponent, newest) == newest) return;
    graphics = object.GetAll<Graphic>();
    canvas = object.Get<Canvas>();
    group = object.Get<UiGroup>();
    clip = object.Get<UiClip>();
    control = object.Get<Control>();
    layout = object.Get<StackLayout>();
    item = object.Get<LayoutItem>();
    contentFitter = object.Get<ContentFitter>();
    aspectFitter = object.Get<AspectFitter>();
}

}  // namespace vmag
