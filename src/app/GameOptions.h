#pragma once

#include <optional>
#include <string>

#include "engine/platform/Screen.h"

namespace CLI {
class App;
}

namespace vmag {

inline constexpr char kProgramName[] = "vormagant";

// How to start the game.
struct GameOptions {
    std::string dataFolder;
    std::optional<PixelSize> size;
    std::string backendUrl;  // "" runs the back end inside the game
    std::string startLink;
    bool fullscreen = false;
    bool debug = false;
    // For the driver and the benchmarks: no display, no sound, English, addresses only logged.
    bool simulated = false;
};

// Adds the options that the game and the driver share: --data-dir, --size, --backend, --debug and --version.
void AddSharedOptions(CLI::App& commandLine, GameOptions& options);

// Returns the exit status when the program is to end here: after --help, --version, or a mistake, which it reports.
std::optional<int> ParseCommandLine(CLI::App& commandLine, int argc, char** argv);

}  // namespace vmag
