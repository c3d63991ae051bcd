#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace vmag {

class Camera;

// Pans and zooms the camera onto a target for a dramatic moment, and brings it home afterwards, all in real time.
class CameraObjectFollow : public Component {
public:
    Ref<Object> followTransform;
    Curve resetCurve;

    void StartFollow(float FollowSpeed, bool DoZoom = false, float ZoomAmount = 0, float ZoomSpeed = 0);
    void UpdateFollow(float FollowSpeed, float ZoomAmount, float ZoomSpeed);
    // Takes 1 / FollowSpeed seconds. Does nothing when the camera is at home.
    void ResetFollow(float FollowSpeed);

    static void Describe(Type<CameraObjectFollow>& type);

private:
    void OnWake() override;
    void OnDisable() override { m_move.Stop(); }
    Routine Follow(bool zoom);
    Routine Return();

    Ref<Camera> cam;
    RoutineHandle m_move;
    bool m_away = false;
    float followSpeed = 0;
    float zoomSpeed = 0;
    float wantedFOV = 0;
    float m_authoredFOV = 0;
    // Home. The position is local, since the camera's holder may be shaking when it is taken.
    float initialFOV = 0;
    Vec3 originalPosition;
};

// Corrects the field of view once, so that screens of all shapes show about the same width of the battlefield.
class CameraFOVScaler : public Component {
public:
    Ref<Camera> cam;
    float defaultVerticalFOV = 60;
    float minHorizontalFOV = 0;
    // The correction grows with the distance from the aim, and is whole from this many degrees on.
    float maxFOVDifference = 0;
    float biggerFOVMultiplier = 1.5f;
    // A view that the correction makes taller than authored is lowered to keep its top where it was, so that a screen
    // narrower than 9:16 shows more ground below the machine rather than more sky above it. The level's formations,
    // bosses and missiles then come in where they were laid out to, at the same distance from the machine.
    bool keepAuthoredTop = false;

    void ApplyHorizontalFOV();
    static float ApplyFixedFOV(float hFOVInDeg, float aspectRatio);
    bool CheckHorizontalFOV() const;

    static void Describe(Type<CameraFOVScaler>& type);

private:
    bool StartsEarly() const override { return true; }
    void OnStart() override;
};

}  // namespace vmag
