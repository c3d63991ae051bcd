#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/GameApp.h"
#include "bench/Benchmarks.h"
#include "bench/Timing.h"
#include "engine/platform/DataFolder.h"

namespace vmag {
namespace {

constexpr int kStarts = 5;

// From before the process exists until it reports its first frame through a pipe.
double TimeStart(const std::string& dataFolder) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("No pipe can be made.");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const char* arguments[] = {"vormagant-bench", kFirstFrameOption, dataFolder.c_str(), nullptr};

    const Stopwatch watch;
    pid_t child = 0;
    const bool started =
        posix_spawn(&child, "/proc/self/exe", &actions, nullptr, const_cast<char**>(arguments), environ) == 0;
    close(ends[1]);
    char report = 0;
    const bool reported = started && read(ends[0], &report, 1) == 1;
    const double milliseconds = watch.Milliseconds();

    int status = 0;
    if (started) waitpid(child, &status, 0);
    close(ends[0]);
    posix_spawn_file_actions_destroy(&actions);
    if (!reported || status != 0) throw std::runtime_error("The game did not start and end cleanly.");
    return milliseconds;
}

}  // namespace

// Every start is a player's very first, in which the back end still has its database to make.
double MeasureFirstFrame(Extent extent) {
    std::vector<double> starts;
    for (int i = 0; i < (extent == Extent::Full ? kStarts : 1); ++i) {
        std::string folder = std::filesystem::temp_directory_path() / "vormagant-bench-XXXXXX";
        if (!mkdtemp(folder.data())) throw std::runtime_error("No temporary data folder can be made.");
        starts.push_back(TimeStart(folder));
        std::filesystem::remove_all(folder);
    }
    return Median(starts);
}

// The game's own way of starting, not the driver's, but for a window and speakers that lead nowhere.
void ShowFirstFrame(const char* dataFolder) {
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/1);
    setenv("ALSOFT_DRIVERS", "null", /*overwrite=*/1);
    DataFolder folder(dataFolder);
    folder.ClaimOrHandOver("");
    GameApp game({.dataFolder = folder.Path(), .size = PixelSize{540, 960}});
    game.Boot();
    TimeFrame(game, Drawing::On);
    std::puts("drawn");
    std::fflush(stdout);
}

}  // namespace vmag
