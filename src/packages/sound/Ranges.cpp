/*
 * Draws random values from ranges of floats, integers and vectors. They share one helper, which
 * uses the given generator or else the common one.
 */
#include "packages/sound/Ranges.h"

#include "engine/core/Type.h"

namespace vmag {
namespace {

template <class Number>
Number Draw(RandomGenerator* generator, Number low, Number high) {
    return generator ? generator->Range(low, high) : Random::Range(low, high);
}

template <class Range>
void DescribeEnds(Type<Range>& type) {
    type.Field("m_min", &Range::m_min);
    type.Field("m_max", &Range::m_max);
}

}  // namespace

float RangedFloat::GetRandomValue(RandomGenerator* generator) const {
    return Draw(generator, m_min, m_max);
}

void RangedFloat::Describe(Type<RangedFloat>& type) {
    DescribeEnds(type);
}

int RangedInt::GetRandomValue(RandomGenerator* generator) const {
    // Range leaves out the upper end for integers, so a range from 1 to 3 asks for 1 to 4. The
    // maximum must stay below the largest int, or the sum overflows.
    return Draw(generator, m_min, m_max + 1);
}

void RangedInt::Describe(Type<RangedInt>& type) {
    DescribeEnds(type);
}

template <class Vector>
Vector RangedVector<Vector>::GetRandomValue(RandomGenerator* generator) const {
    Vector value{0};
    // Each axis has its own draw, so the result can lie anywhere in the box between the two
    // corners.
    for (int axis = 0; axis < Vector::length(); ++axis) value[axis] = Draw(generator, m_min[axis], m_max[axis]);
    return value;
}

template <class Vector>
void RangedVector<Vector>::Describe(Type<RangedVector>& type) {
    DescribeEnds(type);
}

// The template bodies are in this file, so another vector type needs its own line here to link.
template struct RangedVector<Vec2>;
template struct RangedVector<Vec3>;

}  // namespace vmag
