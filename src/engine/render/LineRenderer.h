#pragma once

#include <span>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/render/Renderer.h"

namespace vmag {

// A ribbon along a path, facing the camera, with its picture's x running along it.
class RibbonRenderer : public Renderer {
public:
    // In world units, whatever the object's scale.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Curve widthCurve;    // multiplies the width over 0..1 of the length, unless empty
    Gradient gradient;   // over 0..1 of the length
    bool tiled = false;  // art marked data-repeat repeats once a unit instead of once over the length

    void SetWidth(float width) { startWidth = endWidth = width; }
    Color StartColor() const { return gradient.Evaluate(0); }
    Color EndColor() const { return gradient.Evaluate(1); }
    void SetStartColor(Color start);

    static void Describe(Type<RibbonRenderer>& type);

protected:
    // Where the right edge of the picture lies.
    enum class Head { AtStart, AtEnd };

    void DrawAlong(Painter& painter, std::span<const Vec3> worldPath, Head head) const;

private:
    void EnsureEndKeys();
};

// A ribbon through given points.
class LineRenderer : public RibbonRenderer {
public:
    std::vector<Vec3> points;
    bool worldSpace = true;  // otherwise the points are local to the object

    void Draw(Painter& painter) override;

    static void Describe(Type<LineRenderer>& type);
};

}  // namespace vmag
