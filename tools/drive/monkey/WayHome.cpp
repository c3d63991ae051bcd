/*
 * Brings the game back to the map by tapping what is in reach, as a player would. FindWayHome
 * looks at the controls afresh in each round, takes one step that suits them and waits before it
 * looks again. It returns once an open stage is in reach and no sign-in is due. If the time runs
 * out first, ThrowDeadEnd leaves a picture and a list of the controls in reach.
 */
#include "drive/monkey/WayHome.h"

#include "drive/Driver.h"
#include "engine/content/Scenes.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Control.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/UiInput.h"
#include "game/menu/MainMenuMapPanel.h"
#include "game/run/GameManager.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {
namespace {

constexpr double kSecondsPerTap = 0.5;
constexpr double kSecondsToLeave = 120;
constexpr double kSecondsToPlayOut = 1200;
// The share of taps that go to any button at all, so that a way out with another name is found too.
constexpr float kStrayTaps = 0.15f;

// The names of the buttons that lead towards the menu, the most direct first.
constexpr std::string_view kWaysOut[] = {"Leave", "Exit",  "Menu", "Retreat", "Collect", "Decline", "Cancel",
                                         "Stay",  "Close", "Back", "Later",   "OK",      "Map",     "PauseButton"};

// A locked stage is no button, so the map may have to be turned back to an open one.
void ScrollMapDown() {
    const Vec2 middle = Screen::Size() * 0.5f;
    // Scrolls just when the map itself is in the middle; over another panel the wheel would turn
    // something else.
    if (const Ref<Object> hit = HitTest(middle); !hit || !hit->GetInParents<MainMenuMapPanel>()) return;
    InputFeed::Move(middle);
    InputFeed::Scroll(-3);
}

bool LeadsToSignUp(const ControlInReach& reach) {
    return reach.Name() == "SignUp";
}

bool IsPauseButton(const ControlInReach& reach) {
    return reach.Name() == "PauseButton";
}

bool IsSignedOut() {
    const Ref<quillfortPlusSystem> hub = quillfortPlusSystem::Instance();
    // Without a hub nobody counts as signed out, so no sign-in is tried.
    return hub && !hub->isUserValidated();
}

Vec2 ChooseTap(const std::vector<ControlInReach>& controls, RandomGenerator& random) {
    // About 85% of the taps look for a known way out. The order of kWaysOut decides, not that of
    // the controls, so "Leave" wins over "Close" when both show.
    if (random.Fraction() > kStrayTaps) {
        for (const std::string_view name : kWaysOut) {
            if (const auto way = std::ranges::find(controls, name, &ControlInReach::Name); way != controls.end())
                return way->point;
        }
    }
    // Also reached when no known name is in reach. The list must not be empty; FindWayHome checks
    // that.
    return controls[random.Range(0, Count(controls))].point;
}

[[noreturn]] void ThrowDeadEnd(Driver& driver) {
    // The picture comes first, so that it shows the screen on which the search gave up.
    driver.RunLine("shot dead-end.png");
    std::vector<std::string> paths;
    for (const ControlInReach& reach : FindControlsInReach()) paths.push_back(reach.control->Owner().LogName());
    throw DriveError(fmt::format("no way leads from {} to the map (see dead-end.png), at time scale {}; in reach: {}",
                                 Scenes::Current(), Clock::Scale(), paths.empty() ? "nothing" : Join(paths, ", ")));
}

// Leaves the level to the pilot for as long as no panel covers it.
void PlayOut(Driver& driver) {
    driver.RunLine("pilot on");
    // A pause button in reach is the sign that the level runs uncovered. When a panel hides it,
    // the loop ends and FindWayHome deals with the panel.
    for (double spent = 0; std::ranges::any_of(FindControlsInReach(), IsPauseButton); spent += 1) {
        if (GameManager::Instance->isGameOver) break;
        if (spent > kSecondsToPlayOut) ThrowDeadEnd(driver);
        driver.Wait(1);
    }
    driver.RunLine("pilot off");
    driver.Step();
}

}  // namespace

const std::string& ControlInReach::Name() const {
    return control->Owner().name;
}

bool ControlInReach::IsStage() const {
    return control->Owner().GetInParents<LevelButton>() != nullptr;
}

std::vector<ControlInReach> FindControlsInReach() {
    std::vector<ControlInReach> controls;
    // While the interface takes no input nothing is in reach, and FindWayHome waits instead of
    // tapping.
    if (!UiInput::IsOn()) return controls;
    const Rect screen = Rect::FromCorners({0, 0}, Screen::Size());
    for (const Ref<Control>& control : FindAll<Control>()) {
        const Vec2 point = control->Area().ScreenCenter();
        if (!control->IsInteractable() || !screen.Contains(point)) continue;
        const Ref<Object> hit = HitTest(point);
        // The nearest control above the object that was hit must be this one. That leaves out a
        // control whose centre is covered, and also a large one with a smaller button at its
        // centre.
        if (hit && hit->GetInParents<Control>() == control) controls.push_back({control, point});
    }
    return controls;
}

void FindWayHome(Driver& driver, RunningLevel level, const std::string& address) {
    // Kept between calls, so that a later way home goes on with new choices instead of repeating
    // those of the first.
    static RandomGenerator random("way home");
    // Counts rounds rather than time: 120 s at 0.5 s each make 240 rounds. What a level played
    // out, a sign-in or a tap takes is not charged.
    for (double spent = 0; spent < kSecondsToLeave; spent += kSecondsPerTap) {
        const std::vector<ControlInReach> controls = FindControlsInReach();
        const bool isOnMap = std::ranges::any_of(controls, &ControlInReach::IsStage);
        // Asked before the map is accepted, so the search does not end there while the player is
        // signed out.
        if (IsSignedOut() && (isOnMap || std::ranges::any_of(controls, LeadsToSignUp))) {
            driver.RunLine("sign-in " + address);
        } else if (isOnMap) {
            return;
        } else if (level == RunningLevel::PlayOut && std::ranges::any_of(controls, IsPauseButton)) {
            PlayOut(driver);
        } else if (!controls.empty()) {
            driver.Tap(ChooseTap(controls, random));
            // Tried after each tap, since that tap may have revealed a map with just locked stages
            // in view.
            ScrollMapDown();
        } else if (GameManager::Instance) {
            // A tutorial may be waiting for a gesture.
            driver.RunLine("pilot on");
            // Nothing can be tapped, so the pilot gets 2 s to make the gesture before the controls
            // are looked at again.
            driver.Wait(4 * kSecondsPerTap);
            driver.RunLine("pilot off");
        }
        driver.Wait(kSecondsPerTap);
    }
    ThrowDeadEnd(driver);
}

}  // namespace vmag
