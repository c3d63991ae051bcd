#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace vmag {

class AspectFitter;
class Canvas;
class ContentFitter;
class Control;
class Graphic;
class LayoutItem;
class Object;
class StackLayout;
class UiClip;
class UiGroup;

// The interface components of one object, looked up once rather than in every frame's layout and drawing.
class UiParts {
public:
    std::vector<Ref<Graphic>> graphics;
    Ref<Canvas> canvas;
    Ref<UiGroup> group;
    Ref<UiClip> clip;
    Ref<Control> control;
    Ref<StackLayout> layout;
    Ref<LayoutItem> item;
    Ref<ContentFitter> contentFitter;
    Ref<AspectFitter> aspectFitter;

    // Looks again when the object has gained a component.
    void Refresh(const Object& object);

private:
    EntityId m_newestComponent;
};

// Null for a part that is missing or disabled.
template <class T>
T* IfEnabled(const Ref<T>& part) {
    T* component = part.Pointer();
    return component && component->IsEnabled() ? component : nullptr;
}

}  // namespace vmag
