#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace vmag {

// A circle, a turned box or a point in the play plane.
struct Shape {
    Vec2 center;
    Vec2 halfWidth;   // from the centre to the middle of a side; zero unless a box
    Vec2 halfHeight;  // the same for a neighbouring side
    float radius = 0;

    static Shape Point(Vec2 point) { return {.center = point}; }
    static Shape Circle(Vec2 center, float radius) { return {.center = center, .radius = radius}; }
    static Shape Box(Vec2 center, Vec2 size, float degrees);

    // Half the size of the upright rectangle around the shape.
    Vec2 Extents() const { return glm::abs(halfWidth) + glm::abs(halfHeight) + radius; }
    bool Overlaps(const Shape& other) const;
    // The point of the shape nearest to `point`, which is `point` itself when it lies inside.
    Vec2 ClosestPoint(Vec2 point) const;

    struct Touch {
        float share;  // of the travel; 0 when the shapes overlap from the start
        Vec2 point;
    };
    // Where this shape first touches `obstacle` as it moves by `travel`, to about a hundredth of a unit.
    std::optional<Touch> Sweep(Vec2 travel, const Shape& obstacle) const;
};

}  // namespace vmag
