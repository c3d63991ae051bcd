/*
 * Produces named random streams that restart together. Random::Seed only stores the seed and
 * raises a counter; a generator that sees a changed counter on its next draw rebuilds its state
 * from the seed and its name's hash. The functions in Random share one generator, so each call
 * shifts the numbers later callers get.
 */
#include "engine/core/Random.h"

#include <random>

namespace vmag {
namespace {

uint64_t g_seed = std::random_device()();
// Generators start at 0, so the first draw from each one seeds it.
uint32_t g_seeding = 1;
RandomGenerator g_play("play");

// SplitMix64's output function.
uint64_t Scramble(uint64_t bits) {
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

}  // namespace

RandomGenerator::RandomGenerator(std::string_view name) : m_name(std::hash<std::string_view>()(name)) {}

uint64_t RandomGenerator::Next() {
    if (m_seeding != g_seeding) {
        m_seeding = g_seeding;
        m_state = Scramble(g_seed) ^ m_name;
    }
    return Scramble(m_state += 0x9e3779b97f4a7c15);
}

int RandomGenerator::Range(int low, int high) {
    if (high <= low) return low;
    // Widened first because the span can exceed int: -2000000000 to 2000000000 is 4000000000.
    const auto count = static_cast<uint64_t>(int64_t{high} - low);
    return static_cast<int>(low + static_cast<int64_t>(Next() % count));
}

float RandomGenerator::Fraction() {
    // Keeps 24 bits, which a float holds exactly, so the largest draw divides to exactly 1.
    constexpr float kLargest = (1 << 24) - 1;
    return static_cast<float>(Next() >> 40) / kLargest;
}

Vec2 RandomGenerator::InUnitDisc() {
    // Redraws points in the square's corners, so the number of draws used varies.
    for (;;) {
        const Vec2 point{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (SqrLength(point) <= 1) return point;
    }
}

Vec3 RandomGenerator::InUnitSphere() {
    for (;;) {
        const Vec3 point{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (SqrLength(point) <= 1) return point;
    }
}

void Random::Seed(uint64_t seed) {
    g_seed = seed;
    ++g_seeding;
}

int Random::Range(int low, int high) {
    return g_play.Range(low, high);
}
float Random::Range(float low, float high) {
    return g_play.Range(low, high);
}
float Random::Fraction() {
    return g_play.Fraction();
}
Vec2 Random::InUnitDisc() {
    return g_play.InUnitDisc();
}
Vec3 Random::InUnitSphere() {
    return g_play.InUnitSphere();
}

}  // namespace vmag
