#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class Label;

// The error banner, which hides itself when its animation has ended.
class errorNotification : public Component {
public:
    Ref<Animator> m_animator;  // the object's own unless given

    // Starts again when it is already playing.
    void Play();

    static void Describe(Type<errorNotification>& type);

private:
    void OnFrame() override;

    bool m_playing = false;
};

// The mark beside a password rule.
class conditionCheck : public Component {
public:
    Ref<Object> wrong;
    Ref<Object> well;
    Ref<Object> errorRed;

    void setCondition(bool condition) { ShowOnly(condition ? well : wrong); }
    void setError() { ShowOnly(errorRed); }

    static void Describe(Type<conditionCheck>& type);

private:
    void ShowOnly(Ref<Object> look);
};

// Turns the busy indicator.
class SpinningWheelScript : public Component {
public:
    float rotationSpeed = 900;  // degrees a second

    static void Describe(Type<SpinningWheelScript>& type);

private:
    void OnFrame() override { Owner().Rotate({0, 0, rotationSpeed * Clock::Delta()}); }
};

// A diagnostic: shows what the shared credential store holds, without the password.
class CheckContainer : public Component {
public:
    Ref<Label> text;

    static void Describe(Type<CheckContainer>& type);

private:
    void OnStart() override;
};

}  // namespace vmag
