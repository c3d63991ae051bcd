/*
 * Runs time ramps and hit stops step by step to check where the scale ends, alone and overlapping,
 * and reads the time away from a saved stamp.
 */
#include "engine/platform/Preferences.h"
#include "game/run/TimeManager.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

using TimeTest = SceneTest;

TEST_F(TimeTest, RampsRunInRealTimeAndAlwaysEnd) {
    TimeManager& time = BuildWith<TimeManager>();
    Step();
    time.SetWantedTimeScale(0, 0.2f);
    Step(5);
    EXPECT_NEAR(Clock::Scale(), 0.5f, 0.01f);
    EXPECT_NEAR(Clock::FixedStep(), 0.01f, 0.001f);
    Step(7);
    EXPECT_EQ(Clock::Scale(), 0);

    // The ramp starts from a stopped clock, so it can move only on real time. The wanted 3 is
    // capped at 1.
    time.SetWantedTimeScale(3, 0.2f);
    RunFor(0.3f);
    EXPECT_EQ(Clock::Scale(), 1);
    // ChangeTimeScale has a floor of 0.05, whereas SetWantedTimeScale above reached 0.
    time.ChangeTimeScale(0, 0);
    Step(3);
    EXPECT_EQ(Clock::Scale(), 0.05f);
}

TEST_F(TimeTest, AHitStopGivesBackTheSpeedItFound) {
    FrameHolder& holder = BuildWith<FrameHolder>();
    Clock::SetScale(0.05f);
    holder.HoldFrames(0.04f, 0.1f);
    Step(4);
    EXPECT_EQ(Clock::Scale(), 0);
    Step(7);
    EXPECT_EQ(Clock::Scale(), 0.05f);

    holder.HoldFrames(0, 0.1f);
    // This hold finds the clock already stopped by the first, and the scale ends at 1, not at the
    // earlier 0.05.
    holder.HoldFrames(0, 0.1f);
    Step(7);
    EXPECT_EQ(Clock::Scale(), 1);
}

TEST_F(TimeTest, AHitStopThatOverlapsARampEndsWhereTheRampWasGoing) {
    TimeManager& time = BuildWith<TimeManager>();
    FrameHolder& holder = BuildWith<FrameHolder>();
    Step();
    for (const int framesIntoRamp : {1, 6, 10}) {
        // Wanted 0 and 1 alternate, so each ramp has the full way to go when the hold cuts in.
        for (const float wanted : {0.f, 1.f}) {
            time.SetWantedTimeScale(wanted, 0.2f);
            Step(framesIntoRamp);
            holder.HoldFrames(0.06f, 0.16f);
            RunFor(1);
            EXPECT_EQ(Clock::Scale(), wanted) << framesIntoRamp;
            EXPECT_GE(Clock::FixedStep(), Clock::kDefaultFixedStep * wanted) << framesIntoRamp;
        }
    }

    // Here the hold comes first, so its end must not bring back the 1 it found.
    holder.HoldFrames(0, 0.16f);
    time.SetWantedTimeScale(0, 0.2f);
    RunFor(1);
    EXPECT_EQ(Clock::Scale(), 0);
}

TEST_F(TimeTest, TimeAwayCountsFromTheLastQuit) {
    const TimeAwayHandler& handler = BuildWith<TimeAwayHandler>();
    Preferences::SetString("CloseTime", "yesterday");
    EXPECT_EQ(handler.GetTimeAway(), 1000);

    World::AnnounceQuit();
    const int64_t stamp = ParseInteger(Preferences::GetString("CloseTime")).value();
    EXPECT_LT(stamp, 0);
    // One unit of GetTimeAway is 600'000'000 counts of the stamp, so taking off 90 times that
    // reads as 90.
    Preferences::SetString("CloseTime", std::to_string(stamp - 90 * 600'000'000LL));
    EXPECT_NEAR(handler.GetTimeAway(), 90, 1);
}

}  // namespace
}  // namespace vmag
