/*
 * Plays the game in simulated frames of 1/60 second. RunScript hands each line to RunLine, which
 * finds the command, and the waiting, tapping and loading that commands do come down to Step. Step
 * delivers links, calls the per-frame acts, runs the frame, gives pending work real time to finish
 * and throws if an error was logged. The game boots at the first call that needs it, so commands
 * that do not can come before.
 */
#include "drive/Driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <istream>
#include <thread>

#include "app/GameApp.h"
#include "backend/client/AnalyticsService.h"
#include "drive/Commands.h"
#include "engine/content/Scenes.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Task.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Input.h"

namespace vmag {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 250ms;
constexpr auto kRealFrame = 1'000'000us / Driver::kFramesPerSecond;

std::string MakeTemporaryFolder() {
    std::string path = std::filesystem::temp_directory_path() / "vormagant-drive-XXXXXX";
    // mkdtemp writes the final name over the X's in the string's own buffer.
    if (!mkdtemp(path.data())) throw DriveError("No temporary data folder can be made.");
    return path;
}

int64_t FramesIn(double seconds) {
    // Rounds to the nearest frame: 0.3 seconds are 18 frames, and 0.005 seconds are none.
    return std::llround(seconds * Driver::kFramesPerSecond);
}

}  // namespace

Driver::Driver(DriverOptions options, std::ostream& output) : m_options(std::move(options)), m_output(output) {
    GameOptions& game = m_options.game;
    // m_temporaryFolder stays empty when a folder was given, so ShutDown deletes only one that was
    // made here.
    if (game.dataFolder.empty()) game.dataFolder = m_temporaryFolder = MakeTemporaryFolder();
    m_dataFolder = std::make_unique<DataFolder>(game.dataFolder);
    if (m_dataFolder->ClaimOrHandOver("") != DataFolder::Claim::Held) {
        throw DriveError(fmt::format("Another game is using {}.", m_dataFolder->Path()));
    }
    // `game` refers into m_options, so Restart starts its GameApp with this path too.
    game.dataFolder = m_dataFolder->Path();
    game.simulated = true;

    // Subscribed and seeded before the game is made, so that whatever its constructor sends or
    // draws at random is covered.
    AnalyticsService::Logged.Subscribe(
        this, [this](const AnalyticsEvent& event) { m_events += (m_events.empty() ? "" : " ") + event.name; });
    Random::Seed(m_options.seed);
    m_game = std::make_unique<GameApp>(game);
    RunFramesWith([](GameApp& app) { app.Frame(1.0f / kFramesPerSecond, Drawing::Off); });
}

Driver::~Driver() {
    ShutDown();
}

void Driver::ShutDown() {
    // The acts go first, as they may hold on to things in the game, and the folder goes last, once
    // the game can no longer write to it. A second run, from the destructor after Finish, finds
    // nothing left to do.
    m_everyFrame.clear();
    m_game.reset();
    std::error_code ignored;
    if (!m_temporaryFolder.empty()) std::filesystem::remove_all(m_temporaryFolder, ignored);
}

void Driver::Finish() {
    ShutDown();
    m_log.ThrowOnError();
}

void Driver::RunScript(std::istream& script, const std::string& name) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            RunLine(line);
        } catch (const std::exception& error) {
            throw DriveError(fmt::format("{}:{}: {}\n    {}", name, number, error.what(), Trim(line)));
        }
    }
}

void Driver::RunLine(std::string_view line) {
    const std::vector<Word> words = SplitScriptLine(line);
    if (words.empty()) return;
    const auto command = std::ranges::find(AllCommands(), words[0].text, &Command::name);
    if (command == AllCommands().end()) throw DriveError(fmt::format("there is no command '{}'", words[0].text));

    // The arguments are a view into `words`, valid only while the command runs.
    const Arguments arguments = Arguments(words).subspan(1);
    if (arguments.size() < command->leastArguments || arguments.size() > command->mostArguments) {
        throw DriveError(fmt::format("expected: {} {}", command->name, command->usage));
    }
    command->run(*this, arguments);
    // Catches errors from commands that run no frame. Those logged before the boot are held until
    // its first Step throws.
    if (m_booted) m_log.ThrowOnError();
}

