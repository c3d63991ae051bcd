#pragma once

#include <optional>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Ref.h"

namespace vmag {

class RandomGenerator;
class Sprite;

// A number that each particle draws anew. Content writes [low, high], or one number.
struct ParticleRange {
    float low = 0;
    std::optional<float> high;

    float Pick(RandomGenerator& random) const;

    static void Describe(Type<ParticleRange>& type);
};

// A particle as it was born. Its flight is a formula of its age, so a frame that is not drawn need not touch it.
struct Particle {
    Vec3 origin;
    Vec3 velocity;
    double birthTime = 0;
    float lifetime = 0;
    float size = 0;
    float angle = 0;
    float spin = 0;
    Color color;
    Ref<Sprite> sprite;  // none for the system's own
};

// How particles are born, move and look. Lengths are in the emitter's units, angles in degrees counter-clockwise.
struct ParticleStyle {
    // Where: on a disc or ring about the emitter, moved anywhere within a box of this size.
    ParticleRange radius;
    Vec2 box{0, 0};
    // Which way, in the emitter's xy plane: within `spread` around `direction`. That is also the side of the disc on
    // which the particle starts, so a negative speed draws it inwards.
    float direction = 90;
    float spread = 360;
    ParticleRange speed;
    ParticleRange lifetime{1};

    float drag = 0;         // speed falls to 1/e in 1/drag seconds
    Vec3 gravity{0, 0, 0};  // an acceleration
    Vec3 drift{0, 0, 0};    // a steady velocity that drag leaves alone: wind, or the scrolling ground

    ParticleRange size{0.2f};  // the width; the height follows from the sprite
    ParticleRange angle;
    ParticleRange spin;                // a second
    bool alignToVelocity = false;      // turns the sprite's top forwards
    float stretch = 0;                 // lengthens an aligned sprite by the distance it flies in this many seconds
    std::vector<Ref<Sprite>> sprites;  // one of these each, if any
    std::vector<Color> colors;         // likewise
    Curve sizeOverLife;                // a factor, unless empty
    Gradient colorOverLife;

    // A particle in the emitter's space.
    Particle Make(RandomGenerator& random) const;
    Vec3 PositionAt(const Particle& particle, float age) const;
    Vec3 VelocityAt(const Particle& particle, float age) const;
};

}  // namespace vmag
