#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// Changes the time scale with the fixed step kept in proportion, so that slow motion stays smooth.
class TimeManager : public Component {
public:
    static inline Ref<TimeManager> Instance;

    float defaultFactor = 0.05f;
    float modifyDuration = 0;

    // Sets the scale and its fixed step at once. Every scene begins with SetScaleAndStep(1).
    static void SetScaleAndStep(float scale);

    // An instant change, in which a factor of 0 means `defaultFactor`. A running ramp goes on from it.
    void ChangeTimeScale(float scaleFactor, float theDuration);
    // Ramps in real time; the duration is that of a ramp across the whole of 0..1.
    void SetWantedTimeScale(float wantedTimeScale, float transitionDuration);
    // None unless a ramp is running.
    std::optional<float> RampTarget() const { return m_ramp.IsRunning() ? std::optional(m_wanted) : std::nullopt; }
    // One frame's step towards normal speed, after an instant change that gave a duration.
    void TimeToNormal(float toNormalDelay);
    void BackToNormalSpeed() {}
    void OnTimeSliderValueChange(float value) { ChangeTimeScale(value, 0); }

    static void Describe(Type<TimeManager>& type);

private:
    bool StartsEarly() const override { return true; }
    void OnStart() override { Instance = this; }
    void OnDisable() override { m_ramp.Stop(); }
    Routine Ramp(float wanted, float duration);

    RoutineHandle m_ramp;
    float m_wanted = 1;
};

// The hit-stop: freezes the game for a moment of real time, leaving the fixed step alone.
class FrameHolder : public Component {
public:
    static inline Ref<FrameHolder> Instance;

    void HoldFrames(float delay, float duration);
    // Changes the speed that the running holds end with, so that a pause or a card screen begun meanwhile stays frozen.
    void ResumeAt(float speed) { normalSpeed = speed; }

    static void Describe(Type<FrameHolder>& type);

private:
    void OnStart() override { Instance = this; }
    Routine Hold(float delay, float duration);

    float normalSpeed = 0;
};

// Stamps the moment of quitting and tells how long ago that was.
class TimeAwayHandler : public Component {
public:
    // In minutes; 1000 when no quit is on record.
    double GetTimeAway() const;

    static void Describe(Type<TimeAwayHandler>& type);

private:
    void OnAppQuit() override;
};

}  // namespace vmag
