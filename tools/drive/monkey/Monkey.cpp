/*
 * Plays the game with random input, in spells that end with a walk back to the map. Run sets the
 * length of a spell, RunSpell makes weighted gestures until that frame, and GoHome lets go of the
 * input and hands over to FindWayHome. When the game quits, it is restarted and the run goes on,
 * while a DriveError ends it. The counts of ways home and restarts feed the report and also choose
 * the mail address in use.
 */
#include "drive/monkey/Monkey.h"

#include <fmt/ranges.h>

#include "app/GameApp.h"
#include "backend/client/Backend.h"
#include "drive/Driver.h"
#include "drive/monkey/WayHome.h"
#include "engine/content/Scenes.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Control.h"
#include "game/run/GameManager.h"

namespace vmag {
namespace {

constexpr int kLongestSpell = 8000;  // frames between two returns to the menu
constexpr float kSpellsInLevel = 0.5f;
// The share of ways home on which a running level is left to the pilot instead of being quit.
constexpr float kLevelsPlayedOut = 0.25f;
constexpr int kSecondFinger = 1;

}  // namespace

void Monkey::Run(int64_t frames) {
    const int64_t lastFrame = m_driver.Frames() + frames;
    // The hook holds a pointer to this monkey, so it is replaced by an empty one both at the
    // normal end and before a DriveError leaves.
    m_driver.EveryFrame("monkey", [this] { ++m_framesByScene[Scenes::Current()]; });
    // The frames alone do not end the run: the last spell must also have got home. If the game
    // quits in it, another round follows, which may make no gestures but still walks home.
    for (bool isHome = false; !isHome || m_driver.Frames() < lastFrame;) {
        try {
            isHome = false;
            // The upper end of an integer Range is exclusive, so a spell lasts 1 to 7999 frames,
            // or less when the run is nearly over.
            RunSpell(std::min(lastFrame, m_driver.Frames() + m_random.Range(1, kLongestSpell)));
            GoHome();
            isHome = true;
        } catch (const GameQuit&) {
            // Done before the restart, so that no finger or pilot is carried over into the new
            // game.
            LetGo();
            m_driver.Restart();
            ++m_restarts;
        } catch (const DriveError& error) {
            m_driver.EveryFrame("monkey", {});
            // Adds the frame number, which tells how far the run had come.
            throw DriveError(fmt::format("in frame {}, {}", m_driver.Frames(), error.what()));
        }
    }
    m_driver.EveryFrame("monkey", {});
}

std::string Monkey::Report() const {
    return fmt::format("frames {}, {} gestures, {} different controls, {} restarts, {} ways home", m_framesByScene,
                       m_gestures, m_tappedControls.size(), m_restarts, m_waysHome);
}

void Monkey::RunSpell(int64_t lastFrame) {
    m_driver.Game();
    // Before the first way home it is not known that the map is showing, so the first spell starts
    // where the game happens to be.
    if (m_waysHome > 0 && m_random.Fraction() < kSpellsInLevel) EnterLevel();
    // The frame is checked between gestures, so a long one, such as a flight by the pilot, can
    // overrun the end of the spell.
    for (; m_driver.Frames() < lastFrame; ++m_gestures) MakeGesture();
}

// Random taps seldom get that far.
void Monkey::EnterLevel() {
    // One round is for the stage on the map and one for the Play button of the window it opens. If
    // neither is in reach, the spell goes on from there.
    for (int window = 0; window < 2; ++window) {
        std::vector<ControlInReach> controls = FindControlsInReach();
        std::erase_if(controls, [](const ControlInReach& reach) { return !reach.IsStage() && reach.Name() != "Play"; });
        if (controls.empty()) return;
        m_driver.Tap(controls[m_random.Range(0, Count(controls))].point);
        m_driver.Wait(1);
    }
}

void Monkey::MakeGesture() {
    static constexpr std::pair<void (Monkey::*)(), int> kPercentages[] = {
        {&Monkey::TapControl, 42},     {&Monkey::TapTwoControls, 4}, {&Monkey::TapAnywhere, 11}, {&Monkey::Drag, 13},
        {&Monkey::LeaveFingerDown, 3}, {&Monkey::TurnWheel, 2},      {&Monkey::PressBack, 5},    {&Monkey::Write, 8},
        {&Monkey::LookAway, 2},        {&Monkey::LetPilotFly, 4},    {&Monkey::Idle, 5},         {&Monkey::Draw, 1}};
    // The percentages add up to 100 and must keep doing so: with less, some rolls would do
    // nothing, and with more, the last gestures would become rarer or vanish. A roll of 45 leaves
    // 3 after TapControl and -1 after TapTwoControls, which is chosen.
    int roll = m_random.Range(0, 100);
    for (const auto& [gesture, percentage] : kPercentages) {
        if ((roll -= percentage) < 0) return (this->*gesture)();
    }
}

void Monkey::GoHome() {
    LetGo();
    // Gives the release a frame of its own before the way home starts to tap.
    m_driver.Step();
    const bool playsOut = m_random.Fraction() < kLevelsPlayedOut;
    FindWayHome(m_driver, playsOut ? RunningLevel::PlayOut : RunningLevel::Leave, Address());
    // Counted after the address was used, so the sign-in on the way home has the same address that
    // Write typed during the spell.
    ++m_waysHome;
}

void Monkey::LetGo() {
    // An empty hook under the pilot's name stops it from steering; both fingers are then released,
    // whichever gesture left them down.
    m_driver.EveryFrame("pilot", {});
    InputFeed::Release();
    InputFeed::Release(kSecondFinger);
}

// Often the next gesture follows at once, while a window is still opening or closing.
void Monkey::TapControl() {
    m_driver.Tap(PointOfAnyControl());
    RunFrames(0, m_random.Fraction() < 0.5f ? 2 : 30);
}

void Monkey::TapTwoControls() {
    InputFeed::Press(PointOfAnyControl());
    InputFeed::Press(PointOfAnyControl(), kSecondFinger);
    // At least one frame must pass with both fingers down, or the game would not see them
    // together.
    RunFrames(1, 3);
    LetGo();
    m_driver.Step();
}

void Monkey::TapAnywhere() {
    const Vec2 point = AnyPoint();
    for (int taps = m_random.Range(1, 3); taps > 0; --taps) m_driver.Tap(point);
}

void Monkey::Drag() {
    const Vec2 from = AnyPoint();
    // A mouse that is held can leave the window.
    const Vec2 to = AnyPoint() * 1.2f - Screen::Size() * 0.1f;
    const int frames = m_random.Range(1, 40);
    InputFeed::Press(from);
    for (int frame = 1; frame <= frames; ++frame) {
        // Stepping before the move lets the press be seen at its starting point first. The last
        // move has a share of 1 and ends exactly at the target.
        m_driver.Step();
        InputFeed::Move(glm::mix(from, to, static_cast<float>(frame) / frames));
    }
    InputFeed::Release();
    m_driver.Step();
}

void Monkey::LeaveFingerDown() {
    // Either finger may be chosen, and it stays down into the gestures that follow until one of
    // them, or GoHome, releases it.
    InputFeed::Press(PointOfAnyControl(), m_random.Range(0, kSecondFinger + 1));
    RunFrames(1, 10);
}

void Monkey::TurnWheel() {
    InputFeed::Move(AnyPoint());
    InputFeed::Scroll(m_random.Range(-8.0f, 8.0f));
    m_driver.Step();
}

// Without a frame of its own, it sometimes meets the next gesture's input.
void Monkey::PressBack() {
    InputFeed::Back();
    RunFrames(0, 10);
}

void Monkey::Write() {
    if (!Input::IsTextEntryActive()) return;
    const std::vector<PendingMail> outbox = Backend::Current().Outbox();
    // The code of the latest mail lets a sign-in by code succeed now and then. The other texts try
    // a wrong or short entry, markup with several scripts and a line break, and great length.
    const std::vector<std::string> texts = {Address(), Address(),       outbox.empty() ? "000000" : outbox.back().code,
                                            "7",       "<b>é漢 שלום\n", std::string(300, 'w')};
    // With everything selected, the typed text replaces the old one; otherwise it joins what is
    // there.
    if (m_random.Fraction() < 0.7f) InputFeed::Key(EditKey::SelectAll);
    InputFeed::Type(texts[m_random.Range(0, Count(texts))]);
    if (m_random.Fraction() < 0.5f) {
        // Covers the keys from Backspace to Paste, both included, and so depends on their order in
        // EditKey.
        const int key = m_random.Range(static_cast<int>(EditKey::Backspace), static_cast<int>(EditKey::Paste) + 1);
        InputFeed::Key(static_cast<EditKey>(key), m_random.Fraction() < 0.5f);
    }
    m_driver.Step();
}

void Monkey::LookAway() {
    m_driver.Game().SetFocus(false);
    RunFrames(0, 60);
    // Focus must return before the gesture ends, or the following ones would play to a game in the
    // background.
    m_driver.Game().SetFocus(true);
    RunFrames(0, 2);
}

// Left to itself, a monkey would see little but the first wave and the pause panel.
void Monkey::LetPilotFly() {
    // A flight makes sense just in a level that is running: not in the menu, after the end or
    // while time stands still.
    if (!GameManager::Instance || GameManager::Instance->isGameOver || Clock::Scale() == 0) return;
    LetGo();
    m_driver.RunLine("pilot on");
    RunFrames(60, 2400);
    LetGo();
}

void Monkey::Idle() {
    RunFrames(1, 120);
}

void Monkey::Draw() {
    // The picture is dropped; the point is to run the capture in whatever state the game is in.
    m_driver.Game().GetRenderer().Capture();
}

Vec2 Monkey::AnyPoint() {
    return Vec2{m_random.Fraction(), m_random.Fraction()} * Screen::Size();
}

// One that has never been tapped comes first, which leads into the far corners of the interface.
Vec2 Monkey::PointOfAnyControl() {
    std::vector<ControlInReach> controls = FindControlsInReach();
    if (controls.empty()) return AnyPoint();
    m_random.Shuffle(controls);
    for (const ControlInReach& reach : controls) {
        // The insertion succeeds for a new name alone, and marks it as tapped. Once all names in
        // reach are known, the first of the shuffled list serves as a random pick.
        if (m_tappedControls.insert(reach.control->Owner().LogName()).second) return reach.point;
    }
    return controls.front().point;
}

void Monkey::RunFrames(int least, int most) {
    // Here the upper end is included: RunFrames(0, 2) runs none, one or two frames.
    for (int frames = m_random.Range(least, most + 1); frames > 0; --frames) m_driver.Step();
}

// A new one now and then, since the server mails one address only a few times in ten real minutes.
std::string Monkey::Address() const {
    return fmt::format("monkey{}@example.com", m_waysHome + m_restarts);
}

}  // namespace vmag
