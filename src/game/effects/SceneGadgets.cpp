/*
 * Holds small scene components that work independently: a timed self-destruction with a fade, a
 * blend of animator floats, a switch that hides an object at the start, and relays for two events.
 * The two timed ones count game time in OnFrame. AnimatorHelper keeps its pending blends in one
 * list on one clock.
 */
#include "game/effects/SceneGadgets.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace vmag {

REGISTER_TYPE(SelfDestruction);

void SelfDestruction::Describe(Type<SelfDestruction>& type) {
    type.Field("destructionTime", &SelfDestruction::destructionTime);
    type.Field("isFadingOut", &SelfDestruction::isFadingOut);
    type.Field("startFadeTime", &SelfDestruction::startFadeTime);
}

void SelfDestruction::OnStart() {
    // Without fading the list stays empty and OnFrame's loop does nothing, so setting isFadingOut
    // after the start has no effect.
    if (isFadingOut) allRenderes = Owner().GetAllInChildren<SpriteRenderer>();
}

void SelfDestruction::OnFrame() {
    destructionTimer += Clock::Delta();
    if (destructionTimer > destructionTime) return Destroy(Owner());
    if (destructionTimer <= startFadeTime) return;
    for (const Ref<SpriteRenderer>& sprite : allRenderes) {
        // The ends are given in reverse so that the alpha falls: with 3 and 2 seconds, a timer of
        // 2.75 gives 0.25.
        if (sprite) sprite->SetAlpha(InverseLerp(destructionTime, startFadeTime, destructionTimer));
    }
}

REGISTER_TYPE(AnimatorHelper);

void AnimatorHelper::Describe(Type<AnimatorHelper>& type) {
    type.Field("FloatBlendDuration", &AnimatorHelper::FloatBlendDuration);
    type.Field("BlendCurve", &AnimatorHelper::BlendCurve);
    type.Operation("SetFloat", &AnimatorHelper::SetFloat);
    type.Operation("Set2Floats", &AnimatorHelper::Set2Floats);
    type.Operation("SetBool", &AnimatorHelper::SetBool);
}

void AnimatorHelper::OnWake() {
    animator = Get<vmag::Animator>();
}

void AnimatorHelper::SetFloat(const std::string& name, float value) {
    // Replaces the blends under way, so a parameter left out stays where it had got to. Starting
    // from the animator's present value avoids a jump.
    m_blends = {{name, animator->GetFloat(name), value}};
    floatBlendTime = 0;
}

void AnimatorHelper::Set2Floats(const std::string& name1, const std::string& name2, float value1, float value2) {
    // Must come first, since it replaces the list and restarts the clock that both blends share.
    SetFloat(name1, value1);
    m_blends.push_back({name2, animator->GetFloat(name2), value2});
}

void AnimatorHelper::SetBool(const std::string& name, bool value) {
    animator->SetBool(name, value);
}

void AnimatorHelper::OnFrame() {
    if (m_blends.empty()) return;
    // Read before the clock moves on, so the exact target is written in the frame after the time
    // runs out, whatever the curve ends on. A duration of 0 arrives on the first frame.
    const bool arrived = floatBlendTime >= FloatBlendDuration;
    floatBlendTime += Clock::Delta();
    const float share = BlendCurve.Evaluate(NormalizeFloat(0, FloatBlendDuration, floatBlendTime));
    for (const auto& [parameter, from, to] : m_blends) {
        animator->SetFloat(parameter, arrived ? to : Lerp(from, to, share));
    }
    if (arrived) m_blends.clear();
}

REGISTER_TYPE(TurnMeOffAndroid);

void TurnMeOffAndroid::Describe(Type<TurnMeOffAndroid>& type) {
    type.Field("turnMeOffObject", &TurnMeOffAndroid::turnMeOffObject);
}

void TurnMeOffAndroid::OffWithMe() {
    if (turnMeOffObject) turnMeOffObject->SetActive(false);
}

REGISTER_TYPE(EventTrigger);

void EventTrigger::Describe(Type<EventTrigger>& type) {
    type.Field("Event1", &EventTrigger::Event1);
    type.Field("Event2", &EventTrigger::Event2);
    type.Operation("TriggerEvent1", &EventTrigger::TriggerEvent1);
    type.Operation("TriggerEvent2", &EventTrigger::TriggerEvent2);
}

REGISTER_TYPE(CameraGlitchEffect);

}  // namespace vmag
