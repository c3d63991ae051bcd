#pragma once

#include "engine/render/SortingLayer.h"
#include "engine/scene/Component.h"

namespace vmag {

class Painter;

// A component with a place in the drawing order: by layer, then by order, then from far to near, then oldest first.
// A subclass that overrides OnEnable or OnDisable calls these too.
class Sortable : public Component {
public:
    SortingLayer layer;
    int order = 0;

    Sortable();

    static void Describe(Type<Sortable>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DrawOrder;

    static ActiveSet<Sortable>& Enabled();
    virtual bool IsGroup() const { return false; }

    ActiveSet<Sortable>::Ticket m_ticket;
    uint64_t m_serial;
};

// Makes everything on its object and below it sort as one thing, at the group's layer and order. Among themselves the
// members keep their own order.
class SortingGroup : public Sortable {
public:
    static void Describe(Type<SortingGroup>& type);

private:
    bool IsGroup() const final { return true; }
};

// Anything that appears in the picture.
class Drawable : public Sortable {
public:
    bool visible = true;

    // Called once in each frame that is drawn, which not all are: it must change nothing that play depends on.
    // What it paints keeps its order. It sets the painter's transform first.
    virtual void Draw(Painter& painter) = 0;
    // Above everything that is not, whatever the layers.
    virtual bool IsOnTop() const { return false; }
    virtual bool JoinsSortingGroups() const { return !IsOnTop(); }

    static void Describe(Type<Drawable>& type);
};

}  // namespace vmag
