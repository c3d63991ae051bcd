#pragma once

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Space is left-handed: x right, y up, z into the screen. Angles are in degrees.
namespace vmag {

template <class T>
class Type;

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

// Conversions to int are total: NaN gives 0 and the rest saturates. Rounding is half to even.
int TruncateToInt(double value);
int RoundToInt(double value);
int CeilToInt(double value);
int FloorToInt(double value);
inline float Round(float value) {
    return std::nearbyint(value);
}

// Unlike std::clamp this accepts crossed bounds, where the lower one is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}
constexpr float Sign(float value) {
    return value < 0 ? -1.f : 1.f;
}
// The quotient, or `fallback` for a divisor of 0.
constexpr float Ratio(float value, float divisor, float fallback = 0) {
    return divisor == 0 ? fallback : value / divisor;
}

template <class T>
constexpr T LerpUnclamped(const T& from, const std::type_identity_t<T>& to, float t) {
    static_assert(!std::is_integral_v<T>, "blend floats, not ints");
    return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(const T& from, const std::type_identity_t<T>& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
// Where `value` lies between the two, in 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return Clamp01(Ratio(value - from, to - from));
}
float SmoothStep(float from, float to, float t);
float MoveTowards(float from, float to, float maxStep);
// Wraps into 0..length.
float Repeat(float value, float length);
float PingPong(float value, float length);
// The shortest turn between two angles, in -180..180.
float DeltaAngle(float from, float to);
bool Approximately(float a, float b);

inline float SqrLength(Vec2 v) {
    return glm::dot(v, v);
}
inline float SqrLength(Vec3 v) {
    return glm::dot(v, v);
}
inline float Length(Vec2 v) {
    return glm::length(v);
}
inline float Length(Vec3 v) {
    return glm::length(v);
}
inline float Distance(Vec2 a, Vec2 b) {
    return Length(a - b);
}
inline float Distance(Vec3 a, Vec3 b) {
    return Length(a - b);
}
inline bool Same(Vec2 a, Vec2 b) {
    return SqrLength(a - b) < 1e-10f;
}
inline bool Same(Vec3 a, Vec3 b) {
    return SqrLength(a - b) < 1e-10f;
}
inline Vec2 XY(Vec3 v) {
    return {v.x, v.y};
}
// Zero for a vector of length 1e-5 or less.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
// The unsigned angle between two directions.
float Angle(Vec3 a, Vec3 b);
// Counter-clockwise is positive.
float SignedAngle(Vec2 from, Vec2 to);
// A direction's angle from the x axis, counter-clockwise, and back.
float Heading(Vec2 direction);
Vec2 FromHeading(float degrees);

// Euler angles turn about z, then x, then y, and read back in 0..360.
Quat FromEuler(Vec3 degrees);
inline Quat FromEuler(float x, float y, float z) {
    return FromEuler({x, y, z});
}
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
// Points z along `forward` with y as near to `up` as it gets; no rotation for a zero `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
// Rotations blend the short way round, with t clamped.
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Angle(Quat a, Quat b);
inline bool Same(Quat a, Quat b) {
    return std::abs(glm::dot(a, b)) > 0.999999f;
}

// An axis-aligned rectangle from its lower left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;

    static void Describe(Type<Rect>& type);
};

}  // namespace vmag
