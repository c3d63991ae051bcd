/*
 * Converts points between the world, the viewport and the screen, and builds the matrix for
 * drawing. The point conversions rest on ViewSize, and the screen ones go through the viewport
 * ones. ViewSize and WorldToClip limit the field of view in the same way, so that points and
 * picture agree, while the field itself keeps what was set.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/platform/Screen.h"

namespace vmag {
namespace {

constexpr float kNearest = 0.3f;
constexpr float kFarthest = 1000;

// Content and zooms may ask for anything; a projection exists only within these.
float UsableRadians(float degrees) {
    return Clamp(degrees, 0.01f, 179) * kDegToRad;
}

}  // namespace

REGISTER_TYPE(Camera);

Ref<Camera> Camera::Main() {
    static Ref<Camera> main;
    // The last camera found is kept while its object is active, which spares a search on each
    // call.
    if (!main || !main->Owner().IsActive()) main = Find<Camera>();
    return main;
}

float Camera::Aspect() const {
    return Screen::Aspect();
}

float Camera::ToHorizontal(float verticalDegrees, float aspect) {
    // The aspect scales the tangent, not the angle: 60 degrees at an aspect of 2 give about 98,
    // not 120.
    return 2 * std::atan(std::tan(verticalDegrees * kDegToRad / 2) * aspect) * kRadToDeg;
}

float Camera::ToVertical(float horizontalDegrees, float aspect) {
    return ToHorizontal(horizontalDegrees, 1 / aspect);
}

Vec2 Camera::ViewSize(float distance) const {
    const float height = 2 * distance * std::tan(UsableRadians(fieldOfView) / 2);
    return {height * Aspect(), height};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
    return Position() + Owner().Rotation() * Vec3((XY(point) - 0.5f) * ViewSize(point.z), point.z);
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
    return ViewportToWorld({XY(point) / Screen::Size(), point.z});
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    // The conjugate of a unit rotation is its inverse, so this gives the point as the camera sees
    // it, with z as the distance in front.
    const Vec3 seen = glm::conjugate(Owner().Rotation()) * (point - Position());
    const Vec2 size = ViewSize(seen.z);
    return {Ratio(seen.x, size.x) + 0.5f, Ratio(seen.y, size.y) + 0.5f, seen.z};
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    return WorldToViewport(point) * Vec3(Screen::Size(), 1);
}

CameraRay Camera::ScreenRay(Vec2 point) const {
    // The ray starts on the near plane, not at the camera, so what lies nearer than the picture
    // shows is not hit.
    const Vec3 origin = ScreenToWorld({point, kNearest});
    return {origin, Normalized(ScreenToWorld({point, 1}) - Position())};
}

Mat4 Camera::WorldToClip() const {
    const Mat4 view = glm::translate(glm::mat4_cast(glm::conjugate(Owner().Rotation())), -Position());
    return glm::perspectiveLH_NO(UsableRadians(fieldOfView), Aspect(), kNearest, kFarthest) * view;
}

void Camera::Describe(Type<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace vmag
