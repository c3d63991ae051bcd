#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class SpriteRenderer;

// Destroys its object after a span of game time, and can fade its sprites out towards the end.
class SelfDestruction : public Component {
public:
    float destructionTime = 3;
    bool isFadingOut = false;
    float startFadeTime = 2;

    static void Describe(Type<SelfDestruction>& type);

private:
    void OnStart() override;
    void OnFrame() override;

    std::vector<Ref<SpriteRenderer>> allRenderes;
    float destructionTimer = 0;
};

// Glides one or two float parameters of the animator on its object to new values.
class AnimatorHelper : public Component {
public:
    float FloatBlendDuration = 0;
    Curve BlendCurve;

    Ref<vmag::Animator> Animator() const { return animator; }
    static float NormalizeFloat(float min, float max, float value) { return Ratio(value - min, max - min); }
    void SetFloat(const std::string& name, float value);
    void Set2Floats(const std::string& name1, const std::string& name2, float value1, float value2);
    void SetBool(const std::string& name, bool value);

    static void Describe(Type<AnimatorHelper>& type);

private:
    struct Blend {
        std::string parameter;
        float from;
        float to;
    };

    void OnWake() override;
    void OnFrame() override;

    Ref<vmag::Animator> animator;
    std::vector<Blend> m_blends;
    float floatBlendTime = 0;
};

// Hides, from the first frame on, an object that is not meant for this platform.
class TurnMeOffAndroid : public Component {
public:
    Ref<Object> turnMeOffObject;

    void OffWithMe();

    static void Describe(Type<TurnMeOffAndroid>& type);

private:
    void OnStart() override { OffWithMe(); }
};

// Lets an animation event reach whatever the scene wires to it.
class EventTrigger : public Component {
public:
    SceneEvent Event1;
    SceneEvent Event2;

    void TriggerEvent1() { Event1.Raise(); }
    void TriggerEvent2() { Event2.Raise(); }

    static void Describe(Type<EventTrigger>& type);
};

// A marker that cameras may carry.
class CameraGlitchEffect : public Component {};

}  // namespace vmag
