#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vmag {

// One quadratic or cubic segment. All but the quadratic derivative clamp t.
namespace B_Bezier {

Vec3 GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t);
Vec3 GetFirstDerivative(Vec3 p0, Vec3 p1, Vec3 p2, float t);
Vec3 GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
Vec3 GetFirstDerivative(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

}  // namespace B_Bezier

// A chain of cubic segments, sampled from t = 0 to 1. Every third point is a joint; those between are handles.
// Content: {points: [[x, y], ...], loop: false, LinearPathSpeed: true}, or only the points.
class B_BezierSpline {
public:
    enum class BezierControlPointMode { Free, Aligned, Mirrored };
    enum class SplineMode { Loop, PingPong };

    SplineMode Mode = SplineMode::Loop;
    // Asks followers to move along it at constant speed.
    bool LinearPathSpeed = false;

    B_BezierSpline() = default;
    explicit B_BezierSpline(const std::vector<Vec2>& flatPoints) { UpdateLength(flatPoints); }

    int ControlPointCount() const { return static_cast<int>(points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }
    // The straight distances from joint to joint, added up.
    float Length() const;
    bool Loop() const { return loop; }
    void SetLoop(bool closed);

    Vec3 GetPoint(float t) const;
    Vec3 GetVelocity(float t) const;
    Vec3 GetDirection(float t) const { return Normalized(GetVelocity(t)); }
    // The index of the first point of the segment that holds t.
    int GetPointID(float t) const { return SegmentAt(t).first; }
    // Distances wrap around the spline.
    Vec3 GetPointAtDistance(float distance) const;
    float GetDistanceToNextPoint(int pointID) const {
        return GetDistanceToNextPoint(GetControlPoint(pointID), pointID);
    }
    float GetDistanceToNextPoint(Vec3 position, int pointID) const;

    Vec3 GetControlPoint(int index) const { return points.at(index); }
    void SetControlPoint(int index, Vec3 point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);
    void EnforceMode(int index);

    void AddCurve();
    void AddCurve(std::vector<Vec2>& flatPoints);
    void RemoveCurve();
    void RemoveCurve(std::vector<Vec2>& flatPoints);
    void Reset();
    void Reset(int count);
    void UpdateLength(const std::vector<Vec2>& flatPoints);

    static void Describe(Type<B_BezierSpline>& type);

private:
    struct Segment {
        int first;
        float t;
    };

    Segment SegmentAt(float t) const;
    // One rule for each joint; missing ones are Free.
    std::vector<BezierControlPointMode>& Modes();
    void CheckShape(std::vector<std::string>& problems) const;

    std::vector<Vec3> points;
    std::vector<BezierControlPointMode> modes;
    bool loop = true;
};

}  // namespace vmag
