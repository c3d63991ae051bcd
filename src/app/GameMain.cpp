/*
 * Runs the game in its window, from the command line to the last frame. A start first claims its
 * data folder; if a running game holds it, the link is handed over and this process ends, while
 * the other picks the link up in its loop. Frames run only with the focus, and without it the loop
 * merely keeps transfers and links going. Errors from setup travel up to main, which prints them
 * and returns 1.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "app/GameApp.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FramePacer.h"

namespace vmag {
namespace {

// How often a game without the focus looks after its transfers and for deep links.
constexpr int kIdleMilliseconds = 100;

void RunUntilQuit(GameApp& game, DataFolder& folder) {
    Window& window = game.GetWindow();
    FramePacer pacer;
    while (!window.CloseRequested() && !Application::IsQuitting()) {
        // With the focus the pacer does the waiting and the event pump gets 0; without it the pump
        // waits instead. The time is taken before the focus is updated, so the first frame after
        // the focus returns gets 0 seconds and not the time away.
        const float seconds = game.HasFocus() ? pacer.WaitForFrame() : 0.0f;
        window.PumpEvents(game.HasFocus() ? 0 : kIdleMilliseconds);
        for (const std::string& link : folder.TakeLinks()) game.OpenLink(link);
        // Called on each pass; GameApp ignores a value that has not changed.
        game.SetFocus(window.HasFocus());
        if (game.HasFocus()) {
            game.Frame(seconds, Drawing::On);
        } else {
            game.KeepTransfersGoing();
            if (window.TakeRepaintRequest()) game.Draw();
            pacer.Restart();
        }
    }
}

void Play(GameOptions options) {
    // Declared before the game and so destroyed after it: the game's last writes happen while the
    // folder is still held.
    DataFolder folder(options.dataFolder.empty() ? DataFolder::DefaultPath(kProgramName) : options.dataFolder);
    switch (folder.ClaimOrHandOver(options.startLink)) {
        case DataFolder::Claim::Held: break;
        // A normal return, so main ends with status 0.
        case DataFolder::Claim::HandedOver: return fmt::print("Vormagant is already running; it takes over.\n");
        case DataFolder::Claim::Unanswered:
            throw std::runtime_error(fmt::format("Another program is using {} and does not answer.", folder.Path()));
    }
    // GameApp builds its paths from this option, so the default must be filled in before the game
    // is made.
    options.dataFolder = folder.Path();
    GameApp game(options);
    game.Boot();
    RunUntilQuit(game, folder);
}

}  // namespace
}  // namespace vmag

int main(int argc, char** argv) {
    using namespace vmag;
    GameOptions options;
    CLI::App commandLine("Vormagant, a one-finger arcade game. Escape goes back, F11 fills the screen.", kProgramName);
    AddSharedOptions(commandLine, options);
    commandLine.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
    commandLine.add_option("link", options.startLink, "A deep link, such as the sign-in link of an e-mail")
        ->type_name("");
    if (const std::optional<int> status = ParseCommandLine(commandLine, argc, argv)) return *status;

    // Without this, writing to a connection that the other side has closed would end the process;
    // now the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        Play(options);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
