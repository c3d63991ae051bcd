#pragma once

#include "engine/core/Type.h"

namespace vmag {

// What surrounds the letters. Distances are in ems; outline and blur together reach 0.17 at most.
struct TextEffects {
    float outline = 0;
    Color outlineColor = kBlack;
    Vec2 shadow{0, 0};  // its offset
    float shadowBlur = 0;
    Color shadowColor = kBlack.WithAlpha(0.6f);

    template <class T>
    static void DescribeEffects(Type<T>& type) {
        type.Field("outline", &TextEffects::outline);
        type.Field("outlineColor", &TextEffects::outlineColor);
        type.Field("shadow", &TextEffects::shadow);
        type.Field("shadowBlur", &TextEffects::shadowBlur);
        type.Field("shadowColor", &TextEffects::shadowColor);
    }
};

// Effects that many texts share.
class TextMaterial : public Asset, public TextEffects {
public:
    static void Describe(Type<TextMaterial>& type);
};

}  // namespace vmag
