/*
 * Computes a rectangle from its parent's, its anchors, margin, pivot, position and extra size, and
 * writes the result to the object's local position. Methods that read the geometry call Settle
 * first, which takes in a move of the object or a new parent. Place does the computing and passes
 * a changed rectangle on to the children. Screen points are converted through the root canvas, if
 * there is one.
 */
#include "engine/ui/UiRect.h"

#include "engine/ui/Canvas.h"

namespace vmag {
namespace {

ActiveSet<UiRect> g_activeRects;

// The anchor box's lower left and upper right corners.
Vec4 CornersOf(Anchor anchor) {
    switch (anchor) {
        case Anchor::Center: break;
        case Anchor::Top: return {0.5f, 1, 0.5f, 1};
        case Anchor::Bottom: return {0.5f, 0, 0.5f, 0};
        case Anchor::Left: return {0, 0.5f, 0, 0.5f};
        case Anchor::Right: return {1, 0.5f, 1, 0.5f};
        case Anchor::TopLeft: return {0, 1, 0, 1};
        case Anchor::TopRight: return {1, 1, 1, 1};
        case Anchor::BottomLeft: return {0, 0, 0, 0};
        case Anchor::BottomRight: return {1, 0, 1, 0};
        case Anchor::Fill: return {0, 0, 1, 1};
        case Anchor::FillTop: return {0, 1, 1, 1};
        case Anchor::FillBottom: return {0, 0, 1, 0};
        case Anchor::FillLeft: return {0, 0, 0, 1};
        case Anchor::FillRight: return {1, 0, 1, 1};
        case Anchor::FillWidth: return {0, 0.5f, 1, 0.5f};
        case Anchor::FillHeight: return {0.5f, 0, 0.5f, 1};
    }
    return Vec4(0.5f);
}

Vec2 Lower(Vec4 corners) {
    return {corners.x, corners.y};
}
Vec2 Upper(Vec4 corners) {
    return {corners.z, corners.w};
}

Mat4 LocalToScreenMatrix(UiRect& rect) {
    const Mat4& localToWorld = rect.Owner().WorldMatrix();
    const Canvas* canvas = Canvas::RootOf(rect);
    // Without a canvas above, world units are taken as screen units.
    return canvas ? canvas->WorldToScreen() * localToWorld : localToWorld;
}

// A rectangle that is scaled to nothing has no point under any pixel.
std::optional<Vec2> PointUnder(UiRect& rect, Vec2 pixel) {
    const Mat4 matrix = LocalToScreenMatrix(rect);
    // Only the flat part of the matrix counts: two axes and an offset, which are undone in
    // reverse. With a scale of 2 and an offset of 100, pixel 140 is point 20.
    const glm::mat2 axes{Vec2(matrix[0]), Vec2(matrix[1])};
    if (glm::determinant(axes) == 0) return std::nullopt;
    return glm::inverse(axes) * (pixel - Vec2(matrix[3]));
}

}  // namespace

REGISTER_TYPE(UiRect);

Vec2 AnchorPoint(Anchor anchor) {
    // The middle of the anchor box: FillTop, from (0, 1) to (1, 1), gives (0.5, 1).
    return (Lower(CornersOf(anchor)) + Upper(CornersOf(anchor))) / 2.f;
}

void UiRect::Describe(Type<UiRect>& type) {
    const auto anchor = [](const UiRect& rect) { return rect.m_anchor; };
    // Setting the preset overwrites both anchor corners, so values of their own have to be set
    // after it.
    type.Property("anchor", anchor, &UiRect::SetAnchor).Stored();
    type.Property("anchorMin", &UiRect::AnchorMin, &UiRect::SetAnchorMin).Stored();
    type.Property("anchorMax", &UiRect::AnchorMax, &UiRect::SetAnchorMax).Stored();
    type.Property("pivot", &UiRect::Pivot, &UiRect::SetPivot).Stored();
    type.Property("margin", &UiRect::Margin, &UiRect::SetMargin).Stored();
    type.Property("position", &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition).Stored();
    type.Property("size", &UiRect::ExtraSize, &UiRect::SetExtraSize).Stored();
    type.Property("width", &UiRect::Width, &UiRect::SetWidth);
    type.Property("height", &UiRect::Height, &UiRect::SetHeight);
}

UiRect& UiRect::Of(Object& object) {
    // An object without a rectangle gets one that fills its parent.
    if (const auto rect = object.Get<UiRect>()) return *rect;
    auto rect = std::make_unique<UiRect>();
    rect->SetAnchor(Anchor::Fill);
    return static_cast<UiRect&>(object.Attach(std::move(rect)));
}

void UiRect::OnEnable() {
    g_activeRects.Add(*this, m_ticket);
    Settle();
}

void UiRect::OnDisable() {
    g_activeRects.Remove(m_ticket);
}

void UiRect::OnDestroy() {
    // The parent's list holds plain pointers, so it must be built again before its next use.
    if (m_parent) m_parent->m_childrenVersion.reset();
}

void UiRect::SetAnchor(Anchor anchor) {
    const Vec4 corners = CornersOf(anchor);
    m_anchor = anchor;
    SetAnchors(Lower(corners), Upper(corners));
    // The pivot follows the preset, as with (0.5, 1) for Top, until SetPivot has been called once.
    if (!m_hasOwnPivot) Edit(m_pivot, AnchorPoint(anchor));
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void UiRect::SetPivot(Vec2 pivot) {
    m_hasOwnPivot = true;
    Edit(m_pivot, pivot);
}

Vec2 UiRect::AnchoredPosition() const {
    const Vec2 objectPosition = XY(Owner().LocalPosition());
    // Adds what the object has been moved by since the last placing: stored at 10, placed at 110
    // and now found at 115, it answers 15.
    return m_position + (objectPosition - m_objectPosition);
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    // A pending move is taken in first, or it would be added on top of the new position. Before
    // the first placing, the object's present position becomes the base from which later moves are
    // measured.
    if (m_placed) {
        Settle();
    } else {
        m_objectPosition = XY(Owner().LocalPosition());
    }
    Edit(m_position, position);
}

Vec2 UiRect::Size() {
    return LocalRect().Size();
}

void UiRect::SetSize(Vec2 size) {
    Settle();
    // The size is stored as a difference from the anchor box: stretched across a parent 400 wide
    // without margins, a width of 300 is stored as -100.
    SetExtraSize(size - AnchorBox().Size());
}

void UiRect::SetLength(int axis, float length) {
    Settle();
    Vec2 extraSize = m_extraSize;
    extraSize[axis] = length - AnchorBox().Size()[axis];
    SetExtraSize(extraSize);
}

Vec2 UiRect::OffsetMin() const {
    // The lower left corner as seen from the lower left anchor. The margin is part of it where it
    // applies.
    return AnchoredPosition() - m_extraSize * m_pivot + Lower(StretchMargin());
}

Vec2 UiRect::OffsetMax() const {
    return AnchoredPosition() + m_extraSize * (1.f - m_pivot) - Upper(StretchMargin());
}

void UiRect::SetOffsets(Vec2 min, Vec2 max) {
    // Cleared so that the offsets alone decide. With a pivot of 0.5, offsets of 10 and -30 give an
    // extra size of -40 and a position of -10.
    SetMargin(Vec4(0));
    SetExtraSize(max - min);
    SetAnchoredPosition(min + m_extraSize * m_pivot);
}

Rect UiRect::LocalRect() {
    Settle();
    return m_rect;
}

Vec2 UiRect::LocalToScreen(Vec2 point) {
    Settle();
    return LocalToScreenMatrix(*this) * Vec4(point, 0, 1);
}

Vec2 UiRect::ScreenToLocal(Vec2 pixel) {
    Settle();
    // A rectangle scaled to nothing answers (0, 0) here, whereas ContainsScreenPoint answers
    // false.
    return PointUnder(*this, pixel).value_or(Vec2(0));
}

bool UiRect::ContainsScreenPoint(Vec2 pixel) {
    Settle();
    const auto point = PointUnder(*this, pixel);
    return point && m_rect.Contains(*point);
}

UiRect* UiRect::ParentRect() {
    Settle();
    return m_parent.Pointer();
}

std::span<UiRect* const> UiRect::ChildRects() {
    const Object& owner = Owner();
    // The list is kept until the object's children change or a child's rectangle resets the
    // version.
    if (m_childrenVersion != owner.ChildrenVersion()) {
        m_childrenVersion = owner.ChildrenVersion();
        m_children.clear();
        for (int i = 0; i < owner.ChildCount(); ++i) {
            if (UiRect* child = owner.Child(i).Get<UiRect>().Pointer()) m_children.push_back(child);
        }
    }
    return m_children;
}

const UiParts& UiRect::Parts() {
    m_parts.Refresh(Owner());
    return m_parts;
}

void UiRect::FollowNewParents() {
    static uint32_t seenVersion = 0;
    // Settles the active rectangles only after a change in the hierarchy, so one that nobody asks
    // for its geometry still follows its new parent.
    if (std::exchange(seenVersion, Object::HierarchyVersion()) == Object::HierarchyVersion()) return;
    g_activeRects.ForEach([](UiRect& rect) { rect.Settle(); });
}

// Takes in what has happened to the object since the last placing: a move, or a new parent.
void UiRect::Settle() {
    const Vec2 objectPosition = XY(Owner().LocalPosition());
    const bool moved = objectPosition != m_objectPosition;
    // Must come before the next line, because AnchoredPosition measures the move against the old
    // m_objectPosition.
    m_position = AnchoredPosition();
    m_objectPosition = objectPosition;
    if (m_placed && m_parentObject == Owner().Parent()) return;

    // If the local position changed along with the parent, the object is to stay where it is. The
    // anchored position is then solved backwards from it, so that Place arrives at the same spot.
    // Otherwise the anchored position is kept and applied to the new parent.
    const bool keepsWorldPose = m_placed && moved;
    FindParent();
    if (keepsWorldPose) {
        const Rect box = AnchorBox();
        m_position = objectPosition - box.Min() - box.Size() * m_pivot;
    }
    Place();
}

// A plain object between two rectangles is given one too, so that an interface is one unbroken tree of them.
void UiRect::FindParent() {
    // Recorded before the parent settles, because its Place may settle this rectangle in turn, and
    // that call has to return early.
    m_placed = true;
    m_parentObject = Owner().Parent();
    m_parent = nullptr;
    // Outside an interface the parent stays null, and AnchorBox starts from an empty rectangle.
    if (!m_parentObject || !(m_parentObject->GetInParents<UiRect>() || m_parentObject->GetInParents<Canvas>())) return;
    m_parent = Of(*m_parentObject);
    m_parent->Settle();
    // A new rectangle on an old child does not show in the object's children version, so the list
    // is reset by hand.
    m_parent->m_childrenVersion.reset();
}

Vec4 UiRect::StretchMargin() const {
    // A margin counts only along an axis on which the anchors lie apart: with FillTop the left and
    // right ones do, the bottom and top ones do not.
    const Vec2 stretches = glm::notEqual(m_anchorMin, m_anchorMax);
    return m_margin * Vec4(stretches, stretches);
}

// In the parent's space.
Rect UiRect::AnchorBox() const {
    const Rect parent = m_parent ? m_parent->m_rect : Rect{};
    const Vec4 margin = StretchMargin();
    // With a parent from -200 to 200, anchors at 0 and 1 and margins of 20, the box runs from -180
    // to 180.
    return Rect::FromCorners(parent.Min() + parent.Size() * m_anchorMin + Lower(margin),
                             parent.Min() + parent.Size() * m_anchorMax - Upper(margin));
}

void UiRect::Place() {
    const Rect box = AnchorBox();
    // Stored along with the object's position, so that the next Settle does not take this for a
    // move from outside.
    m_objectPosition = box.Min() + box.Size() * m_pivot + m_position;
    Owner().SetLocalPosition(Vec3(m_objectPosition, Owner().LocalPosition().z));

    const Vec2 size = box.Size() + m_extraSize;
    // Local coordinates start at the pivot: a width of 100 with a pivot of 0.5 runs from -50 to
    // 50.
    const Rect rect{-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
    // Children depend on this rectangle alone, so an unchanged one ends the pass here, even if the
    // object has moved.
    if (std::exchange(m_rect, rect) == rect) return;
    // ChildRects is asked again in each round, because settling a child can reset the list.
    for (int i = 0; i < Count(ChildRects()); ++i) {
        UiRect& child = *m_children[i];
        // A child's own pending move is taken in first; Place alone would overwrite it.
        child.Settle();
        child.Place();
    }
}

UiRect& UiComponent::Area() const {
    // Looked up on first use and then kept. This gives the object a rectangle if it has none.
    if (!m_area) m_area = UiRect::Of(Owner());
    return *m_area;
}

}  // namespace vmag
