#include "engine/physics/Body.h"

namespace vmag {
namespace {

// Advances a velocity by one frame and returns the way covered, which makes a fall the same at any frame rate.
template <class Vector>
Vector Fly(Vector& velocity, float gravityScale, float drag) {
    const float seconds = Clock::Delta();
    const Vector before = velocity;
    velocity.y -= kGravity * gravityScale * seconds;
    velocity /= 1 + drag * seconds;
    return (before + velocity) * (seconds / 2);
}

}  // namespace

REGISTER_TYPE(Body2D);
REGISTER_TYPE(Body3D);

void Body2D::Describe(Type<Body2D>& type) {
    type.Field("mass", &Body2D::mass);
    type.Field("gravityScale", &Body2D::gravityScale);
    type.Field("drag", &Body2D::drag);
    type.Field("kinematic", &Body2D::kinematic);
    type.Field("simulated", &Body2D::simulated);
    type.State("velocity", &Body2D::velocity);
}

void Body2D::AddImpulse(Vec2 impulse) {
    if (!kinematic) velocity += impulse * Ratio(1, mass);
}

void Body2D::OnFrame() {
    if (!simulated) return;
    const Vec2 way = kinematic ? velocity * Clock::Delta() : Fly(velocity, gravityScale, drag);
    if (way != Vec2(0)) Owner().Move(Vec3(way, 0));
}

void Body3D::Describe(Type<Body3D>& type) {
    type.Field("mass", &Body3D::mass);
    type.Field("inertia", &Body3D::inertia);
    type.Field("gravityScale", &Body3D::gravityScale);
    type.Field("drag", &Body3D::drag);
    type.Field("spinDrag", &Body3D::spinDrag);
    type.State("velocity", &Body3D::velocity);
    type.State("spin", &Body3D::spin);
}

void Body3D::AddExplosionImpulse(float strength, Vec3 center, float radius) {
    const Vec3 away = Position() - center;
    const float share = 1 - Clamp01(Ratio(Length(away), radius));
    AddImpulse((Same(away, kZero) ? kUp : Normalized(away)) * strength * share);
}

void Body3D::OnFrame() {
    Owner().Move(Fly(velocity, gravityScale, drag));
    if (Same(spin, kZero)) return;
    spin /= 1 + spinDrag * Clock::Delta();
    const Quat turn = AngleAxis(Length(spin) * kRadToDeg * Clock::Delta(), spin);
    Owner().SetRotation(glm::normalize(turn * Owner().Rotation()));
}

}  // namespace vmag
