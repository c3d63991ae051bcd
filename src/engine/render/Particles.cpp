/*
 * Draws a particle's birth values at random and computes its position and velocity at a given age.
 * Both are closed formulas over the birth values, so nothing accumulates from frame to frame. They
 * must be changed together: VelocityAt is the derivative of PositionAt.
 */
#include "engine/render/Particles.h"

#include "engine/core/Random.h"
#include "engine/core/Type.h"
#include "engine/render/Sprite.h"

namespace vmag {
namespace {

// Below this the formulas with drag lose their precision, and it would not show anyway.
constexpr float kMinDrag = 0.01f;

// An empty list gives a default value; for sprites that is a null reference, which makes Draw fall
// back on the system's own picture.
template <class T>
T PickOne(const std::vector<T>& choices, RandomGenerator& random) {
    return choices.empty() ? T{} : choices[random.Range(0, static_cast<int>(choices.size()))];
}

}  // namespace

float ParticleRange::Pick(RandomGenerator& random) const {
    return high ? random.Range(low, *high) : low;
}

void ParticleRange::Describe(Type<ParticleRange>& type) {
    type.Field("low", &ParticleRange::low).Shorthand();
    type.Field("high", &ParticleRange::high);
}

Particle ParticleStyle::Make(RandomGenerator& random) const {
    // A spread of 60 around 90 gives headings from 60 to 120.
    const Vec2 heading = FromHeading(direction + spread * random.Range(-0.5f, 0.5f));
    const Vec2 inBox{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)};
    return {.origin = Vec3(heading * radius.Pick(random) + box * inBox, 0),
            .velocity = Vec3(heading * speed.Pick(random), 0),
            .lifetime = lifetime.Pick(random),
            .size = size.Pick(random),
            .angle = angle.Pick(random),
            .spin = spin.Pick(random),
            .color = PickOne(colors, random),
            .sprite = PickOne(sprites, random)};
}

Vec3 ParticleStyle::PositionAt(const Particle& particle, float age) const {
    const Vec3 carried = particle.origin + drift * age;
    if (drag < kMinDrag) return carried + (particle.velocity + gravity * (age / 2)) * age;
    const Vec3 terminal = gravity / drag;
    // Velocity decays towards `terminal`, where drag balances gravity: gravity -10 with drag 2
    // settles at -5. expm1 stays exact for small exponents, where exp minus 1 would lose digits.
    return carried + terminal * age - (particle.velocity - terminal) * (std::expm1(-drag * age) / drag);
}

Vec3 ParticleStyle::VelocityAt(const Particle& particle, float age) const {
    if (drag < kMinDrag) return drift + particle.velocity + gravity * age;
    const Vec3 terminal = gravity / drag;
    return drift + terminal + (particle.velocity - terminal) * std::exp(-drag * age);
}

}  // namespace vmag
