#pragma once

#include "engine/scene/Component.h"

namespace vmag {

struct CameraRay {
    Vec3 origin;
    Vec3 direction;  // of length 1
};

// A perspective camera that looks along its object's z. Viewport points run 0..1 and screen points in screen pixels,
// both from the lower left; the z of either is the distance in front of the camera.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, in degrees
    Color backgroundColor = kBlack;

    // The scene's active camera, also before it has woken; none when there is none.
    static Ref<Camera> Main();

    // Width over height.
    float Aspect() const;
    float HorizontalFieldOfView() const { return ToHorizontal(fieldOfView, Aspect()); }
    void SetHorizontalFieldOfView(float degrees) { fieldOfView = ToVertical(degrees, Aspect()); }
    static float ToHorizontal(float verticalDegrees, float aspect);
    static float ToVertical(float horizontalDegrees, float aspect);
    // How much of the world it sees at that distance.
    Vec2 ViewSize(float distance) const;

    Vec3 ViewportToWorld(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 point) const;
    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 WorldToScreen(Vec3 point) const;
    CameraRay ScreenRay(Vec2 point) const;
    Mat4 WorldToClip() const;

    static void Describe(Type<Camera>& type);
};

}  // namespace vmag
