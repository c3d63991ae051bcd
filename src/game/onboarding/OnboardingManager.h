#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Label;
class OnboardingManager;
class UiRect;

// Something a tutorial step does: points at an object of the level, or raises an event.
struct OnboardingAction {
    enum class actionType { HighlightObject, FingerPoint, TextPopup, SceneEvent };

    actionType ActionType = actionType::HighlightObject;
    // Without an object, one with the tag is looked for.
    Ref<Object> objectToFocus;
    std::string objectTag;
    // In canvas units. The finger and the text take it twice, so that they stand clear of the highlight.
    Vec2 objectOffset{0};
    float higlightSize = 1;
    float fingerSize = 1;
    std::string textToPopup;
    SceneEvent sceneEvent;

    void Perform(OnboardingManager& manager) const;

    static void Describe(Type<OnboardingAction>& type);
};

// One step of a tutorial. Its times are real seconds, and are used up as it runs.
struct OnboardingStep {
    enum class stepInitializeType { Time, KillAmount, WaveReached, PowerupSpawn, ManualInvoke };

    std::string Name = "New Step";
    bool Active = false;
    stepInitializeType InitializeType = stepInitializeType::Time;
    float WantedTimeScale = 0;
    // From the trigger to the actions.
    float ActionsDelay = 0;
    // y is how long it stays active.
    Vec2 MinMaxDuration{0};
    float durationTimer = 0;
    float waitDuration = 0;
    // Otherwise the kills of the current wave count.
    bool UseTotalKills = true;
    int WantedKillAmount = 0;
    int WantedWaveReached = 0;
    std::vector<OnboardingAction> StepActions;

    bool DelayPassed() const { return ActionsDelay <= 0; }
    void PerformActions(OnboardingManager& manager);

    static void Describe(Type<OnboardingStep>& type);
};

// Runs a tutorial that content has put together as a list of steps.
class OnboardingManager : public Component {
public:
    Ref<UiRect> onboardingCanvas;
    Ref<UiRect> highlightObject;
    Ref<UiRect> fingerObject;
    Ref<Label> textObject;
    float timeScaleChangeDuration = 0;
    std::vector<OnboardingStep> OnboardingSteps;
    int currentStep = 0;

    // Counts the current step's delay down, and performs the step once that has passed.
    void SetStepActive();
    void StopCurrentStep();
    // Jumps to a step of the kind ManualInvoke.
    void ManualInvokeStep(int step);
    bool HasActiveStep() const;
    // 0 when there is none.
    int ActiveStep() const;

    static void Describe(Type<OnboardingManager>& type);

private:
    void OnFrame() override { UpdateSteps(); }
    void UpdateSteps();
    static bool AdvanceTrigger(OnboardingStep& step);
    void RampTimeTo(float scale) const;
};

}  // namespace vmag
