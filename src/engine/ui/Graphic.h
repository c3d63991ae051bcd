#pragma once

#include "engine/ui/UiRect.h"

namespace vmag {

class Painter;

// Something that a canvas draws in an object's rectangle, in hierarchy order. Disable it to hide it.
class Graphic : public UiComponent {
public:
    Color color;
    // Whether touches stop here instead of reaching what lies behind. Controls take touches without it.
    bool takesTouches = false;

    void SetAlpha(float alpha) { color.a = alpha; }

    // The painter is in the object's space. `tint` is the colour, as changed by the groups and controls above.
    virtual void Draw(Painter& painter, const Rect& area, Color tint) = 0;
    // The size that would just hold it. Fitters ask every frame.
    virtual float PreferredWidth() { return 0; }
    virtual float PreferredHeight(float /*width*/) { return 0; }

    static void Describe(Type<Graphic>& type) {
        type.Field("color", &Graphic::color);
        type.Field("takesTouches", &Graphic::takesTouches);
    }
};

}  // namespace vmag
