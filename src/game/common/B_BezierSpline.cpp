/*
 * Keeps a path of cubic segments that share their end points, samples it and lets its points be
 * edited. A spline of n curves has 3n + 1 points and n + 1 joints, with one mode for each joint.
 * Sampling goes through SegmentAt, which turns t into a first point and a local t. Edits of a
 * point or mode end in EnforceMode, which moves the handle across the joint to suit. On a loop the
 * first and last points are one joint stored twice, and SetControlPoint keeps the two equal.
 */
#include "game/common/B_BezierSpline.h"

#include "engine/core/Lists.h"
#include "engine/core/Type.h"

namespace vmag {
namespace {

// The joint that a point is, or is a handle of.
int JointOf(int index) {
    // Integer division puts a joint and its two handles together: points 2, 3 and 4 give joint 1,
    // points 0 and 1 give joint 0.
    return (index + 1) / 3;
}

}  // namespace

Vec3 B_Bezier::GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    t = Clamp01(t);
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Vec3 B_Bezier::GetFirstDerivative(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    return 2 * (1 - t) * (p1 - p0) + 2 * t * (p2 - p1);
}

Vec3 B_Bezier::GetPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    t = Clamp01(t);
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Vec3 B_Bezier::GetFirstDerivative(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    t = Clamp01(t);
    const float u = 1 - t;
    return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
}

void B_BezierSpline::Describe(Type<B_BezierSpline>& type) {
    type.Field("points", &B_BezierSpline::points).Shorthand();
    type.Field("modes", &B_BezierSpline::modes);
    type.Field("mode", &B_BezierSpline::Mode);
    type.Field("loop", &B_BezierSpline::loop);
    type.Field("LinearPathSpeed", &B_BezierSpline::LinearPathSpeed);
    type.Rule(&B_BezierSpline::CheckShape);
}

void B_BezierSpline::CheckShape(Problems& problems) const {
    // The size has its own test because a single point would pass the remainder test. No points at
    // all is accepted.
    if (!points.empty() && (points.size() < 4 || points.size() % 3 != 1))
        problems.push_back("a spline needs 4, 7, 10... points");
}

B_BezierSpline::Segment B_BezierSpline::SegmentAt(float t) const {
    // The general case would give curve = CurveCount() here and read past the last point. With 7
    // points the end is instead segment 3 at local t 1.
    if (t >= 1) return {ControlPointCount() - 4, 1};
    // With 7 points, t = 0.75 gives along = 1.5, so curve 1, first point 3 and local t 0.5.
    const float along = Clamp01(t) * CurveCount();
    const int curve = TruncateToInt(along);
    return {3 * curve, along - curve};
}

Vec3 B_BezierSpline::GetPoint(float t) const {
    const auto [i, local] = SegmentAt(t);
    return B_Bezier::GetPoint(points.at(i), points.at(i + 1), points.at(i + 2), points.at(i + 3), local);
}

Vec3 B_BezierSpline::GetVelocity(float t) const {
    const auto [i, local] = SegmentAt(t);
    // The derivative is by the local t of the segment and is not scaled by CurveCount().
    return B_Bezier::GetFirstDerivative(points.at(i), points.at(i + 1), points.at(i + 2), points.at(i + 3), local);
}

float B_BezierSpline::Length() const {
    float length = 0;
    for (int curve = 0; curve < CurveCount(); ++curve) length += GetDistanceToNextPoint(3 * curve);
    return length;
}

Vec3 B_BezierSpline::GetPointAtDistance(float distance) const {
    // Every segment gets an equal share of t whatever its length, so equal distances are not equal
    // steps along the path. With a length of 20, a distance of 25 wraps from 1.25 to t = 0.25.
    return GetPoint(Repeat(Ratio(distance, Length()), 1));
}

float B_BezierSpline::GetDistanceToNextPoint(Vec3 position, int pointID) const {
    // On a loop the last segment ends at point 0 instead of its twin. With 7 points and pointID 3,
    // point 6 lies beyond lastStart 4, so 0 is used; an open spline has lastStart 6 and uses point
    // 6.
    const int lastStart = loop ? ControlPointCount() - 3 : ControlPointCount() - 1;
    return Distance(position, points.at(pointID + 3 > lastStart ? 0 : pointID + 3));
}

void B_BezierSpline::SetControlPoint(int index, Vec3 point) {
    const int last = ControlPointCount() - 1;
    const Vec3 delta = point - points.at(index);
    // The end joint of a loop has its handles at 1 and last - 1. Both move with it, and last -
    // index names the twin that must get the same position.
    if (loop && (index == 0 || index == last)) {
        points.at(1) += delta;
        points.at(last - 1) += delta;
        points[last - index] = point;
    } else if (index % 3 == 0) {
        // A moved joint carries its handles along, which keeps the tangents there.
        if (index > 0) points[index - 1] += delta;
        if (index < last) points[index + 1] += delta;
    }
    points[index] = point;
    EnforceMode(index);
}

std::vector<B_BezierSpline::BezierControlPointMode>& B_BezierSpline::Modes() {
    // The list may be short when content gives no modes, or long after RemoveCurve. This fits it
    // to the joints, so callers can use back() and must go through here before they index by
    // joint.
    modes.resize(CurveCount() + 1, BezierControlPointMode::Free);
    return modes;
}

B_BezierSpline::BezierControlPointMode B_BezierSpline::GetControlPointMode(int index) const {
    return HasIndex(modes, JointOf(index)) ? modes[JointOf(index)] : BezierControlPointMode::Free;
}

void B_BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
    const int joint = JointOf(index);
    Modes().at(joint) = mode;
    if (loop && (joint == 0 || joint == CurveCount())) modes.front() = modes.back() = mode;
    EnforceMode(index);
}

