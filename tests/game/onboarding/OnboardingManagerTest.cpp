/*
 * Runs a manager with three steps on a small canvas: one that starts by waiting, one that needs a
 * PowerupSpawn, and one invoked by hand. It checks that steps keep their timing while the game's
 * time is stopped, and that the manual call gets past the blocked step.
 */
#include "game/onboarding/OnboardingManager.h"

#include "support/InterfaceTest.h"

namespace vmag {
namespace {

using OnboardingManagerTest = InterfaceTest;

TEST_F(OnboardingManagerTest, StepsRunInRealTimeAndAManualOneJumpsPastABlock) {
    Build(R"(
        - {name: Main Camera, position: [0, 0, -10], components: {Camera: {}, TimeManager: {}}}
        - {name: Target, tag: Enemy}
        - name: Canvas
          components:
            Canvas: {}
            UiRect: {}
            OnboardingManager:
              onboardingCanvas: .
              highlightObject: ./Frame
              fingerObject: ./Finger
              timeScaleChangeDuration: 0.1
              OnboardingSteps:
                - waitDuration: 2
                  ActionsDelay: 1
                  MinMaxDuration: [0, 1]
                  StepActions:
                    - {ActionType: HighlightObject, objectTag: Enemy, objectOffset: [10, 20]}
                    - {ActionType: FingerPoint, objectToFocus: /Target, objectOffset: [10, 20]}
                - InitializeType: PowerupSpawn
                - InitializeType: ManualInvoke
                  StepActions: [{ActionType: SceneEvent, sceneEvent: [{target: /Target, call: Object.SetActive, with: false}]}]
          children:
            - {name: Frame, active: false, components: {UiRect: {}}}
            - {name: Finger, active: false, components: {UiRect: {}}})");
    OnboardingManager& manager = *Find<OnboardingManager>();
    // The wait of 2 and the delay of 1 put the start at 3 seconds, so 2.9 is just short of it and
    // 3.4 just past.
    RunFor(2.9f);
    EXPECT_FALSE(manager.HasActiveStep());
    RunFor(0.5f);
    EXPECT_EQ(Clock::Scale(), 0);
    EXPECT_THAT(Named("Frame").AnchoredPosition(), IsAt(10, 20));
    // The same offset of (10, 20) counts double for the finger.
    EXPECT_THAT(Named("Finger").AnchoredPosition(), IsAt(20, 40));

    RunFor(3);
    EXPECT_EQ(Clock::Scale(), 1);
    EXPECT_FALSE(FindNamed("Finger"));
    // The first step ended by its maximum of 1 second although the scale was 0. The second one now
    // blocks.
    EXPECT_EQ(manager.currentStep, 1);

    manager.ManualInvokeStep(2);
    Step();
    EXPECT_FALSE(FindNamed("Target"));
    // Steps count from zero, so 3 means that the last one is done.
    EXPECT_EQ(manager.currentStep, 3);
}

}  // namespace
}  // namespace vmag
