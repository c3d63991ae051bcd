#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Paint.h"

namespace vmag {

class Sprite;

// The values of a material.
struct MaterialLook {
    Ref<Sprite> texture;  // "_MainTex": shown by lines, trails and meshes in place of their own sprite
    // These two move only art marked data-repeat. A rising offset slides the picture left and down.
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    Color color;
    Color tint;               // "_Albedotintcolor": multiplied in like `color`
    Color emission = kClear;  // "_EmissionColor": added, by its alpha; opaque white leaves a white silhouette
    BlendMode blend = BlendMode::Alpha;
    bool shine = false;       // "SHINE_ON": a bright diagonal band lies over a sprite
    float shineLocation = 0;  // "_ShineLocation": where, from 0 before the upper left to 1 past the lower right
};

// A look that renderers share. The functions reach its values by property name, and throw on an unknown one.
class Material : public Asset, public MaterialLook {
public:
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    void SetFloat(std::string_view property, float value);
    void SetKeyword(std::string_view keyword, bool on);
    void SetTextureOffset(std::string_view property, Vec2 offset);

    static void Describe(Type<Material>& type);
};

}  // namespace vmag
