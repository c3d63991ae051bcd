#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace vmag {

// Shows a sprite over its rectangle, or plain colour without one. A sprite that has slice borders keeps them.
class Image final : public Graphic {
public:
    // A fill grows from the left, from the bottom, or clockwise from the top.
    enum class Fill { None, Horizontal, Vertical, Radial };

    Ref<Sprite> sprite;
    Fill fill = Fill::None;
    bool fillReversed = false;
    // Shrinks the picture to its own shape inside the rectangle.
    bool keepAspect = false;
    // Repeats the picture from the lower left.
    bool tiled = false;
    // Canvas units to one pixel of a border or tile.
    float pixelScale = 1;
    BlendMode blend = BlendMode::Alpha;
    // Its colours, emission and blending apply.
    Ref<Material> material;

    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }
    // Shows a sprite made at run time, and keeps it alive.
    void ShowOwnSprite(std::shared_ptr<Sprite> ownSprite);

    void Draw(Painter& painter, const Rect& area, Color tint) override;
    float PreferredWidth() override;
    float PreferredHeight(float width) override;

    static void Describe(Type<Image>& type);

private:
    const Sprite& Picture();
    void DrawWhole(Painter& painter, const Sprite& picture, const Rect& area, Color tint, const Paint& paint) const;
    void DrawLinearFill(Painter& painter, const Sprite& picture, const Rect& area, Color tint,
                        const Paint& paint) const;
    void DrawRadialFill(Painter& painter, const Sprite& picture, const Rect& area, Color tint,
                        const Paint& paint) const;

    float m_fillAmount = 1;
    std::shared_ptr<Sprite> m_ownSprite;
};

// Stretches a whole texture, such as a downloaded picture, over its rectangle.
class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    // Shown while there is no texture; without either there is plain colour.
    Ref<Sprite> sprite;

    void Draw(Painter& painter, const Rect& area, Color tint) override;

    static void Describe(Type<RawImage>& type);
};

}  // namespace vmag