void B_BezierSpline::EnforceMode(int index) {
    const int joint = JointOf(index);
    const BezierControlPointMode mode = GetControlPointMode(index);
    // The end joints of an open spline have one handle each, so there is nothing to match.
    if (mode == BezierControlPointMode::Free || (!loop && (joint == 0 || joint == CurveCount()))) return;

    const int middle = 3 * joint;
    // Only a loop gets as far as these wraps. With 7 points, joint 0 finds its handle before at 5,
    // and the joint at 6 finds its handle after at 1.
    const int before = middle > 0 ? middle - 1 : ControlPointCount() - 2;
    const int after = middle + 1 < ControlPointCount() ? middle + 1 : 1;
    // The handle on the edited side stays and the other gives way; the joint itself counts as the
    // side before. Index 4 has its middle at 3, so 4 is fixed and 2 is moved.
    const int fixed = index <= middle ? before : after;
    const int enforced = index <= middle ? after : before;

    // Mirrored copies direction and length: a joint at x = 3 with the fixed handle at 1 puts the
    // other at 5. Aligned copies the direction only, so a handle that was 1 away goes to 4.
    Vec3 tangent = points.at(middle) - points.at(fixed);
    if (mode == BezierControlPointMode::Aligned)
        tangent = Normalized(tangent) * Distance(points[middle], points.at(enforced));
    points.at(enforced) = points[middle] + tangent;
}

void B_BezierSpline::SetLoop(bool closed) {
    loop = closed;
    if (!loop || points.empty()) return;
    Modes().back() = GetControlPointMode(0);
    // Moving point 0 onto itself shifts no handle, but it copies the point to the far end and
    // enforces the shared mode there.
    SetControlPoint(0, points[0]);
}

void B_BezierSpline::AddCurve() {
    const Vec3 end = points.at(points.size() - 1);
    const BezierControlPointMode endMode = Modes().back();
    for (const float offset : {2.f, 4.f, 6.f}) points.push_back(end + offset * kRight);
    modes.push_back(endMode);
    // This is the former end joint, index 3 when 4 points become 7. It now has a handle on both
    // sides, so its mode takes effect for the first time on an open spline.
    EnforceMode(ControlPointCount() - 4);
    // On a loop this pulls the new last point back to the start.
    SetLoop(loop);
}

void B_BezierSpline::AddCurve(std::vector<Vec2>& flatPoints) {
    AddCurve();
    // Copied after AddCurve has finished, so the flat list gets the positions as enforced and
    // closed.
    std::transform(points.end() - 3, points.end(), std::back_inserter(flatPoints), XY);
}

void B_BezierSpline::RemoveCurve() {
    if (points.size() > 4) points.resize(points.size() - 3);
}

void B_BezierSpline::RemoveCurve(std::vector<Vec2>& flatPoints) {
    // Tested before the points shrink, so that both lists drop a curve in the same call. The last
    // remaining segment is kept.
    if (points.size() > 4) flatPoints.resize(std::max(0, Count(flatPoints) - 3));
    RemoveCurve();
}

void B_BezierSpline::Reset() {
    points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    modes.clear();
}

void B_BezierSpline::Reset(int count) {
    points.assign(count, kZero);
    modes.clear();
}

void B_BezierSpline::UpdateLength(const std::vector<Vec2>& flatPoints) {
    // Only a longer list replaces the points; one of equal or smaller size changes nothing, even
    // if its positions differ.
    if (flatPoints.size() <= points.size()) return;
    points.clear();
    for (const Vec2& point : flatPoints) points.emplace_back(point, 0);
}

}  // namespace vmag
