#include <fstream>
#include <iostream>
#include <numeric>

#include "app/GameApp.h"
#include "bench/Benchmarks.h"
#include "bench/Timing.h"
#include "drive/Driver.h"
#include "engine/audio/AudioOutput.h"
#include "engine/render/Drawable.h"
#include "game/armory/WeaponLevelControl.h"
#include "game/levels/LevelLoader.h"
#include "game/run/GameManager.h"

namespace vmag {
namespace {

constexpr int kLastStage = 9;
constexpr double kLongestLevelSeconds = 1800;
constexpr int kBriefFrames = 600;
// Drawing every frame would take minutes. One a second brings in all that drawing needs, and shows how busy it is.
constexpr int kFramesPerLook = Driver::kFramesPerSecond;
constexpr int kLooksInStretch = 10;

void MaxOutWeapons() {
    WeaponLevelControl& armory = *WeaponLevelControl::Instance();
    for (int weapon = 0; weapon < Count(armory.Weapons); ++weapon) {
        armory.UnlockWeapon(weapon);
        armory.OverrideWeaponEvolution(weapon, armory.EvolveLimit);
        armory.OverrideWeaponLevel(weapon, armory.LevelCap(weapon));
    }
}

// A game that goes from its start through the sign-up and the menu into Level 10 on Insane, and hands that to the
// pilot. Each plays the very same level. Only the game's frames are timed, sound mixing included, not the pilot's.
class PilotedLevel {
public:
    PilotedLevel() {
        SkipTutorials(m_driver);
        m_driver.RunLine("record");
        m_driver.RunFramesWith([this](GameApp& game) { RunFrame(game); });
        m_driver.RunLine("sign-in bench@example.com");
        MaxOutWeapons();
        OpenStageWindow();
        PressPlay();
        m_driver.RunLine("set PlayerStats.isDebugInvincible true");
        m_driver.RunLine("pilot on");
    }

    double LoadMilliseconds() const { return m_loadMilliseconds; }

    // Returns the frame's milliseconds.
    double Step(Drawing drawing) {
        m_drawing = drawing;
        m_driver.Step();
        return m_frameMilliseconds;
    }

private:
    void RunFrame(GameApp& game) {
        const bool look = m_frames++ % kFramesPerLook == 0;
        m_frameMilliseconds = TimeFrame(game, m_drawing.value_or(look ? Drawing::On : Drawing::Off));
        AudioOutput::Current()->TakeRecording();
    }

    void OpenStageWindow() {
        LevelLoader::Instance->OverwriteProgress(/*wins=*/1);
        m_driver.Load("MainMenu");
        m_driver.Wait(3);
        m_driver.RunLine(fmt::format("tap MainMenuMapPanel.currentLevelButtons.{}", kLastStage));
        m_driver.Wait(1);
        m_driver.RunLine("tap \"Insane\"");
        m_driver.RunLine("expect LevelLoader.LevelToLoad.Name == \"Level 10\"");
        m_driver.RunLine("expect LevelLoader.LevelDifficultyID == 2");
    }

    void PressPlay() {
        m_driver.ReseedAtSceneChange();
        m_drawing = Drawing::On;
        const Stopwatch watch;
        m_driver.RunLine("tap LevelDetailWindow.playButton");
        m_driver.RunLine("until scene == \"SpaceShooterScene\" 1");
        m_driver.Step();
        m_loadMilliseconds = watch.Milliseconds();
    }

    Driver m_driver{{}, std::cout};
    // Until it is set, a frame is drawn now and then.
    std::optional<Drawing> m_drawing;
    int m_frames = 0;
    double m_frameMilliseconds = 0;
    double m_loadMilliseconds = 0;
};

struct Look {
    int drawables = 0;
    int kills = 0;
};

double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (double kilobytes = 0; word == "VmHWM:" && status >> kilobytes) return kilobytes / 1024;
    }
    throw std::runtime_error("The peak memory cannot be read.");
}

// Plays to the victory, and gives all figures but that of the drawn frames.
LevelFigures PlayThrough(Extent extent, std::vector<Look>& looks) {
    PilotedLevel level;
    const GameManager& game = *GameManager::Instance;
    std::vector<double> frames;
    for (int frame = 0; extent == Extent::Full ? !game.isVictory : frame < kBriefFrames; ++frame) {
        if (frame > kLongestLevelSeconds * Driver::kFramesPerSecond) throw DriveError("The pilot did not win.");
        if (frame % kFramesPerLook == 0) {
            looks.push_back({Count(FindAll<Drawable>()), game.TotalKills()});
            level.Step(Drawing::On);
        } else {
            frames.push_back(level.Step(Drawing::Off));
        }
    }
    return {.simMsMean = Mean(frames),
            .simMsP99 = Percentile(frames, 99),
            .loadMs = level.LoadMilliseconds(),
            .peakMb = PeakMegabytes()};
}

// The first of those `span` looks in a row that saw the most things to draw.
int BusiestStretch(const std::vector<Look>& looks, int span) {
    std::vector<int> totals;
    for (auto first = looks.begin(); looks.end() - first >= span; ++first) {
        totals.push_back(std::transform_reduce(first, first + span, 0, std::plus(), std::mem_fn(&Look::drawables)));
    }
    return static_cast<int>(std::ranges::max_element(totals) - totals.begin());
}

// Plays the level again as far as its busiest stretch, and draws every frame of that.
std::vector<double> DrawBusiestStretch(const std::vector<Look>& looks, int span) {
    const int first = BusiestStretch(looks, span);
    PilotedLevel level;
    for (int frame = 0; frame < first * kFramesPerLook; ++frame) {
        level.Step(frame % kFramesPerLook == 0 ? Drawing::On : Drawing::Off);
    }
    if (GameManager::Instance->TotalKills() != looks.at(first).kills) {
        throw DriveError("The level went another way the second time.");
    }
    std::vector<double> frames(span * kFramesPerLook);
    for (double& frame : frames) frame = level.Step(Drawing::On);
    return frames;
}

}  // namespace

void SkipTutorials(Driver& driver) {
    for (const char* key :
         {"tutorialCompletedMainMenu", "tutorialCompleted", "TutorialChargePickupComplete", "TutorialChompComplete"}) {
        driver.RunLine(fmt::format("set pref:{} 1", key));
    }
}

LevelFigures MeasureLevel(Extent extent) {
    std::vector<Look> looks;
    LevelFigures figures = PlayThrough(extent, looks);
    figures.frameMsP99 = Percentile(DrawBusiestStretch(looks, extent == Extent::Full ? kLooksInStretch : 1), 99);
    return figures;
}

}  // namespace vmag
