#pragma once

#include <optional>

#include "engine/ui/UiRect.h"

namespace vmag {

// Runs the layouts and fitters on and under a rectangle now. Every frame does so by itself, before drawing.
void LayOutNow(UiRect& rect);

// Tells the layout above how much room its object wants. Without one, an object keeps the size it has.
class LayoutItem final : public UiComponent {
public:
    std::optional<float> preferredWidth;
    std::optional<float> preferredHeight;
    // Its share of the room that is left along the layout.
    float grow = 0;
    // Leaves the object where its anchors put it.
    bool ignore = false;

    static void Describe(Type<LayoutItem>& type);
};

// Sizes its rectangle to what it holds: the children of its layout, or else its text or picture.
class ContentFitter final : public UiComponent {
public:
    bool width = false;
    bool height = false;

    static void Describe(Type<ContentFitter>& type);
};

// Keeps its rectangle's shape.
class AspectFitter final : public UiComponent {
public:
    enum class Mode { HeightFromWidth, WidthFromHeight, FitInParent, CoverParent };

    Mode mode = Mode::HeightFromWidth;
    // Width over height.
    float aspectRatio = 1;

    void Fit();

    static void Describe(Type<AspectFitter>& type);
};

// Lines up its active children, taking over their anchors and positions. While it is disabled they stay where they are.
class StackLayout : public UiComponent {
public:
    float spacing = 0;
    Vec4 padding{0};  // left, bottom, right, top
    // Where the line sits in the rectangle, and each child across it.
    Anchor align = Anchor::Center;
    // Makes the children as wide as a vertical layout, or as high as a horizontal one.
    bool stretch = false;
    bool reverse = false;
    // Whether a child's scale counts towards the room that it takes.
    bool useScale = false;

    void Arrange();
    // The size that would just hold the children.
    float PreferredWidth();
    float PreferredHeight(float width);

    static void Describe(Type<StackLayout>& type);

protected:
    explicit StackLayout(int axis) : m_axis(axis) {}

private:
    struct Slot {
        UiRect* rect = nullptr;
        Vec2 size{0};
        Vec2 scale{1};
        float grow = 0;
    };

    void OnEnable() override { Arrange(); }
    Vec2 PaddingSize() const { return {padding.x + padding.z, padding.y + padding.w}; }
    void CollectSlots();
    void Measure(int axis, std::optional<float> length);
    float Extent(int axis) const;

    int m_axis;
    std::vector<Slot> m_slots;
};

// From left to right.
class HorizontalLayout final : public StackLayout {
public:
    HorizontalLayout() : StackLayout(0) {}

    static void Describe(Type<HorizontalLayout>& type) { type.Base<StackLayout>(); }
};

// From top to bottom.
class VerticalLayout final : public StackLayout {
public:
    VerticalLayout() : StackLayout(1) {}

    static void Describe(Type<VerticalLayout>& type) { type.Base<StackLayout>(); }
};

}  // namespace vmag
