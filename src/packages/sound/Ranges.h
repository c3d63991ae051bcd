#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"

// Ranges that include both ends. Given no generator, they draw from the one that play draws from.
namespace vmag {

struct RangedFloat {
    float m_min = 0;
    float m_max = 0;

    RangedFloat() = default;
    // Takes the ends in either order.
    RangedFloat(float min, float max) : m_min(std::min(min, max)), m_max(std::max(min, max)) {}

    float GetRandomValue(RandomGenerator* generator = nullptr) const;
    float GetRange() const { return m_max - m_min; }
    float GetLerp(float t) const { return LerpUnclamped(m_min, m_max, t); }
    float GetNormalizedValueInRange(float value) const { return (value - m_min) / GetRange(); }
    bool IsValueInRange(float value) const { return m_min <= value && value <= m_max; }
    float Clamp(float value) const { return vmag::Clamp(value, m_min, m_max); }

    static void Describe(Type<RangedFloat>& type);
};

struct RangedInt {
    int m_min = 0;
    int m_max = 0;

    int GetRandomValue(RandomGenerator* generator = nullptr) const;
    bool IsValueInRange(int value) const { return m_min <= value && value <= m_max; }
    int Clamp(int value) const { return vmag::Clamp(value, m_min, m_max); }

    static void Describe(Type<RangedInt>& type);
};

template <class Vector>
struct RangedVector {
    Vector m_min{0};
    Vector m_max{0};

    Vector GetRandomValue(RandomGenerator* generator = nullptr) const;
    Vector GetRange() const { return m_max - m_min; }
    Vector GetLerp(float t) const { return LerpUnclamped(m_min, m_max, t); }

    static void Describe(Type<RangedVector>& type);
};
using RangedVector2 = RangedVector<Vec2>;
using RangedVector3 = RangedVector<Vec3>;

// The limits that content must keep both ends of a range within.
struct RangedNumberRangeAttribute {
    float min = 0;
    float max = 0;

    bool Allows(const RangedFloat& range) const {
        return min <= range.m_min && range.m_min <= range.m_max && range.m_max <= max;
    }
};

}  // namespace vmag
