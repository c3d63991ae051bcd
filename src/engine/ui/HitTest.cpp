/*
 * Gathers the objects under a screen point, front first. It goes through the canvases from front
 * to back, and through each tree last child first and children before parents, the reverse of
 * drawing order. `HitTest` keeps only the first hit.
 */
#include "engine/ui/HitTest.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiGroup.h"

namespace vmag {
namespace {

bool LetsTouchesThrough(const UiParts& parts) {
    const UiGroup* group = IfEnabled(parts.group);
    return (group && !group->takesTouches) || (parts.canvas && !parts.canvas->takesTouches);
}

bool IsTouchable(const UiParts& parts) {
    const auto takesTouches = [](const Ref<Graphic>& graphic) { return IfEnabled(graphic) && graphic->takesTouches; };
    return parts.control || std::ranges::any_of(parts.graphics, takesTouches);
}

void CollectHits(UiRect& rect, Vec2 pixel, std::vector<Ref<Object>>& hits) {
    const UiParts& parts = rect.Parts();
    // A clip cuts off the whole subtree. Without one, children that stick out of their parent can
    // still be hit.
    if (LetsTouchesThrough(parts) || (IfEnabled(parts.clip) && !rect.ContainsScreenPoint(pixel))) return;

    const auto children = rect.ChildRects();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // A child with its own canvas is left to that canvas's turn in `HitTestAll`.
        if ((*child)->Owner().IsActiveSelf() && !(*child)->Parts().canvas) CollectHits(**child, pixel, hits);
    }
    if (IsTouchable(parts) && rect.ContainsScreenPoint(pixel)) hits.emplace_back(rect.Owner());
}

// A nested canvas is entered directly, so blocking groups and canvases above it are looked for
// here.
bool IsInsideUntouchable(UiRect& rect) {
    UiRect* parent = rect.ParentRect();
    return parent && (LetsTouchesThrough(parent->Parts()) || IsInsideUntouchable(*parent));
}

}  // namespace

std::vector<Ref<Object>> HitTestAll(Vec2 pixel) {
    std::vector<Ref<Object>> hits;
    for (Canvas* canvas : Canvas::FrontToBack()) {
        if (!IsInsideUntouchable(canvas->Area())) CollectHits(canvas->Area(), pixel, hits);
    }
    return hits;
}

Ref<Object> HitTest(Vec2 pixel) {
    const auto hits = HitTestAll(pixel);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace vmag
