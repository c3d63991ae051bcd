#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/GameOptions.h"
#include "drive/LogWatch.h"
#include "drive/ScriptLine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vmag {

class DataFolder;
class GameApp;

struct DriverOptions {
    GameOptions game;  // without a data folder, a temporary one is used
    uint64_t seed = 1;
    std::string outboxFolder;  // the mail of a back end started apart, with --backend
};

// The game has ended by itself, and a frame was asked for.
class GameQuit : public DriveError {
public:
    GameQuit() : DriveError("the game has quit") {}
};

// Plays the real game offscreen at a simulated 60 frames a second. Whatever fails throws a DriveError.
class Driver : public Entity {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr double kDefaultTimeOut = 30;

    // `output` receives what scripts print.
    Driver(DriverOptions options, std::ostream& output);
    ~Driver() override;

    // Runs each line as it is read. A failure names the script and the line.
    void RunScript(std::istream& script, const std::string& name);
    void RunLine(std::string_view line);
    // Ends the game, so that errors on its way out count too.
    void Finish();

    // Boots the game unless it runs already.
    GameApp& Game();
    // Boots straight into a scene, or loads it into the running game.
    void Load(const std::string& scene);
    // Ends the game and starts it again on the same data folder.
    void Restart();
    // Leaves the world empty, for a test or a benchmark that builds a scene of its own.
    void SkipBoot() { m_booted = true; }

    void Step();
    void Wait(double seconds);
    // False when the time ran out.
    bool RunUntil(const std::function<bool()>& holds, double seconds = kDefaultTimeOut);
    // Presses and lifts a finger at a point in screen pixels, and runs the frames that see it.
    void Tap(Vec2 point);
    // Has `act` called before every frame, in place of the earlier one of that name. An empty one ends that.
    void EveryFrame(const std::string& name, std::function<void()> act);
    // Has `run` run each frame of the game in place of the driver, so that it can draw and time it.
    void RunFramesWith(std::function<void(GameApp&)> run) { m_runFrame = std::move(run); }
    // Restarts every generator at the next scene change itself, so that nothing which ran before shows in that scene.
    void ReseedAtSceneChange();

    uint64_t Seed() const { return m_options.seed; }
    const std::string& OutboxFolder() const { return m_options.outboxFolder; }
    // How many frames the game has run, over all its starts.
    int64_t Frames() const { return m_frames; }
    LogWatch& Logged() { return m_log; }
    // The names of the analytics events sent so far, joined by spaces.
    const std::string& Events() const { return m_events; }
    std::ostream& Output() { return m_output; }

private:
    using RealClock = std::chrono::steady_clock;

    void Boot(const std::string& scene);
    void AwaitPendingWork();
    void ShutDown();

    DriverOptions m_options;
    std::ostream& m_output;
    LogWatch m_log;
    std::string m_events;
    std::string m_temporaryFolder;
    std::unique_ptr<DataFolder> m_dataFolder;
    std::unique_ptr<GameApp> m_game;
    bool m_booted = false;
    int64_t m_frames = 0;
    std::map<std::string, std::function<void()>> m_everyFrame;
    std::function<void(GameApp&)> m_runFrame;
    std::optional<RealClock::time_point> m_pendingSince;
};

}  // namespace vmag
