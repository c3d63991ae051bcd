/*
 * Turns recorded statistics into a line graph made of scene objects. Graph::Draw hands itself, a
 * container and a style to a short-lived GraphPainter, which adds wave bands, then points with
 * connectors, then labels as children of the container's object. Everything is placed from the
 * container's lower left corner, with the largest recorded value at full height. GraphHandler
 * collects the graphs to draw.
 */
#include "game/debug/Graph.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"

namespace vmag {
namespace {

constexpr float kPointSize = 9;
constexpr float kLineWidth = 3;
constexpr float kXLabelDrop = -15;
constexpr float kYLabelShift = -30;
constexpr int kYLabels = 10;

class GraphPainter {
public:
    GraphPainter(const Graph& graph, UiRect& container, const GraphStyle& style)
        : m_graph(graph),
          m_stats(graph.GraphValues),
          m_style(style),
          m_parent(container.Owner()),
          m_size(container.Size()) {}

    void DrawWaveBands() const {
        // A band runs from the first point of a wave to the first point of the next, and the last
        // point closes whatever band is open. Waves 0, 0, 1, 1 give bands from point 0 to 2 and
        // from 2 to 3; a single point gives none.
        for (int first = 0, i = 1; i < Count(m_stats); ++i) {
            if (m_stats[i].Wave == m_stats[first].Wave && i + 1 < Count(m_stats)) continue;
            UiRect& band = Place(Spawn(m_style.waveSectionTemplate->Owner(), m_parent), {PointAt(first).x, 0});
            band.SetWidth(PointAt(i).x - PointAt(first).x);
            if (const int colors = Count(m_style.WaveColors)) {
                band.Get<Image>()->color = m_style.WaveColors[std::max(0, m_stats[first].Wave) % colors];
            }
            first = i;
        }
    }

    void DrawLine() const {
        for (int i = 0; i < Count(m_stats); ++i) {
            AddImage("point", PointAt(i), Vec2(kPointSize)).sprite = m_style.pointSprite;
            if (i == 0) continue;
            const Vec2 step = PointAt(i) - PointAt(i - 1);
            // The connector sits halfway between both points, is as long as their distance and is
            // turned along it.
            Image& connector = AddImage("pointConnector", PointAt(i) - step / 2.f, {Length(step), kLineWidth});
            connector.color = kWhite.WithAlpha(0.5f);
            connector.Owner().SetLocalEuler({0, 0, Heading(step)});
        }
    }

    void DrawLabels() const {
        for (int i = 0; i < kYLabels; ++i) {
            const float share = Ratio(i, kYLabels - 1);
            AddLabel({kYLabelShift, m_size.y * share}, fmt::format("{:.1f}", m_graph.MaxY() * share));
        }
        // A limit of 0 or less gives as many even labels as there are points. With a limit of 15,
        // 14 points each show their own time, while 15 or more share 15 labels running from 0 to
        // MaxX.
        const int even = m_style.maxVisibibleValueAmount > 0 ? m_style.maxVisibibleValueAmount : Count(m_stats);
        for (int i = 0; i < std::min(even, Count(m_stats)); ++i) {
            if (Count(m_stats) < even) {
                AddLabel({PointAt(i).x, kXLabelDrop}, fmt::format("{:.0f}", m_stats[i].Time));
            } else {
                AddLabel({m_size.x / even * (i + 0.5f), kXLabelDrop},
                         fmt::format("{:.1f}", m_graph.MaxX() * Ratio(i, even - 1)));
            }
        }
    }

private:
    Vec2 PointAt(int i) const {
        // Points are spaced by index, not by time, each in the middle of its slot: 4 points on a
        // width of 200 stand at 25, 75, 125 and 175.
        return m_size * Vec2((i + 0.5f) / Count(m_stats), Ratio(m_stats[i].Value, m_graph.MaxY()));
    }

    static UiRect& Place(Object& object, Vec2 position) {
        object.SetActive(true);
        UiRect& rect = UiRect::Of(object);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetAnchoredPosition(position);
        return rect;
    }

    Image& AddImage(const char* name, Vec2 position, Vec2 size) const {
        Object& object = CreateObject(name, m_parent);
        Place(object, position).SetSize(size);
        return object.Add<Image>();
    }

    void AddLabel(Vec2 position, std::string text) const {
        Place(Spawn(m_style.labelTemplateX->Owner(), m_parent), position).Get<Label>()->text = std::move(text);
    }

    const Graph& m_graph;
    const std::vector<RecordedStat>& m_stats;
    const GraphStyle& m_style;
    Object& m_parent;
    Vec2 m_size;
};

}  // namespace

float Graph::MaxX() const {
    float largest = 0;
    for (const RecordedStat& stat : GraphValues) largest = std::max(largest, UsingTime ? stat.Time : stat.Wave);
    return largest;
}

double Graph::MaxY() const {
    double largest = 0;
    for (const RecordedStat& stat : GraphValues) largest = std::max(largest, stat.Value);
    return largest;
}

void Graph::Draw(UiRect& container, const GraphStyle& style) const {
    const GraphPainter painter(*this, container, style);
    painter.DrawWaveBands();
    painter.DrawLine();
    painter.DrawLabels();
}

void GraphHandler::AddGraph(std::string name, const std::vector<RecordedStat>& values, bool useTime) {
    // The values are copied, so records added later do not change the graph.
    if (!values.empty()) Graphs.push_back({std::move(name), values, useTime});
}

}  // namespace vmag
