/*
 * Plays through the steering, charge and chomp lessons by script, and checks that each freeze
 * begins when it should and lets go completely. The preferences decide which lessons still run, so
 * the helpers set them to jump straight to the lesson under test. Whatever ends a lesson,
 * ExpectNothingHeld then looks for what a freeze could leave behind: stopped time, a disabled
 * pause or drawables on the Onboarding layer.
 */
#include "game/onboarding/ControlOnboarding.h"

#include "engine/render/Drawable.h"
#include "game/loot/ChompChargePickup.h"
#include "game/pools/Poolers.h"
#include "support/PlayedLevelTest.h"

namespace vmag {
namespace {

class Tutorials : public PlayedLevelTest {
public:
    void StartPastSteering() { Play("set pref:tutorialCompleted 1\nplay 0 0\nwait 0.2"); }
    // The piece appears beside the player's path at a fixed place and is worth one charge. It is
    // returned so that a test can take it away again.
    Object& DropPiece() {
        Object& piece = *PlayEffect("ChompChargePickup", {2, 3, 0});
        piece.Get<ChompChargePickup>()->SetSpawnedAmount(1);
        return piece;
    }
    // Marks both earlier lessons as done, so that a full charge leads directly to the chomp
    // lesson. Returns once its words show.
    void FreezeForChomp() {
        Play(R"(set pref:TutorialChargePickupComplete 1
                set pref:tutorialCompleted 1
                play 0 0
                wait 0.2
                call PlayerStats.MaxOutChompCharge
                until texts contains "Release to chomp")");
    }
    void ExpectNothingHeld() {
        Play("expect time-scale > 0\nexpect PausePanel.pauseDisabledFlags == 0");
        // The fixed step is checked next to the time scale, since physics would stand still with a
        // step of zero.
        EXPECT_GT(Clock::FixedStep(), 0);
        // Inactive groups are searched too: one left on the lesson's layer would be drawn there
        // when it is shown again.
        for (const auto& group : FindAll<SortingGroup>(Search::WithInactive)) {
            EXPECT_NE(group->layer.Name(), "Onboarding") << group->LogName();
        }
    }
};

TEST_F(Tutorials, LeadAFreshPlayerToTheFirstChomp) {
    // The back in the charge lesson must not open the pause while time is frozen. The first
    // release after MaxOutChompCharge must not chomp either: the finger has to be pressed again
    // and held until the words ask for the release.
    Play(R"(play 0 0
            until texts contains "Drag to steer" 1
            wait 3
            expect W_WaveController.CurrentWaveID == -1
            press 0.5 0.3
            move 0.55 0.3
            move 0.5 0.3
            expect pref:tutorialCompleted == 1
            until texts contains "Collect the charge pieces" 40
            wait 1
            back
            expect PausePanel.IsOpen == false
            expect time-scale == 0
            until texts contains "Light all 3 crystals" 3
            until pref:TutorialChargePickupComplete == 1 6
            until time-scale == 1 1
            call PlayerStats.MaxOutChompCharge
            release
            expect PlayerStats.IsChomping == false
            press 0.5 0.3
            until texts contains "Release to chomp"
            wait 1
            expect time-scale == 0
            release
            until pref:TutorialChompComplete == 1 1
            expect PlayerStats.IsChomping == true
            until PlayerStats.IsChomping == false 10)");
    ExpectNothingHeld();
    Play("back\nexpect PausePanel.IsOpen == true");
}

TEST_F(Tutorials, SteeringWaitsThroughAPauseAndEndsByItself) {
    // The drag made under the pause and the 10 seconds that follow must not complete the lesson.
    // Once the game resumes, it finishes within 7 seconds without any touch.
    Play(R"(play 0 0
            wait 2
            back
            wait 0.5
            press 0.5 0.05
            move 0.9 0.05
            release
            wait 10
            expect pref:tutorialCompleted == ""
            back
            until pref:tutorialCompleted == 1 7
            expect texts lacks "Drag to steer")");
}

TEST_F(Tutorials, TheChargeLessonGoesOnWithNoPieceLeft) {
    StartPastSteering();
    // With its only piece gone, the lesson cannot wait for a pickup and has to complete itself
    // within 8 seconds.
    DropPiece().SetActive(false);
    Play("until pref:TutorialChargePickupComplete == 1 8\nuntil time-scale == 1 1");
    ExpectNothingHeld();
}

TEST_F(Tutorials, LosingFocusLeavesEachFreezeAsItWas) {
    StartPastSteering();
    DropPiece();
    // Losing focus during a freeze must neither open the pause panel nor set time running when
    // focus returns.
    Play(R"(wait 1
            focus off
            wait 1
            focus on
            expect PausePanel.IsOpen == false
            expect time-scale == 0
            until time-scale == 1 10)");
    FreezeForChomp();
    Play("focus off\nwait 1\nfocus on\nwait 0.5\nexpect time-scale == 0\ntap 0.5 0.4\nwait 0.2");
    Play("expect pref:TutorialChompComplete == 1\nuntil time-scale == 1 5");
    ExpectNothingHeld();
}

struct Ending {
    std::string name;
    std::string command;

    // GoogleTest finds this by argument lookup, and PrintToStringParamName makes the test's name
    // from it, so each name must be unique and made of letters, digits or underscores.
    friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
};

// Tutorials already brings the testing::Test base, so just the parameter interface is added;
// TestWithParam would bring a second one.
class TutorialEndings : public Tutorials, public testing::WithParamInterface<Ending> {};

TEST_P(TutorialEndings, ReleaseTheChargeFreeze) {
    // The three moments cut the lesson off at different stages. The preferences are cleared each
    // round because a finished lesson would not show again, and pauseEnabled == false proves that
    // it was running when the ending struck.
    for (const char* moment : {"wait 0.1", "wait 1.5", "wait 4"}) {
        SCOPED_TRACE(moment);
        Play("set pref:TutorialChargePickupComplete 0\nset pref:TutorialChompComplete 0");
        StartPastSteering();
        DropPiece();
        Play(fmt::format("{}\nexpect PausePanel.pauseEnabled == false\n{}\nwait 0.5", moment, GetParam().command));
        ExpectNothingHeld();
        Play("expect texts lacks \"crystals\"\nexpect ChompOnboardingAnim.inProgress == false");
    }
}

TEST_P(TutorialEndings, ReleaseTheChompFreeze) {
    FreezeForChomp();
    Play(fmt::format("{}\nwait 0.5\nexpect texts lacks \"Release to chomp\"", GetParam().command));
    ExpectNothingHeld();
}

INSTANTIATE_TEST_SUITE_P(All, TutorialEndings,
                         testing::Values(Ending{"Death", "call PlayerStats.DoDamage 9999 false true"},
                                         Ending{"Win", "call GameManager.EndGame true"},
                                         Ending{"Finish", "call ControlOnboarding.FinishTutorials"},
                                         Ending{"Force", "call ControlOnboarding.ForceDisableChompTutorial"}),
                         testing::PrintToStringParamName());

TEST_F(Tutorials, FinishingThemEarlyGivesTheChompBack) {
    StartPastSteering();
    // The input is locked until the lessons have been through, so ending them early has to unlock
    // it, or the player could never chomp.
    Play(R"(expect ChompInputController.disableChompInput == true
            call ControlOnboarding.FinishTutorials
            expect ChompInputController.disableChompInput == false)");
    EXPECT_FALSE(ControlOnboarding::Instance);
}

}  // namespace
}  // namespace vmag
