#pragma once

#include "engine/ui/UiRect.h"

namespace vmag {

// Fades, scales, locks or lets touches through everything on and under its object.
class UiGroup final : public UiComponent {
public:
    float alpha = 1;
    // Of the drawing alone, about the object's pivot, as a panel pops in: touches land where it settles, from the
    // first frame on, and a tap whose press and lift fall in different frames stays on its target.
    float scale = 1;
    // When off, the controls still stop touches but do nothing.
    bool interactable = true;
    // When off, touches pass as if nothing were here.
    bool takesTouches = true;

    static void Describe(Type<UiGroup>& type);
};

// Keeps the drawing and the touches of its children within its rectangle.
class UiClip final : public UiComponent {};

}  // namespace vmag
