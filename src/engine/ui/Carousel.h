#pragma once

#include <vector>

#include "engine/ui/UiRect.h"

namespace vmag {

// What a carousel needs of a cell, whatever it shows. Derive from CarouselCell.
class CarouselCellBase : public Component {
public:
    // Its item's; -1 while it wakes.
    int Index() const { return m_index; }
    // Where it is along the view: 0 at the left end or beyond, 0.5 in the centre, 1 at the right end or beyond.
    virtual void UpdatePosition(float position) = 0;

private:
    friend class CarouselBase;

    int m_index = -1;
};

// The part of a carousel that does not depend on its items. Derive from Carousel.
class CarouselBase : public Component {
public:
    Ref<Object> cellContainer;
    // How far apart neighbours are along the view, which is 1 long.
    float cellInterval = 0.5f;
    // How far apart they are placed, in canvas units. At 0 the cells place themselves.
    float cellSpacing = 0;

    // Brings that item, or a point between two, to the centre. Subscribe it to a scroller's position.
    void UpdatePosition(float position);
    // Tells every cell its content and position again.
    void Refresh();

    static void Describe(Type<CarouselBase>& type);

protected:
    // An object with the cell component on it.
    virtual Ref<Object> CellTemplate() const = 0;
    // Keeps one active cell for each item, reusing those it has.
    void SetCellCount(int count);

private:
    virtual void Fill(CarouselCellBase& cell) = 0;

    std::vector<Ref<CarouselCellBase>> m_cells;
    float m_position = 0;
};

// Shows one item of a carousel.
template <class Item, class Context>
class CarouselCell : public CarouselCellBase {
public:
    // The carousel's; null while the cell wakes.
    Context* context = nullptr;

    virtual void UpdateContent(const Item& item) = 0;
};

// A row of cells, one for each item, that share a context with it.
template <class Item, class Context>
class Carousel : public CarouselBase {
public:
    Context context;

    const std::vector<Item>& Items() const { return m_items; }
    void SetItems(std::vector<Item> items) {
        m_items = std::move(items);
        SetCellCount(Count(m_items));
    }

private:
    void Fill(CarouselCellBase& cell) override {
        auto& typed = dynamic_cast<CarouselCell<Item, Context>&>(cell);
        typed.context = &context;
        typed.UpdateContent(m_items.at(cell.Index()));
    }

    std::vector<Item> m_items;
};

}  // namespace vmag
