#pragma once

#include <deque>

#include "engine/scene/Component.h"

namespace vmag {

class FadeSprite;
class LineRenderer;

// Draws the chomp's slash: a smooth line through the points it is fed, each of which lasts a moment of game time.
class BladeVisualiser : public Component {
public:
    float m_tailLength = 0.2f;
    // A longer segment is redrawn as a curve.
    float m_maxDistance = 0.1f;
    bool m_useHeadObject = false;
    Ref<Object> m_headObject;
    Ref<FadeSprite> m_headSprite;
    float m_headFadeDelay = 0;
    // Where the two toggles stand.
    bool m_headOnTop = false;
    bool m_trailOnTop = true;
    // Of the newest segment; zero without one.
    Vec3 m_forwardDirection;

    // Takes one point a frame; further ones wait their turn.
    void AddPosition(Vec3 position);
    void OnRecycle();

    bool IsVisible() const { return !m_points.empty(); }
    int CurrentPoints() const { return Count(m_points); }
    float CurrentLength() const;
    Vec3 FirstPoint() const { return IsVisible() ? m_points.front().position : kZero; }
    Vec3 FinalPoint() const { return IsVisible() ? m_points.back().position : kZero; }

    void ToggleTrailHead();
    void ToggleTrailHeadOnTop();
    void ToggleTrailOnTop();
    void StartFadingHead(bool repeatCheck);

    static void Describe(Type<BladeVisualiser>& type);

private:
    struct Point {
        Vec3 position;
        float time;
    };

    void OnWake() override;
    void OnFrame() override;
    void SmoothLastSegment(Vec3 next);
    void Redraw();

    Ref<LineRenderer> m_line;
    std::vector<Point> m_points;
    std::deque<Vec3> m_queuedPositions;
    float m_lastPosTime = 0;
    bool m_addedThisFrame = false;
    bool m_doFadeCheck = false;
};

// Turns a decoration along the slash, all the way round or by mirroring it.
class RotateWithBladeDirection : public Component {
public:
    enum class Axis { x, y, z };

    Axis m_rotationAxis = Axis::z;
    bool m_rotate360degrees = false;
    Ref<BladeVisualiser> m_blade;

    static void Describe(Type<RotateWithBladeDirection>& type);

private:
    void OnWake() override;
    void OnFrame() override;

    Vec3 m_originalScale;
};

}  // namespace vmag
