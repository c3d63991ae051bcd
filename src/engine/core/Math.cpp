/*
 * Implements the scalar, vector and rotation helpers on top of glm. Degenerate input is mostly
 * caught in a few shared places: Unit turns a vector too short to normalize into zero, Ratio
 * replaces a division by 0, and Clamp bounds the rest. The rotation functions build on these,
 * testing for the zero vector that Normalized returns. Functions take and return degrees and
 * convert at the call into glm or the standard library.
 */
#include "engine/core/Math.h"

#include <limits>

#include "engine/core/Type.h"

namespace vmag {
namespace {

constexpr float kTiny = 1e-5f;

template <class V>
V Unit(V v) {
    const float length = Length(v);
    return length > kTiny ? v / length : V(0);
}

template <class V>
V StepTowards(V from, V to, float maxStep) {
    const float distance = Distance(from, to);
    // The test for 0 matters when maxStep is negative, which moves away from the target: without
    // it, equal points would divide 0 by 0.
    return distance == 0 || distance <= maxStep ? to : from + (to - from) / distance * maxStep;
}

// Rounding noise around 0 would otherwise read back as 359.99997.
float PositiveDegrees(double radians) {
    const double degrees = radians * 180 / glm::pi<double>();
    if (std::abs(degrees) < 1e-4) return 0;
    return static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
}

}  // namespace

int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // NaN goes first because it passes through Clamp unchanged. Clamping must precede the cast,
    // which is undefined for values out of range: 3e9 gives 2147483647.
    return std::isnan(value) ? 0 : static_cast<int>(Clamp(value, Limits::min(), Limits::max()));
}

int RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}
int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}
int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic is flat at both ends: t = 0.25 becomes 0.0625 * 2.5 = 0.15625.
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float Repeat(float value, float length) {
    // floor makes negative values wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
    // clamp catches rounding at the edges, and a length of 0 gives 0.
    return Clamp(value - std::floor(Ratio(value, length)) * length, 0, length);
}
float PingPong(float value, float length) {
    // Folds a wrap of twice the length: value 5 with length 3 gives 3 - |5 - 3| = 1.
    return length - std::abs(Repeat(value, 2 * length) - length);
}

float DeltaAngle(float from, float to) {
    // From 10 to 350 the wrapped turn is 340, which becomes -20. A half turn stays +180.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

bool Approximately(float a, float b) {
    // The tolerance scales with the larger operand, so 0 and 1e-6 differ. The smallest normal
    // float is its floor for values next to 0.
    return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

Vec2 Normalized(Vec2 v) {
    return Unit(v);
}
Vec3 Normalized(Vec3 v) {
    return Unit(v);
}
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    return StepTowards(from, to, maxStep);
}
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    return StepTowards(from, to, maxStep);
}

float Angle(Vec3 a, Vec3 b) {
    // atan2 needs no unit vectors and, unlike acos of the dot product, keeps its precision near 0
    // and 180 degrees.
    return std::atan2(Length(glm::cross(a, b)), glm::dot(a, b)) * kRadToDeg;
}
float SignedAngle(Vec2 from, Vec2 to) {
    return Heading({glm::dot(from, to), from.x * to.y - from.y * to.x});
}
float Heading(Vec2 direction) {
    return std::atan2(direction.y, direction.x) * kRadToDeg;
}
Vec2 FromHeading(float degrees) {
    return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 angle = degrees * kDegToRad;
    // The rightmost factor acts first. ToEuler's formulas depend on this order, so the two must
    // change together.
    return glm::angleAxis(angle.y, kUp) * glm::angleAxis(angle.x, kRight) * glm::angleAxis(angle.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // m[2] is where z ends up: (sin y cos x, -sin x, cos y cos x). The hypotenuse loses the sign
    // of cos x, so x reads back within 90 degrees of level: (100, 0, 0) returns as the equal
    // rotation (80, 180, 180).
    const double cosX = std::hypot(m[2].x, m[2].z);
    const float x = PositiveDegrees(std::atan2(-m[2].y, cosX));
    // Straight up or down, y and z turn about the same axis: y takes it all.
    if (cosX < 1e-4) return {x, PositiveDegrees(std::atan2(-m[0].z, m[0].x)), 0};
    return {x, PositiveDegrees(std::atan2(m[2].x, m[2].z)), PositiveDegrees(std::atan2(m[0].y, m[1].y))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == kZero ? kNoRotation : glm::angleAxis(degrees * kDegToRad, axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    const Vec3 right = Normalized(glm::cross(up, forward));
    // No right axis exists when `up` is parallel to `forward` or either is zero. Any turn that
    // reaches `forward` then serves.
    if (right == kZero) return FromToRotation(kForward, forward);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    return from == kZero || to == kZero ? kNoRotation : Quat(from, to);
}

Quat Lerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same rotation, so flipping `to` on a negative dot
    // product takes the short way. Sign gives 1 for 0, which keeps `to` in the blend at a dot
    // product of exactly 0.
    return glm::normalize(from * (1 - t) + to * (t * Sign(glm::dot(from, to))));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}
Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    // 30 of 90 degrees gives t = 1/3. Slerp's clamp prevents overshoot, and an angle of 0 falls
    // back to 1, which lands on `to`.
    return Slerp(from, to, Ratio(maxDegrees, Angle(from, to), 1));
}
float Angle(Quat a, Quat b) {
    // The dot product is the cosine of half the angle. Same answers first because rounding can
    // push it above 1, where acos gives NaN; turns below about 0.16 degrees therefore count as 0.
    return Same(a, b) ? 0 : 2 * std::acos(std::abs(glm::dot(a, b))) * kRadToDeg;
}

void Rect::Describe(Type<Rect>& type) {
    type.Field("x", &Rect::x);
    type.Field("y", &Rect::y);
    type.Field("width", &Rect::width);
    type.Field("height", &Rect::height);
}

}  // namespace vmag
