#pragma once

#include "engine/ui/UiRect.h"

namespace vmag {

// Fades, locks or lets touches through everything on and under its object.
class UiGroup final : public UiComponent {
public:
    float alpha = 1;
    // When off, the controls still stop touches but do nothing.
    bool interactable = true;
    // When off, touches pass as if nothing were here.
    bool takesTouches = true;

    static void Describe(Type<UiGroup>& type);
};

// Keeps the drawing and the touches of its children within its rectangle.
class UiClip final : public UiComponent {};

}  // namespace vmag
