/*
 * Sizes and places rectangles from the outermost layout down. Each rectangle is first fitted to
 * its content or shape, then arranges its children, and only then are the children visited, so
 * they work within their final size. Wanted sizes are asked for in the other direction: a layout
 * measures its children, which may be layouts that measure theirs. `StackLayout` keeps its
 * measurements in `m_slots`, which every public request refills before use. Widths are settled
 * before heights throughout, because wrapped text needs its width first.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Graphic.h"

namespace vmag {
namespace {

constexpr int kX = 0;
constexpr int kY = 1;

// The length that would just hold what is in the rectangle. Heights depend on `width`, since text wraps.
float ContentLength(const UiParts& parts, int axis, float width) {
    // An enabled layout answers alone; graphics on the same object then do not count.
    if (StackLayout* layout = IfEnabled(parts.layout)) {
        return axis == kX ? layout->PreferredWidth() : layout->PreferredHeight(width);
    }
    float length = 0;
    for (const Ref<Graphic>& part : parts.graphics) {
        Graphic* graphic = IfEnabled(part);
        if (graphic)
            length = std::max(length, axis == kX ? graphic->PreferredWidth() : graphic->PreferredHeight(width));
    }
    return length;
}

// The length that a rectangle's own components ask for, if they do.
std::optional<float> WantedLength(const UiParts& parts, int axis, float width) {
    // The item's explicit length comes first, then the content, then the shape. An item that
    // leaves this axis unset lets the others answer.
    if (const LayoutItem* item = IfEnabled(parts.item)) {
        if (const auto preferred = axis == kX ? item->preferredWidth : item->preferredHeight) return preferred;
    }
    const ContentFitter* fitter = IfEnabled(parts.contentFitter);
    if (fitter && (axis == kX ? fitter->width : fitter->height)) return ContentLength(parts, axis, width);
    const AspectFitter* aspect = IfEnabled(parts.aspectFitter);
    // Only this mode can tell a length from the width alone. The others are left to
    // `AspectFitter::Fit`.
    if (aspect && axis == kY && aspect->mode == AspectFitter::Mode::HeightFromWidth) {
        return Ratio(width, aspect->aspectRatio);
    }
    return std::nullopt;
}

bool IgnoresLayout(const UiParts& parts) {
    const LayoutItem* item = IfEnabled(parts.item);
    return item && item->ignore;
}

void FitToContent(UiRect& rect, const UiParts& parts) {
    for (const int axis : {kX, kY}) {
        // The width is read anew for each axis, so the height is worked out from the width just
        // set.
        if (const auto length = WantedLength(parts, axis, rect.Width())) rect.SetLength(axis, *length);
    }
}

void LayOutTree(UiRect& rect, bool inLayout) {
    const UiParts& parts = rect.Parts();
    const bool sizedByLayout = inLayout && !IgnoresLayout(parts);
    // In a layout, `Arrange` of the parent has already asked for the content's length through
    // `WantedLength`. Fitting again would undo stretching and growing.
    if (!sizedByLayout && IfEnabled(parts.contentFitter)) FitToContent(rect, parts);
    if (AspectFitter* aspect = IfEnabled(parts.aspectFitter)) aspect->Fit();

    StackLayout* layout = IfEnabled(parts.layout);
    // This must come before the loop, since it sets the sizes that the children lay out their own
    // contents in.
    if (layout) layout->Arrange();
    for (UiRect* child : rect.ChildRects()) {
        if (child->Owner().IsActiveSelf()) LayOutTree(*child, layout != nullptr);
    }
}

}  // namespace

REGISTER_TYPE(LayoutItem);
REGISTER_TYPE(ContentFitter);
REGISTER_TYPE(AspectFitter);
REGISTER_TYPE(HorizontalLayout);
REGISTER_TYPE(VerticalLayout);

// A rectangle in a layout is sized by that layout, so the work begins at the outermost one.
void LayOutNow(UiRect& rect) {
    UiRect* parent = rect.ParentRect();
    // An inactive rectangle is laid out by itself, because the layout above passes over inactive
    // children and would never reach it.
    if (parent && IfEnabled(parent->Parts().layout) && rect.Owner().IsActiveSelf()) return LayOutNow(*parent);
    LayOutTree(rect, false);
}

void LayoutItem::Describe(Type<LayoutItem>& type) {
    type.Field("preferredWidth", &LayoutItem::preferredWidth);
    type.Field("preferredHeight", &LayoutItem::preferredHeight);
    type.Field("grow", &LayoutItem::grow);
    type.Field("ignore", &LayoutItem::ignore);
}

void ContentFitter::Describe(Type<ContentFitter>& type) {
    type.Field("width", &ContentFitter::width);
    type.Field("height", &ContentFitter::height);
}

void AspectFitter::Describe(Type<AspectFitter>& type) {
    type.Field("mode", &AspectFitter::mode);
    type.Field("aspectRatio", &AspectFitter::aspectRatio);
}

void AspectFitter::Fit() {
    // Written this way round, the test turns away NaN as well as zero and negative ratios.
    if (!(aspectRatio > 0)) return;
    UiRect& rect = Area();
    if (mode == Mode::HeightFromWidth) return rect.SetHeight(rect.Width() / aspectRatio);
    if (mode == Mode::WidthFromHeight) return rect.SetWidth(rect.Height() * aspectRatio);
    if (!rect.ParentRect()) return;

    const Vec2 room = rect.ParentRect()->Size();
    // Both candidates are widths. With a ratio of 2 in a room of 400 by 300 they are 400 and 600:
    // the narrow one gives 400 by 200, which fits, and the wide one 600 by 300, which covers.
    const auto [narrow, wide] = std::minmax({room.x, room.y * aspectRatio});
    const float width = mode == Mode::FitInParent ? narrow : wide;
    rect.SetSize({width, width / aspectRatio});
}

void StackLayout::Describe(Type<StackLayout>& type) {
    type.Field("spacing", &StackLayout::spacing);
    type.Field("padding", &StackLayout::padding);
    type.Field("align", &StackLayout::align);
    type.Field("stretch", &StackLayout::stretch);
    type.Field("reverse", &StackLayout::reverse);
    type.Field("useScale", &StackLayout::useScale);
}

float StackLayout::PreferredWidth() {
    CollectSlots();
    // With no length given, nothing is stretched and no spare room is shared out, so this is the
    // children's own demand.
    Measure(kX, std::nullopt);
    return Extent(kX) + PaddingSize().x;
}

float StackLayout::PreferredHeight(float width) {
    CollectSlots();
    // The real width is used here, so that stretched and grown children wrap their text as they
    // will in `Arrange`.
    Measure(kX, width);
    Measure(kY, std::nullopt);
    return Extent(kY) + PaddingSize().y;
}

void StackLayout::Arrange() {
    const Vec2 size = Area().Size();
    CollectSlots();
    Measure(kX, size.x);
    Measure(kY, size.y);

    // Measured rightwards and downwards from the upper left corner.
    const Vec2 room = size - PaddingSize();
    // The share of leftover room that goes before a child, from the left and from the top. Anchors
    // count upwards, hence the flip.
    const Vec2 side{AnchorPoint(align).x, 1 - AnchorPoint(align).y};
    // With 300 of room and 200 of children, a centred line starts at 50. If the children need 400
    // it starts at -50 and sticks out equally at both ends.
    float along = (room[m_axis] - Extent(m_axis)) * side[m_axis];
    for (const Slot& slot : m_slots) {
        const Vec2 taken = slot.size * slot.scale;
        Vec2 corner = (room - taken) * side;
        corner[m_axis] = along;
        along += taken[m_axis] + spacing;

        const Vec2 pivot = slot.rect->Pivot();
        // With both anchors on the upper left corner, the extra size is the whole size and the
        // position counts from that corner.
        slot.rect->SetAnchors({0, 1}, {0, 1});
        slot.rect->SetExtraSize(slot.size);
        slot.rect->SetAnchoredPosition(
            {padding.x + corner.x + taken.x * pivot.x, -padding.w - corner.y - taken.y * (1 - pivot.y)});
    }
}

void StackLayout::CollectSlots() {
    m_slots.clear();
    for (UiRect* child : Area().ChildRects()) {
        const UiParts& parts = child->Parts();
        if (!child->Owner().IsActiveSelf() || IgnoresLayout(parts)) continue;
        const LayoutItem* item = IfEnabled(parts.item);
        const Vec2 scale = useScale ? glm::abs(XY(child->Owner().LocalScale())) : Vec2(1);
        m_slots.push_back({.rect = child, .scale = scale, .grow = item ? item->grow : 0});
    }
    // Only the slots are turned round. The hierarchy, and with it the drawing order, stays as it
    // is.
    if (reverse) std::ranges::reverse(m_slots);
}

// Sizes the slots on one axis, within the layout's `length` when that is known. Widths come before heights.
void StackLayout::Measure(int axis, std::optional<float> length) {
    const bool isAlong = axis == m_axis;
    const float room = length.value_or(0) - PaddingSize()[axis];
    float totalGrow = 0;
    for (Slot& slot : m_slots) {
        if (!isAlong && stretch && length) {
            slot.size[axis] = room;
            continue;
        }
        // What a growing child measures now is the outcome of the last round, and must not feed the next.
        const float ownLength = isAlong && slot.grow > 0 ? 0 : slot.rect->Size()[axis];
        // `slot.size.x` is the width found by the earlier pass, so `kX` must be measured before
        // `kY`.
        slot.size[axis] = WantedLength(slot.rect->Parts(), axis, slot.size.x).value_or(ownLength);
        totalGrow += slot.grow;
    }
    if (!isAlong || !length || totalGrow <= 0) return;
    // Children grow but never shrink: when they already overflow, the spare room is zero.
    const float spare = std::max(0.f, room - Extent(axis));
    // With 200 to spare, children that grow by 1 and 3 gain 50 and 150. The shares need not add up
    // to 1.
    for (Slot& slot : m_slots) slot.size[axis] += spare * slot.grow / totalGrow;
}

float StackLayout::Extent(int axis) const {
    // The lower bound keeps an empty layout from counting a negative gap.
    float sum = spacing * static_cast<float>(std::max(0, Count(m_slots) - 1));
    float largest = 0;
    for (const Slot& slot : m_slots) {
        sum += slot.size[axis] * slot.scale[axis];
        largest = std::max(largest, slot.size[axis] * slot.scale[axis]);
    }
    return axis == m_axis ? sum : largest;
}

}  // namespace vmag
