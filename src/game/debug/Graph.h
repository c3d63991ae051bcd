#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace vmag {

class Sprite;
class UiRect;

struct RecordedStat {
    float Time = 0;
    double Value = 0;
    double RawValue = 0;
    int Wave = 0;

    void Set(float time, double value, double rawValue, int wave) { *this = {time, value, rawValue, wave}; }
};

// What a graph is drawn with.
struct GraphStyle {
    Ref<UiRect> labelTemplateX;
    Ref<UiRect> waveSectionTemplate;
    Ref<Sprite> pointSprite;
    // With this many points or more, the x axis gets this many even labels instead of one a point.
    int maxVisibibleValueAmount = 15;
    // By wave, taken in turn.
    std::vector<Color> WaveColors;
};

// A line graph of records, with both axes from 0.
struct Graph {
    std::string Name;
    std::vector<RecordedStat> GraphValues;
    bool UsingTime = true;

    float MaxX() const;
    double MaxY() const;
    // Fills the rectangle with the graph's points, lines, labels and wave bands.
    void Draw(UiRect& container, const GraphStyle& style) const;
};

struct GraphHandler {
    std::vector<Graph> Graphs;

    // Records without any point make no graph.
    void AddGraph(std::string name, const std::vector<RecordedStat>& values, bool useTime);
};

}  // namespace vmag
