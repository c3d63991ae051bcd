#pragma once

#include "engine/scene/Component.h"
#include "game/debug/Graph.h"

namespace vmag {

class Label;
class VMagWeaponHolder;
class W_WaveController;

// For balancing: shows and records damage, kills and weapon levels a second, and graphs them when the run is over.
class StatsRecorder : public Component, public GraphStyle {
public:
    static inline Ref<StatsRecorder> Instance;

    // The rates cover the whole run, or the current wave, which wins when both are set.
    bool RecordPerSecond = false;
    bool RecordPerWave = false;
    int RecordEveryXSeconds = 1;
    // Found in the scene unless set.
    Ref<VMagWeaponHolder> playerWeapon;
    Ref<W_WaveController> waveController;

    bool ShowUI = false;
    Ref<Object> UIHolder;
    Ref<Label> DPSText;
    Ref<Label> KPSText;
    Ref<Label> PPSText;

    bool UseGraphs = false;
    Ref<Object> graphButton;
    // Takes the touches while the window is open.
    Ref<Component> graphCanvasRaycaster;
    Ref<UiRect> graphWindow;
    Ref<Label> graphTitle;
    Ref<UiRect> graphTemplate;

    // Stops the scene's recorder, if it has one.
    static void StopInScene();
    void StopRecording();
    void SetGraphWindowActive(bool open);
    void SetOpenGraph(int index);

    static void Describe(Type<StatsRecorder>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void UpdateRates();
    double Rate(double ofRun, double ofWave, double steps) const;
    Routine Record();
    void RecordOnWaveChange();
    void BuildGraphs();

    double DamagePS = 0;
    double KillsPS = 0;
    double PowerPS = 0;
    std::vector<RecordedStat> RecordedDPS;
    std::vector<RecordedStat> RecordedKPS;
    std::vector<RecordedStat> RecordedPPS;
    std::vector<RecordedStat> RecordedWaveLength;
    RoutineHandle m_recording;

    GraphHandler graphCreator;
    std::vector<Ref<UiRect>> graphContainers;
    int selectedGraph = 0;
};

}  // namespace vmag
