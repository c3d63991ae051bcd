#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiParts.h"

namespace vmag {

// The usual ways to hang a rectangle in its parent. Those that begin with Fill stretch along an edge, across the middle
// (FillWidth, FillHeight) or over all of it.
enum class Anchor {
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Fill,
    FillTop,
    FillBottom,
    FillLeft,
    FillRight,
    FillWidth,
    FillHeight,
};

// The edge, corner or middle that an anchor stands for, 0..1 from the lower left.
Vec2 AnchorPoint(Anchor anchor);

// A rectangle of the interface, anchored in its parent's. It keeps its object's local position at its pivot, and moving
// the object moves the rectangle. Every change takes effect at once. Units are the canvas's, y up.
class UiRect final : public Component {
public:
    // The object's rectangle. One that has none is given one that fills its parent.
    static UiRect& Of(Object& object);

    // Also moves the pivot to the same edge or corner, unless a pivot has been set.
    void SetAnchor(Anchor anchor);
    // The corners of the anchor box, 0..1 across the parent.
    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMin(Vec2 corner) { Edit(m_anchorMin, corner); }
    void SetAnchorMax(Vec2 corner) { Edit(m_anchorMax, corner); }
    void SetAnchors(Vec2 min, Vec2 max);
    // Insets the anchor box along the axes that stretch: left, bottom, right, top.
    Vec4 Margin() const { return m_margin; }
    void SetMargin(Vec4 margin) { Edit(m_margin, margin); }
    // 0..1 from the rectangle's lower left.
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 pivot);

    // The pivot's offset from the matching point of the anchor box.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    void SetAnchoredX(float x) { SetAnchoredPosition({x, AnchoredPosition().y}); }
    void SetAnchoredY(float y) { SetAnchoredPosition({AnchoredPosition().x, y}); }

    // How much larger the rectangle is than its anchor box, which is its size where it does not stretch.
    // Content calls this `size`.
    Vec2 ExtraSize() const { return m_extraSize; }
    void SetExtraSize(Vec2 size) { Edit(m_extraSize, size); }
    // The real size, however it is anchored.
    Vec2 Size();
    float Width() { return Size().x; }
    float Height() { return Size().y; }
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetLength(0, width); }
    void SetHeight(float height) { SetLength(1, height); }
    void SetLength(int axis, float length);

    // The offsets of the lower left and upper right corners from their anchors. Setting one leaves the other.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vec2 offset) { SetOffsets(OffsetMin(), offset); }
    void SetOffsets(Vec2 min, Vec2 max);

    // In the object's own space, where the pivot is the origin.
    Rect LocalRect();
    Vec2 LocalToScreen(Vec2 point);
    Vec2 ScreenToLocal(Vec2 pixel);
    Vec2 ScreenCenter() { return LocalToScreen(LocalRect().Center()); }
    bool ContainsScreenPoint(Vec2 pixel);

    // Null at the top of an interface.
    UiRect* ParentRect();
    // In drawing order, the inactive ones included. Valid until the hierarchy changes.
    std::span<UiRect* const> ChildRects();
    const UiParts& Parts();

    // Notices the active rectangles that were given another parent. For the layout phase.
    static void FollowNewParents();

    static void Describe(Type<UiRect>& type);

private:
    void OnWake() override { Settle(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class T>
    void Edit(T& field, T value) {
        if (field == value) return;
        if (m_placed) Settle();
        field = value;
        if (m_placed) Place();
    }

    void Settle();
    void FindParent();
    Vec4 StretchMargin() const;
    Rect AnchorBox() const;
    void Place();

    Anchor m_anchor = Anchor::Center;
    Vec2 m_anchorMin{0.5f};
    Vec2 m_anchorMax{0.5f};
    Vec2 m_pivot{0.5f};
    Vec2 m_position{0};
    Vec2 m_extraSize{0};
    Vec4 m_margin{0};
    bool m_hasOwnPivot = false;

    // The outcome of the last placing. An object found elsewhere has been moved by someone else since.
    bool m_placed = false;
    Rect m_rect;
    Vec2 m_objectPosition{0};

    Ref<Object> m_parentObject;
    Ref<UiRect> m_parent;
    std::vector<UiRect*> m_children;
    std::optional<uint32_t> m_childrenVersion;
    UiParts m_parts;
    ActiveSet<UiRect>::Ticket m_ticket;
};

// A component that works on its object's rectangle.
class UiComponent : public Component {
public:
    UiRect& Area() const;

protected:
    // Overrides call this: it makes sure that there is a rectangle.
    void OnWake() override { Area(); }

private:
    mutable Ref<UiRect> m_area;
};

}  // namespace vmag
