#pragma once

#include "engine/physics/Shape.h"
#include "engine/scene/Component.h"

namespace vmag {

class Collider;

// Inherited after Component by what wants to hear of colliders touching those of its own object. The calls come at the
// end of a fixed step, to enabled components only. They may disable, deactivate or destroy anything.
class ContactListener {
public:
    virtual void OnContactEnter(Collider& /*other*/) {}
    // In each later step for as long as the two touch.
    virtual void OnContactStay(Collider& /*other*/) {}
    // Also when the other was switched off, but not when it was destroyed.
    virtual void OnContactExit(Collider& /*other*/) {}

protected:
    ~ContactListener() = default;
};

// An area of the play plane that follows its object. It stops nothing: it reports contacts and is found by casts.
class Collider : public Component {
public:
    Vec2 offset;

    bool HasTag(std::string_view tag) const { return Owner().tag == tag; }
    virtual Shape WorldShape() const = 0;
    Vec2 ClosestPoint(Vec2 point) const { return WorldShape().ClosestPoint(point); }

    static void Describe(Type<Collider>& type);

private:
    friend class ColliderIndex;

    void OnEnable() override;
    void OnDisable() override;

    int m_entry = -1;
};

// Stays round however its object is turned; the larger of the object's two scales applies.
class CircleCollider : public Collider {
public:
    float radius = 0.5f;

    Shape WorldShape() const override;

    static void Describe(Type<CircleCollider>& type);
};

// Keeps its size however its object is tilted. Where the object's x or y points into the screen, as a shot's does, its
// forward axis stands in for that one, for the offset too.
class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};

    Shape WorldShape() const override;

    static void Describe(Type<BoxCollider>& type);
};

}  // namespace vmag
