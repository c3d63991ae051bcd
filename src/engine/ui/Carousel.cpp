/*
 * Keeps a row of cells in step with a list of items: SetCellCount adds or removes cells, Refresh
 * fills them, and UpdatePosition moves them.
 */
#include "engine/ui/Carousel.h"

namespace vmag {

void CarouselBase::Describe(Type<CarouselBase>& type) {
    type.Field("cellContainer", &CarouselBase::cellContainer).Required();
    type.Field("cellInterval", &CarouselBase::cellInterval);
    type.Field("cellSpacing", &CarouselBase::cellSpacing);
}

void CarouselBase::SetCellCount(int count) {
    // Removing from the end keeps the remaining indices equal to their places in m_cells.
    for (; Count(m_cells) > count; m_cells.pop_back()) DestroyNow(m_cells.back()->Owner());
    while (Count(m_cells) < count) {
        Object& object = Spawn(*CellTemplate(), cellContainer);
        object.SetActive(true);
        const auto cell = object.Get<CarouselCellBase>();
        cell->m_index = Count(m_cells);
        m_cells.push_back(cell);
    }
    Refresh();
}

void CarouselBase::Refresh() {
    for (const auto& cell : m_cells) Fill(*cell);
    UpdatePosition(m_position);
}

void CarouselBase::UpdatePosition(float position) {
    m_position = position;
    for (const auto& cell : m_cells) {
        // The cells may already be gone when a scene's end stops the scroller.
        if (!cell) continue;
        const float itemsFromCenter = static_cast<float>(cell->Index()) - position;
        if (cellSpacing != 0) UiRect::Of(cell->Owner()).SetAnchoredX(itemsFromCenter * cellSpacing);
        // At position 2 with an interval of 0.5, cell 2 gets 0.5 and cell 3 gets 1; those further
        // right also get 1.
        cell->UpdatePosition(Clamp01(0.5f + itemsFromCenter * cellInterval));
    }
}

}  // namespace vmag