GameApp& Driver::Game() {
    if (!m_game) throw DriveError("the game has ended");
    if (!m_booted) Boot("");
    return *m_game;
}

void Driver::Boot(const std::string& scene) {
    // Set first, because Step calls Game, which would otherwise boot again without end.
    m_booted = true;
    m_game->Boot(scene);
    Step();
}

void Driver::Load(const std::string& scene) {
    if (!m_booted) return Boot(scene);
    Scenes::Load(scene);
    Step();  // the load happens at this frame's end
    Step();
}

void Driver::Restart() {
    // The old game must be gone before the next is made on the same folder. Assigning alone would
    // build the new one first.
    m_game.reset();
    m_game = std::make_unique<GameApp>(m_options.game);
    Boot("");
}

void Driver::Step() {
    GameApp& game = Game();
    if (Application::IsQuitting()) throw GameQuit();
    for (const std::string& link : m_dataFolder->TakeLinks()) game.OpenLink(link);
    // Without focus no frame runs, no act is called and m_frames stands still, yet the step still
    // counts towards Wait and RunUntil.
    if (game.HasFocus()) {
        // An act must not call EveryFrame under its own name, as that erases the entry this loop
        // stands on.
        for (const auto& [name, act] : m_everyFrame) act();
        m_runFrame(game);
        ++m_frames;
    } else {
        game.KeepTransfersGoing();
    }
    AwaitPendingWork();
    m_log.ThrowOnError();
}

// A quick answer costs no simulated time, whatever the machine. A slow one must not be outrun by the game's time-outs.
void Driver::AwaitPendingWork() {
    if (PendingWork::Count() > 0) {
        const RealClock::time_point now = RealClock::now();
        if (!m_pendingSince) m_pendingSince = now;
        // Work first seen pending at 0 ms may hold the game until 250 ms. After that each step
        // waits at most about 16.7 ms more, so the game runs no faster than real time while an
        // answer is due.
        const RealClock::time_point limit = std::max(*m_pendingSince + kPatience, now + kRealFrame);
        while (PendingWork::Count() > 0 && RealClock::now() < limit) {
            std::this_thread::sleep_for(200us);
            m_game->KeepTransfersGoing();
        }
    }
    // The next work to come gets the full patience again.
    if (PendingWork::Count() == 0) m_pendingSince.reset();
}

void Driver::Wait(double seconds) {
    for (int64_t frames = FramesIn(seconds); frames > 0; --frames) Step();
}

bool Driver::RunUntil(const std::function<bool()>& holds, double seconds) {
    // The condition is tested before the time, so it counts after the last frame too, and with 0
    // seconds it is tested once without a frame.
    for (int64_t frames = FramesIn(seconds); !holds(); --frames) {
        if (frames <= 0) return false;
        Step();
    }
    return true;
}

void Driver::Tap(Vec2 point) {
    // Boots before the press, which would otherwise be fed ahead of the boot's own frame.
    Game();
    InputFeed::Press(point);
    // Press and release get a frame each, so that the game sees the finger down before it lifts.
    Step();
    InputFeed::Release();
    Step();
}

void Driver::ReseedAtSceneChange() {
    Scenes::OnChanging().Subscribe(this, [this] {
        Random::Seed(m_options.seed);
        // The remainder depends on the time that ran before, and would shift the fixed steps of
        // the new scene.
        Clock::DropFixedRemainder();
        Scenes::OnChanging().Unsubscribe(this);
    });
}

void Driver::EveryFrame(const std::string& name, std::function<void()> act) {
    // emplace leaves an existing entry alone, so the old one must go first.
    m_everyFrame.erase(name);
    if (act) m_everyFrame.emplace(name, std::move(act));
}

}  // namespace vmag
