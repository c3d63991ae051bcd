#include "engine/physics/Collider.h"

#include "engine/physics/ColliderIndex.h"

namespace vmag {
namespace {

// An object's pose laid flat in the play plane: two scaled axes at a right angle.
struct FlatPose {
    Vec2 origin;
    Vec2 x;
    Vec2 y;

    Vec2 ToWorld(Vec2 local) const { return origin + x * local.x + y * local.y; }
};

// How much of an axis lies in the play plane, from 0 to 1.
float Flatness(Vec3 axis) {
    return Ratio(SqrLength(XY(axis)), SqrLength(axis));
}

FlatPose Flatten(const Object& object) {
    const Mat4& matrix = object.WorldMatrix();
    Vec3 axes[] = {matrix[0], matrix[1]};
    const int leading = Flatness(axes[0]) >= Flatness(axes[1]) ? 0 : 1;
    const int other = 1 - leading;

    constexpr float kEdgeOn = 0.01f;
    if (const Vec3 forward = matrix[2]; Flatness(axes[other]) < kEdgeOn && Flatness(forward) > 0.5f)
        axes[other] = forward;

    const Vec2 along = Normalized(XY(axes[leading]));
    const Vec2 across(-along.y, along.x);
    Vec2 flat[2];
    flat[leading] = along * Length(axes[leading]);
    flat[other] = across * Sign(glm::dot(across, XY(axes[other]))) * Length(axes[other]);
    return {XY(object.Position()), flat[0], flat[1]};
}

}  // namespace

REGISTER_TYPE(CircleCollider);
REGISTER_TYPE(BoxCollider);

void Collider::Describe(Type<Collider>& type) {
    type.Field("offset", &Collider::offset);
}

void Collider::OnEnable() {
    ColliderIndex::Shared().Add(*this);
}
void Collider::OnDisable() {
    ColliderIndex::Shared().Remove(*this);
}

void CircleCollider::Describe(Type<CircleCollider>& type) {
    type.Base<Collider>();
    type.Field("radius", &CircleCollider::radius);
}

Shape CircleCollider::WorldShape() const {
    const FlatPose pose = Flatten(Owner());
    const float scale = std::sqrt(std::max(SqrLength(pose.x), SqrLength(pose.y)));
    return Shape::Circle(pose.ToWorld(offset), std::abs(radius) * scale);
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
    type.Base<Collider>();
    type.Field("size", &BoxCollider::size);
}

Shape BoxCollider::WorldShape() const {
    const FlatPose pose = Flatten(Owner());
    return {.center = pose.ToWorld(offset), .halfWidth = pose.x * size.x / 2.f, .halfHeight = pose.y * size.y / 2.f};
}

}  // namespace vmag
