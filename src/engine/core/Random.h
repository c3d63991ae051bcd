#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace vmag {

// A stream of random numbers that depends only on its name and on the last Random::Seed. Keep one for as long as it is
// used (a static will do): two of one name give the same numbers.
class RandomGenerator {
public:
    explicit RandomGenerator(std::string_view name);

    // Excludes the upper bound; an empty range gives the lower one.
    int Range(int low, int high);
    // Includes both bounds.
    float Range(float low, float high) { return LerpUnclamped(low, high, Fraction()); }
    // 0..1, both included.
    float Fraction();
    Vec2 InUnitDisc();
    Vec3 InUnitSphere();

    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[Range(0, i + 1)]);
    }

private:
    uint64_t Next();

    uint64_t m_name;
    uint64_t m_state = 0;
    uint32_t m_seeding = 0;
};

// The generator that play draws from. Looks and sounds that do not affect play keep generators of their own.
namespace Random {

// Restarts every generator.
void Seed(uint64_t seed);

int Range(int low, int high);
float Range(float low, float high);
float Fraction();
Vec2 InUnitDisc();
Vec3 InUnitSphere();

// One of a list that is not empty.
template <class T>
const T& Pick(const std::vector<T>& items) {
    return items.at(Range(0, static_cast<int>(items.size())));
}

}  // namespace Random
}  // namespace vmag
