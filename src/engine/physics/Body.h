#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// Bodies fly freely and bump into nothing. They move once a frame, not once a fixed step, so that they look smooth.
inline constexpr float kGravity = 9.81f;

// Moves its object in the play plane. Colliders need no body to make contacts.
class Body2D : public Component {
public:
    float mass = 1;
    float gravityScale = 1;
    // The rate at which speed dies away, per second.
    float drag = 0;
    // A kinematic body ignores gravity, drag and impulses.
    bool kinematic = false;
    // While off, the body keeps its velocity and leaves the object alone.
    bool simulated = true;
    // Lost when the body is switched off.
    Vec2 velocity;

    void AddImpulse(Vec2 impulse);
    // Keeps the object's depth.
    void MoveTo(Vec2 position) { SetPosition(Vec3(position, Position().z)); }

    static void Describe(Type<Body2D>& type);

private:
    void OnFrame() override;
    void OnDisable() override { velocity = {}; }
};

// Lets a piece of debris fall and tumble through space.
class Body3D : public Component {
public:
    float mass = 1;
    // Resistance to spin, alike about every axis.
    float inertia = 1;
    float gravityScale = 1;
    // The rates at which speed and spin die away, per second.
    float drag = 0;
    float spinDrag = 0.05f;
    // Both are lost when the body is switched off. The spin is in radians a second about the world's axes.
    Vec3 velocity;
    Vec3 spin;

    void AddImpulse(Vec3 impulse) { velocity += impulse * Ratio(1, mass); }
    void AddSpinImpulse(Vec3 impulse) { spin += impulse * Ratio(1, inertia); }
    // Pushes away from `center`, fading to nothing at `radius`; with a radius of 0 it does not fade.
    void AddExplosionImpulse(float strength, Vec3 center, float radius);

    static void Describe(Type<Body3D>& type);

private:
    void OnFrame() override;
    void OnDisable() override { velocity = spin = kZero; }
};

}  // namespace vmag
