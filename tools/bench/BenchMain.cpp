/*
 * Runs the benchmark groups chosen on the command line and prints each figure as a line with its
 * name and value. Started with the first-frame option, the process measures nothing and only shows
 * one frame, which is how MeasureFirstFrame gets a fresh process to time.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "app/GameOptions.h"
#include "bench/Benchmarks.h"

namespace vmag {
namespace {

// Flushed at once, so that a figure already measured is out even if a later group fails.
void Print(const char* name, double value) {
    fmt::print("{} {:.3f}\n", name, value);
    std::fflush(stdout);
}

void PrintLevel(Extent extent) {
    const LevelFigures level = MeasureLevel(extent);
    Print("sim_ms_mean", level.simMsMean);
    Print("sim_ms_p99", level.simMsP99);
    Print("frame_ms_p99", level.frameMsP99);
    Print("level_load_ms", level.loadMs);
    Print("peak_mb", level.peakMb);
}

void PrintGrowth(Extent extent) {
    const GrowthFigures growth = MeasureGrowth(extent);
    Print("growth_10x", growth.ratio);
    for (size_t load = 0; load < std::size(kGrowthShots); ++load) {
        Print(fmt::format("growth_ms_{}", kGrowthShots[load]).c_str(), growth.frameMs[load]);
    }
}

void Run(const std::string& only, Extent extent) {
    const auto wanted = [&](const char* group) { return only.empty() || only == group; };
    // This group has to stay first: its peak memory is that of the whole process and would include
    // whatever another group had used before it.
    if (wanted("level")) PrintLevel(extent);
    if (wanted("start")) Print("first_frame_ms", MeasureFirstFrame(extent));
    if (wanted("growth")) PrintGrowth(extent);
    if (wanted("draw")) Print("draw_ratio", MeasureDrawRatio(extent));
}

}  // namespace
}  // namespace vmag

int main(int argc, char** argv) {
    using namespace vmag;
    bool brief = false;
    std::string only;
    std::string firstFrameFolder;
    CLI::App commandLine("Measures Vormagant offscreen; docs/benchmarks.md explains the figures.", "vormagant-bench");
    commandLine.add_flag("--brief", brief, "Only check that every benchmark runs; the figures mean nothing");
    commandLine.add_option("--only", only, "Run one group, as for profiling")
        ->check(CLI::IsMember({"level", "start", "growth", "draw"}));
    // An empty group name keeps the option out of the help text.
    commandLine.add_option(kFirstFrameOption, firstFrameFolder)->group("");
    if (const std::optional<int> status = ParseCommandLine(commandLine, argc, argv)) return *status;

    // A write to a pipe without a reader now fails with an error instead of ending the process.
    // Children started from here inherit this.
    std::signal(SIGPIPE, SIG_IGN);
    // The limits are set for the software renderer, whatever else the machine has.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", /*overwrite=*/0);
    try {
        if (firstFrameFolder.empty()) {
            Run(only, brief ? Extent::Brief : Extent::Full);
        } else {
            ShowFirstFrame(firstFrameFolder.c_str());
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
