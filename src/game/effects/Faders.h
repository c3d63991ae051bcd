#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace vmag {

class LineRenderer;
class RibbonRenderer;
class SpriteRenderer;
class TrailRenderer;

// Fades its sprite out on request.
class FadeSprite : public Component {
public:
    // Fades a second.
    float m_fadeSpeed = 1;
    // While faded, the parent object waits at `m_objectToFollow`.
    bool m_parentFollowWhenInvisisble = false;
    Ref<Object> m_objectToFollow;

    void StartFade();
    // Shows the sprite in full again.
    void StopFade();
    void SetLayerOrder(int to);
    bool Visible() const;

    static void Describe(Type<FadeSprite>& type);

private:
    void OnWake() override;
    void OnFrame() override;

    Ref<SpriteRenderer> m_spriteRenderer;
    Color m_initialColor;
    float m_fadeTimer = 0;
    bool m_shouldFade = false;
    bool m_hasFaded = false;
};

// Keeps a line or a trail whole for a delay, then blends its gradient to a transparent one.
class FadingRibbon : public Component {
public:
    float fadeDelay = 0;
    float fadeSpeed = 1;
    bool Active = false;
    bool DestroyOnFinish = false;

    bool Fading() const { return m_fade.IsRunning(); }

    static void Describe(Type<FadingRibbon>& type);

protected:
    void Begin(RibbonRenderer& ribbon, float delayLifetime, float speed);
    void BeginFade(Ref<RibbonRenderer> ribbon);

    Gradient initialGradient;
    Gradient alphaGradient;
    float fadeDelayTimer = 0;

private:
    virtual void Hide() = 0;
    Routine Fade(Ref<RibbonRenderer> ribbon);

    RoutineHandle m_fade;
    float fadeTimer = 0;
};

// A line that is drawn point by point and then fades to `alphaGradient`.
class FadingLineRenderer : public FadingRibbon {
public:
    void StartLine(Vec3 position, float delayLifetime, float speed);
    void CreateLine(Vec3 startPosition, Vec3 endPosition, float delayLifetime, float speed);
    void AddLinePosition(Vec3 position);
    void StartFading();
    // Postpones a fade that is still in its delay.
    void StopFade() { fadeDelayTimer = fadeDelay; }

    static void Describe(Type<FadingLineRenderer>& type);

private:
    void OnWake() override;
    void Hide() override;

    Ref<LineRenderer> lineRenderer;
};

// A trail that shows only while it is active, and then fades out.
class FadingTrailRenderer : public FadingRibbon {
public:
    void SetActive(float delayLifetime, float speed);
    void RenewActivity();
    void StartFading();

    static void Describe(Type<FadingTrailRenderer>& type);

private:
    void OnWake() override { CaptureGradients(); }
    void OnFrame() override;
    void Hide() override;
    // Only the first call counts, and SetActive may come before the wake.
    void CaptureGradients();

    Ref<TrailRenderer> trailRenderer;
};

}  // namespace vmag
