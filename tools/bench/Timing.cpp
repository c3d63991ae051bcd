/*
 * Times single game frames and reduces lists of such samples to a mean or a percentile. A drawn
 * frame is timed up to glFinish, as GL calls may return before their work is done.
 */
#include "bench/Timing.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "app/GameApp.h"
#include "drive/Driver.h"

namespace vmag {
namespace {

void RequireSome(const std::vector<double>& samples) {
    if (samples.empty()) throw std::runtime_error("Nothing was measured.");
}

}  // namespace

void FinishDrawing() {
    glFinish();
}

double TimeFrame(GameApp& game, Drawing drawing) {
    const Stopwatch watch;
    game.Frame(1.0f / Driver::kFramesPerSecond, drawing);
    if (drawing == Drawing::On) FinishDrawing();
    return watch.Milliseconds();
}

double Mean(const std::vector<double>& samples) {
    RequireSome(samples);
    return std::reduce(samples.begin(), samples.end()) / static_cast<double>(samples.size());
}

double Percentile(std::vector<double> samples, int percent) {
    RequireSome(samples);
    std::ranges::sort(samples);
    // Rounds the rank up: 5 samples at 50 percent give (250 + 99) / 100 = 3, so index 2. `percent`
    // must be at least 1, since 0 wraps the index and at() throws.
    return samples.at((samples.size() * percent + 99) / 100 - 1);
}

}  // namespace vmag
