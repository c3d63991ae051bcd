#pragma once

#include <iterator>

namespace vmag {

class Driver;

// A brief run goes through every step with too few frames for its figures to mean anything.
enum class Extent { Full, Brief };

struct LevelFigures {
    double simMsMean = 0;
    double simMsP99 = 0;
    double frameMsP99 = 0;
    double loadMs = 0;
    double peakMb = 0;
};

// The shots in the air at each point of the growth curve; the last over the first is the growth.
inline constexpr int kGrowthShots[] = {500, 1000, 2000, 5000};

struct GrowthFigures {
    double ratio = 0;
    // The median milliseconds of a frame at each point of the curve.
    double frameMs[std::size(kGrowthShots)] = {};
};

// Each of these runs a game of its own, and throws when it could not measure what it is meant to.
double MeasureDrawRatio(Extent extent);
GrowthFigures MeasureGrowth(Extent extent);
double MeasureFirstFrame(Extent extent);
// The memory is the peak of the process, so run this before the others.
LevelFigures MeasureLevel(Extent extent);

// The option with which MeasureFirstFrame starts this program again, and what the program then does.
inline constexpr char kFirstFrameOption[] = "--first-frame-in";
void ShowFirstFrame(const char* dataFolder);

// Sets the preferences of a player who is past every tutorial.
void SkipTutorials(Driver& driver);

}  // namespace vmag
