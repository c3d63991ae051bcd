/*
 * Runs a list of tutorial steps one at a time, driven each frame by UpdateSteps. The step at
 * currentStep waits for its trigger, uses up its delay, performs its actions and stays active
 * until its duration is over; then the index moves on. Actions place the manager's shared
 * highlight, finger and text on the canvas or raise an event, and stopping a step hides those
 * elements again. Times are counted in real seconds, because a step may slow the game to 0.
 */
#include "game/onboarding/OnboardingManager.h"

#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "game/menu/MenuWidgets.h"
#include "game/run/GameManager.h"
#include "game/run/TimeManager.h"
#include "game/waves/W_WaveController.h"

namespace vmag {
namespace {

void ShowAt(UiRect& element, Vec2 position) {
    element.SetAnchoredPosition(position);
    element.Owner().SetActive(true);
}

}  // namespace

REGISTER_TYPE(OnboardingManager);

void OnboardingAction::Describe(Type<OnboardingAction>& type) {
    type.Field("ActionType", &OnboardingAction::ActionType);
    type.Field("objectToFocus", &OnboardingAction::objectToFocus);
    type.Field("objectTag", &OnboardingAction::objectTag);
    type.Field("objectOffset", &OnboardingAction::objectOffset);
    type.Field("higlightSize", &OnboardingAction::higlightSize);
    type.Field("fingerSize", &OnboardingAction::fingerSize);
    type.Field("textToPopup", &OnboardingAction::textToPopup);
    type.Field("sceneEvent", &OnboardingAction::sceneEvent);
}

// An event is raised before the focus is looked up, so it needs no object. The other kinds do
// nothing when neither objectToFocus nor the tag gives one. The element is placed once and does
// not follow a moving object.
void OnboardingAction::Perform(OnboardingManager& manager) const {
    if (ActionType == actionType::SceneEvent) return sceneEvent.Raise();
    const Ref<Object> focus = objectToFocus || objectTag.empty() ? objectToFocus : FindTagged(objectTag);
    if (!focus) return;

    // Measures from the centre of the view and scales to canvas units. An object at viewport
    // (0.75, 0.5) on an 800 by 600 canvas gives (200, 0); with an offset of (0, 50) the highlight
    // stands at (200, 50) and the finger at (200, 100).
    const Vec2 fromCenter = XY(Camera::Main()->WorldToViewport(focus->Position())) - 0.5f;
    const Vec2 point = objectOffset + manager.onboardingCanvas->Size() * fromCenter;
    if (ActionType == actionType::HighlightObject && manager.highlightObject) {
        manager.highlightObject->Owner().SetLocalScale(Vec3(higlightSize));
        ShowAt(*manager.highlightObject, point);
    } else if (ActionType == actionType::FingerPoint && manager.fingerObject) {
        manager.fingerObject->Owner().SetLocalScale(Vec3(fingerSize));
        ShowAt(*manager.fingerObject, point + objectOffset);
    } else if (ActionType == actionType::TextPopup && manager.textObject) {
        manager.textObject->text = textToPopup;
        ShowAt(manager.textObject->Area(), point + objectOffset);
    }
}

void OnboardingStep::Describe(Type<OnboardingStep>& type) {
    type.Field("Name", &OnboardingStep::Name);
    type.State("Active", &OnboardingStep::Active);
    type.Field("InitializeType", &OnboardingStep::InitializeType);
    type.Field("WantedTimeScale", &OnboardingStep::WantedTimeScale);
    type.Field("ActionsDelay", &OnboardingStep::ActionsDelay);
    type.Field("MinMaxDuration", &OnboardingStep::MinMaxDuration);
    type.State("durationTimer", &OnboardingStep::durationTimer);
    type.Field("waitDuration", &OnboardingStep::waitDuration);
    type.Field("UseTotalKills", &OnboardingStep::UseTotalKills);
    type.Field("WantedKillAmount", &OnboardingStep::WantedKillAmount);
    type.Field("WantedWaveReached", &OnboardingStep::WantedWaveReached);
    type.Field("StepActions", &OnboardingStep::StepActions);
}

void OnboardingStep::PerformActions(OnboardingManager& manager) {
    Active = true;
    for (const OnboardingAction& action : StepActions) action.Perform(manager);
}

void OnboardingManager::Describe(Type<OnboardingManager>& type) {
    type.Field("onboardingCanvas", &OnboardingManager::onboardingCanvas).Required();
    type.Field("highlightObject", &OnboardingManager::highlightObject);
    type.Field("fingerObject", &OnboardingManager::fingerObject);
    type.Field("textObject", &OnboardingManager::textObject);
    type.Field("timeScaleChangeDuration", &OnboardingManager::timeScaleChangeDuration);
    type.Field("OnboardingSteps", &OnboardingManager::OnboardingSteps);
    type.State("currentStep", &OnboardingManager::currentStep);
    type.Property("HasActiveStep", &OnboardingManager::HasActiveStep);
    type.Property("ActiveStep", &OnboardingManager::ActiveStep);
    type.Operation("SetStepActive", &OnboardingManager::SetStepActive);
    type.Operation("StopCurrentStep", &OnboardingManager::StopCurrentStep);
    type.Operation("ManualInvokeStep", &OnboardingManager::ManualInvokeStep);
}

void OnboardingManager::UpdateSteps() {
    if (!HasIndex(OnboardingSteps, currentStep)) return;
    OnboardingStep& step = OnboardingSteps[currentStep];
    if (!step.Active) {
        if (AdvanceTrigger(step)) SetStepActive();
    } else if (step.DelayPassed()) {
        step.durationTimer += Clock::RealDelta();
        if (step.durationTimer < step.MinMaxDuration.y) return;
        // The stop works on currentStep, so it comes before the increment. After the last step the
        // index is one past the end, and the check at the top turns later frames into no-ops.
        StopCurrentStep();
        ++currentStep;
    }
}

// Changes the step for Time, whose waitDuration is used up here; the other cases only compare.
// Without a game or wave controller, kill and wave steps keep waiting. A ManualInvoke step gets
// false and so waits for an outside call.
bool OnboardingManager::AdvanceTrigger(OnboardingStep& step) {
    using enum OnboardingStep::stepInitializeType;
    const auto game = GameManager::Instance;
    const auto waves = W_WaveController::Instance;
    switch (step.InitializeType) {
        case Time: step.waitDuration -= Clock::RealDelta(); return step.waitDuration <= 0;
        case KillAmount:
            return game && (step.UseTotalKills ? game->TotalKills() : game->WaveKills()) >= step.WantedKillAmount;
        case WaveReached: return waves && waves->CurrentWaveID >= step.WantedWaveReached;
        default: return false;
    }
}

// UpdateSteps repeats this each frame while the trigger still holds. With frames of 0.4 seconds, a
// delay of 1 goes to 0.6, 0.2 and -0.2, and the fourth call performs the actions; a delay of 0
// performs them at once.
void OnboardingManager::SetStepActive() {
    if (!HasIndex(OnboardingSteps, currentStep)) return;
    OnboardingStep& step = OnboardingSteps[currentStep];
    if (!step.DelayPassed()) {
        step.ActionsDelay -= Clock::RealDelta();
        return;
    }
    step.PerformActions(*this);
    RampTimeTo(step.WantedTimeScale);
}

void OnboardingManager::StopCurrentStep() {
    // Reads and clears the flag in one go, so a call for a step that is not active leaves the
    // elements and the time scale alone.
    if (!HasIndex(OnboardingSteps, currentStep) || !std::exchange(OnboardingSteps[currentStep].Active, false)) return;
    SetShown(highlightObject, false);
    SetShown(fingerObject, false);
    SetShown(textObject, false);
    RampTimeTo(1);
}

void OnboardingManager::ManualInvokeStep(int step) {
    if (!HasIndex(OnboardingSteps, step)) return;
    if (OnboardingSteps[step].InitializeType != OnboardingStep::stepInitializeType::ManualInvoke) return;
    // Must run while currentStep still names the old step. Once the new one is over, the list
    // continues with the step after it.
    StopCurrentStep();
    OnboardingSteps[step].PerformActions(*this);
    currentStep = step;
}

bool OnboardingManager::HasActiveStep() const {
    return std::ranges::any_of(OnboardingSteps, &OnboardingStep::Active);
}

// The first step also gives 0, so HasActiveStep is needed to tell it from none.
int OnboardingManager::ActiveStep() const {
    const auto active = std::ranges::find_if(OnboardingSteps, &OnboardingStep::Active);
    return active == OnboardingSteps.end() ? 0 : static_cast<int>(active - OnboardingSteps.begin());
}

void OnboardingManager::RampTimeTo(float scale) const {
    if (TimeManager::Instance) TimeManager::Instance->SetWantedTimeScale(scale, timeScaleChangeDuration);
}

}  // namespace vmag
