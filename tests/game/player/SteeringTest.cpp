/*
 * Drives the machine with simulated touches and checks where the head goes, how the body follows
 * and which touches count as taps or chomps. Positions are given in world units and turned into
 * pixels by the fixture, so the expectations do not depend on the screen size. Most checks run the
 * clock for a second first, because the head glides to its goal instead of jumping there.
 */
#include "MachineTest.h"
#include "engine/platform/Preferences.h"
#include "game/player/ChompInputController.h"
#include "game/player/TapInputDetector.h"
#include "game/run/GameManager.h"

namespace vmag {
namespace {

using Steering = MachineTest;
using Taps = MachineTest;

TEST_F(Steering, DirectSettlesAboveTheFingerAndStaysInTheField) {
    BuildMachine("", "xLimitsPadding: 0.5");
    Press(PixelOf({1, 1}));
    RunFor(1);
    // The head settles half a unit above the finger: y = 1 gives 1.5.
    EXPECT_THAT(Head(), IsAt(1.f, 1.5f));

    InputFeed::Move(PixelOf({2.7f, 1}));
    RunFor(1);
    EXPECT_THAT(Head(), IsAt(GameManager::Instance->XBounds.y - 0.5f, 1.5f));
}

TEST_F(Steering, OffsetKeepsItsDistanceAndCanOverextend) {
    // Stored before the machine is built, so the controller finds the mode from its first frame.
    Preferences::SetInt("mode", 1);
    BuildMachine("", "offsetMovementPrefKey: mode, overExtensionMaxSpeed: 4");
    Press(PixelOf({-2, 0}));
    InputFeed::Move(PixelOf({-1, 2}));
    RunFor(1);
    // Only the finger's path counts, not its place: it moves by (1, 2), which takes the head from
    // (0, -3) to (1, -1).
    EXPECT_THAT(Head(), IsAt(1.f, -1.f));

    // The finger stays where it is, yet the head now drifts one unit further sideways, while its
    // height holds.
    controller->useMovementOverextension = true;
    RunFor(1);
    EXPECT_THAT(Head(), IsAt(2.f, -1.f));
}

TEST_F(Steering, ATouchThatBeganOnTheInterfaceNeitherSteersNorChomps) {
    BuildMachine();
    AddEnemy({2, 3});
    Tap(HomePixel());  // arms the next release
    stats->MaxOutChompCharge();
    Object& canvas = BuildCanvas("[{name: Pause, components: {UiRect: {size: [200, 200]}, Button: {}}}]");
    Step();

    Press(kMiddle);
    // The button vanishes during the touch, so what lies under the finger at the release cannot
    // decide; the start of the touch does.
    canvas.SetActive(false);
    RunFor(0.3f);
    Release();
    EXPECT_THAT(Head(), IsAt(0.f, -3.f));
    EXPECT_EQ(stats->currentChompCharge, 3);

    canvas.SetActive(true);
    // The same button on this layer no longer holds the touch back, so the tap spends one charge
    // of three.
    canvas.Child(0).layer = "Onboarding";
    Step();
    Tap(kMiddle);
    EXPECT_EQ(stats->currentChompCharge, 2);
}

TEST_F(Steering, TheBodyFollowsInOrderAndTheTailSwingsBehind) {
    BuildMachine();
    const Object& body = Build(R"(
        - name: Leader
          components:
            VMagBodyPart: {}
            VMagMovement: {BodyParts: [.], PartTemplate: player/segment, InitialSize: 4, PartMinDistanceX: 0.1,
                           PartSpeedX: 9, PartSpeedY: 30, InitialPartSpeed: 30}
        - {name: Tail, components: {VMagBodyPartConnect: {connectPoint: /Leader}}})");
    RunFor(3);
    ASSERT_EQ(body.ChildCount(), 3);
    // The size of 4 includes the leader, which leaves three followers, 0.2 apart: -0.2, -0.4 and
    // -0.6.
    for (int i = 0; i < 3; ++i) EXPECT_THAT(body.Child(i).Position(), IsAt(0.f, -0.2f * (i + 1)));

    FindNamed("Leader")->Move({2, 0, 0});
    Step();
    EXPECT_NEAR(FindNamed("Tail")->Euler().z, 360 - 45, 0.1f);
    RunFor(1);
    // DeltaAngle makes 359.95 count as -0.05, so settling from either side passes.
    EXPECT_NEAR(DeltaAngle(0, FindNamed("Tail")->Euler().z), 0, 0.1f);
}

TEST_F(Taps, OnlyAQuickSeriesCounts) {
    BuildMachine();
    int taps = 0;
    TapInputDetector::OnTap.Subscribe(&listener, [&] { ++taps; });

    Tap(kMiddle);
    RunFor(0.3f);
    Tap(kMiddle);
    EXPECT_EQ(taps, 0) << "too far apart";
    Tap(kMiddle);
    Press(kMiddle);
    RunFor(0.3f);
    Release();
    EXPECT_EQ(taps, 0) << "held too long";
    Tap(kMiddle);
    Tap(kMiddle);
    EXPECT_EQ(taps, 1);
}

TEST_F(Taps, OnTheMachineChompOrReportThatNothingIsInReach) {
    BuildMachine("", "controlEnabled: false", "ChompInputController: {chompInputType: TapOnVmag, inputCollider: .}");
    // Single taps count from here on, so each Tap below is judged alone.
    TapInputDetector::Instance->SetTapsRequired(1);
    stats->MaxOutChompCharge();
    int misses = 0;
    stats->Get<ChompInputController>()->OnNoTargets.Subscribe(&listener, [&] { ++misses; });
    Tap(PixelOf(Head()));
    EXPECT_EQ(misses, 1);

    AddEnemy({2, 3});
    Tap(kMiddle);
    // The miss before cost nothing, and a tap beside the machine costs nothing either, even with
    // an enemy in reach.
    EXPECT_EQ(stats->currentChompCharge, 3);
    Tap(PixelOf(Head()));
    EXPECT_EQ(stats->currentChompCharge, 2);
}

}  // namespace
}  // namespace vmag
