/*
 * Fades sprites, lines and trails out over time. FadeSprite steps a timer each frame, while lines
 * and trails share a routine in FadingRibbon that waits out a delay, blends the gradient and then
 * calls the subclass's Hide. A ribbon has to be begun through StartLine or SetActive, which reset
 * its timers and gradient, before StartFading is called.
 */
#include "game/effects/Faders.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/common/GradientBlend.h"

namespace vmag {
namespace {

// Long enough that a fading trail does not also shorten.
constexpr float kLifetimeWhileFading = 10;

}  // namespace

REGISTER_TYPE(FadeSprite);

void FadeSprite::Describe(Type<FadeSprite>& type) {
    type.Field("m_fadeSpeed", &FadeSprite::m_fadeSpeed);
    type.Field("m_parentFollowWhenInvisisble", &FadeSprite::m_parentFollowWhenInvisisble);
    type.Field("m_objectToFollow", &FadeSprite::m_objectToFollow);
    type.Operation("StartFade", &FadeSprite::StartFade);
    type.Operation("StopFade", &FadeSprite::StopFade);
    type.Operation("SetLayerOrder", &FadeSprite::SetLayerOrder);
}

void FadeSprite::OnWake() {
    m_spriteRenderer = Get<SpriteRenderer>();
    m_initialColor = m_spriteRenderer->color;
}

// Always begins from the full colour, so a call during a fade starts it over.
void FadeSprite::StartFade() {
    m_shouldFade = true;
    m_hasFaded = false;
    m_fadeTimer = 0;
}

void FadeSprite::StopFade() {
    m_shouldFade = m_hasFaded = false;
    m_spriteRenderer->color = m_initialColor;
}

void FadeSprite::SetLayerOrder(int to) {
    m_spriteRenderer->order = to;
}
bool FadeSprite::Visible() const {
    return m_spriteRenderer->color.a > 0;
}

void FadeSprite::OnFrame() {
    if (m_shouldFade) {
        // Tested before the timer advances, so the fade counts as finished one frame after the
        // sprite was first drawn fully transparent. At speed 2 the fade takes about half a second.
        m_hasFaded = m_fadeTimer >= 1;
        m_shouldFade = !m_hasFaded;
        m_fadeTimer += Clock::Delta() * m_fadeSpeed;
        m_spriteRenderer->color = Lerp(m_initialColor, m_initialColor.WithAlpha(0), m_fadeTimer);
    }
    // Moves the parent every frame until StartFade or StopFade clears m_hasFaded, so the sprite is
    // already in place when it shows again.
    if (m_parentFollowWhenInvisisble && m_hasFaded) Owner().Parent()->SetPosition(m_objectToFollow->Position());
}

void FadingRibbon::Describe(Type<FadingRibbon>& type) {
    type.Field("fadeDelay", &FadingRibbon::fadeDelay);
    type.Field("fadeSpeed", &FadingRibbon::fadeSpeed);
    type.Field("Active", &FadingRibbon::Active);
    type.Field("DestroyOnFinish", &FadingRibbon::DestroyOnFinish);
}

void FadingRibbon::Begin(RibbonRenderer& ribbon, float delayLifetime, float speed) {
    fadeDelay = fadeDelayTimer = delayLifetime;
    fadeSpeed = speed;
    fadeTimer = 0;
    // Undoes the blending of an earlier fade, which changes the renderer's own gradient.
    ribbon.gradient = initialGradient;
    Active = true;
}

void FadingRibbon::BeginFade(Ref<RibbonRenderer> ribbon) {
    // Repeated requests are ignored while a fade runs, so a caller may ask every frame without
    // starting it over.
    if (!Fading()) Restart(m_fade, Fade(ribbon));
}

Routine FadingRibbon::Fade(Ref<RibbonRenderer> ribbon) {
    // The delay counts from the request to fade, not from Begin. The timer is a member so that
    // StopFade and RenewActivity can refill it while this loop is waiting.
    while (fadeDelayTimer > 0) {
        fadeDelayTimer -= Clock::Delta();
        co_await EndOfFrame();
    }
    while (fadeTimer < 1) {
        fadeTimer += Clock::Delta() * fadeSpeed;
        // Blends from the gradient as it already stands, so the fade speeds up. With steps of 0.1,
        // 0.2 and 0.3, the share of the original left is 0.9, 0.72 and 0.504. The last step
        // reaches 1 and leaves just the transparent gradient.
        ribbon->gradient = Util::Gradient::Lerp(ribbon->gradient, alphaGradient, fadeTimer);
        co_await EndOfFrame();
    }
    // The ribbon is emptied before it becomes inactive, and the owner is destroyed last because
    // this component goes with it.
    Hide();
    Active = false;
    if (DestroyOnFinish) Destroy(Owner());
}

REGISTER_TYPE(FadingLineRenderer);

void FadingLineRenderer::Describe(Type<FadingLineRenderer>& type) {
    type.Base<FadingRibbon>();
    type.Field("alphaGradient", &FadingLineRenderer::alphaGradient);
    type.Operation("StartLine", &FadingLineRenderer::StartLine);
    type.Operation("CreateLine", &FadingLineRenderer::CreateLine);
    type.Operation("AddLinePosition", &FadingLineRenderer::AddLinePosition);
    type.Operation("StartFading", &FadingLineRenderer::StartFading);
    type.Operation("StopFade", &FadingLineRenderer::StopFade);
}

void FadingLineRenderer::OnWake() {
    lineRenderer = Get<LineRenderer>();
    initialGradient = lineRenderer->gradient;
}

void FadingLineRenderer::StartLine(Vec3 position, float delayLifetime, float speed) {
    Begin(*lineRenderer, delayLifetime, speed);
    // Replaces all the points, so nothing of the previous line remains.
    lineRenderer->points = {position};
}

void FadingLineRenderer::CreateLine(Vec3 startPosition, Vec3 endPosition, float delayLifetime, float speed) {
    StartLine(startPosition, delayLifetime, speed);
    AddLinePosition(endPosition);
}

void FadingLineRenderer::AddLinePosition(Vec3 position) {
    lineRenderer->points.push_back(position);
}

void FadingLineRenderer::StartFading() {
    // Once a fade has finished the line is inactive, and further requests do nothing until
    // StartLine.
    if (Active) BeginFade(lineRenderer);
}

void FadingLineRenderer::Hide() {
    lineRenderer->points.clear();
}

REGISTER_TYPE(FadingTrailRenderer);

void FadingTrailRenderer::Describe(Type<FadingTrailRenderer>& type) {
    type.Base<FadingRibbon>();
    type.Operation("SetActive", &FadingTrailRenderer::SetActive);
    type.Operation("RenewActivity", &FadingTrailRenderer::RenewActivity);
    type.Operation("StartFading", &FadingTrailRenderer::StartFading);
}

void FadingTrailRenderer::CaptureGradients() {
    // The renderer reference doubles as the mark that the capture is done. Capturing again later
    // could take a half-faded gradient for the original.
    if (trailRenderer) return;
    trailRenderer = Get<TrailRenderer>();
    initialGradient = alphaGradient = trailRenderer->gradient;
    // A single key of zero alpha makes the whole length transparent, while the colours stay those
    // of the trail.
    alphaGradient.alpha.keys = {{0, 0}};
}

void FadingTrailRenderer::OnFrame() {
    // Wipes whatever an inactive trail has gathered, so it shows nothing before SetActive.
    if (!Active) trailRenderer->Clear();
}

void FadingTrailRenderer::SetActive(float delayLifetime, float speed) {
    // Has to come first: Begin needs the renderer and writes the captured gradient to it.
    CaptureGradients();
    Begin(*trailRenderer, delayLifetime, speed);
    trailRenderer->emitting = true;
    // Drops old points, so no streak runs from the trail's last place to the new one.
    trailRenderer->Clear();
}

void FadingTrailRenderer::RenewActivity() {
    Active = true;
    // Starts the delay over, which holds back a fade that is still waiting but not one whose
    // blending has begun.
    fadeDelayTimer = fadeDelay;
}

void FadingTrailRenderer::StartFading() {
    trailRenderer->lifetime = kLifetimeWhileFading;
    BeginFade(trailRenderer);
}

void FadingTrailRenderer::Hide() {
    trailRenderer->Clear();
    // Without this the trail would go on gathering points as the object moves; SetActive turns it
    // on again.
    trailRenderer->emitting = false;
}

}  // namespace vmag
