#pragma once

#include <chrono>
#include <vector>

namespace vmag {

class GameApp;
enum class Drawing;

// Counts wall-clock milliseconds from its making.
class Stopwatch {
public:
    double Milliseconds() const { return std::chrono::duration<double, std::milli>(Time::now() - m_start).count(); }

private:
    using Time = std::chrono::steady_clock;

    Time::time_point m_start = Time::now();
};

// Returns once the graphics driver has coloured every pixel that it was asked to.
void FinishDrawing();
// Runs one sixtieth of a second of the game, and returns how many milliseconds that took, to the last pixel if drawn.
double TimeFrame(GameApp& game, Drawing drawing);

// Both throw when there are no samples.
double Mean(const std::vector<double>& samples);
// The smallest sample that at least `percent` of them do not exceed.
double Percentile(std::vector<double> samples, int percent);

inline double Median(const std::vector<double>& samples) {
    return Percentile(samples, 50);
}

}  // namespace vmag
