/*
 * Works out damage, kills and weapon level per second in each frame, shows them as text and
 * samples them for graphs. OnFrame needs a wave controller and a GameManager; it refreshes the
 * rates and starts the Record routine once the first wave's clock is running. Record and the wave
 * change handler fill four lists, which StopRecording turns into graphs when UseGraphs is set.
 * Graphs and their containers share one index, by which the window picks what to show.
 */
#include "game/debug/StatsRecorder.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/run/GameManager.h"
#include "game/waves/W_WaveController.h"
#include "game/weapons/VMagWeaponHolder.h"

namespace vmag {

REGISTER_TYPE(StatsRecorder);

void StatsRecorder::Describe(Type<StatsRecorder>& type) {
    type.Field("RecordPerSecond", &StatsRecorder::RecordPerSecond);
    type.Field("RecordPerWave", &StatsRecorder::RecordPerWave);
    type.Field("RecordEveryXSeconds", &StatsRecorder::RecordEveryXSeconds);
    type.Field("playerWeapon", &StatsRecorder::playerWeapon);
    type.Field("waveController", &StatsRecorder::waveController);
    type.Field("ShowUI", &StatsRecorder::ShowUI);
    type.Field("UIHolder", &StatsRecorder::UIHolder);
    type.Field("DPSText", &StatsRecorder::DPSText);
    type.Field("KPSText", &StatsRecorder::KPSText);
    type.Field("PPSText", &StatsRecorder::PPSText);
    type.Field("UseGraphs", &StatsRecorder::UseGraphs);
    type.Field("graphButton", &StatsRecorder::graphButton);
    type.Field("graphCanvasRaycaster", &StatsRecorder::graphCanvasRaycaster);
    type.Field("graphWindow", &StatsRecorder::graphWindow);
    type.Field("graphTitle", &StatsRecorder::graphTitle);
    type.Field("graphTemplate", &StatsRecorder::graphTemplate);
    type.Field("labelTemplateX", &StatsRecorder::labelTemplateX);
    type.Field("waveSectionTemplate", &StatsRecorder::waveSectionTemplate);
    type.Field("pointSprite", &StatsRecorder::pointSprite);
    type.Field("maxVisibibleValueAmount", &StatsRecorder::maxVisibibleValueAmount);
    type.Field("WaveColors", &StatsRecorder::WaveColors);
    type.State("DamagePS", &StatsRecorder::DamagePS);
    type.State("KillsPS", &StatsRecorder::KillsPS);
    type.State("PowerPS", &StatsRecorder::PowerPS);
    type.State("graphContainers", &StatsRecorder::graphContainers);
    type.Operation("StopRecording", &StatsRecorder::StopRecording);
    type.Operation("SetGraphWindowActive", &StatsRecorder::SetGraphWindowActive);
    type.Operation("SetOpenGraph", &StatsRecorder::SetOpenGraph);
}

void StatsRecorder::OnStart() {
    Instance = this;
    if (UIHolder) UIHolder->SetActive(ShowUI);
    if (graphButton && !UseGraphs) graphButton->SetActive(false);
    if (!playerWeapon) playerWeapon = Find<VMagWeaponHolder>();
    if (!waveController) waveController = Find<W_WaveController>();
    if (waveController) waveController->OnWaveChanged.Subscribe(this, &StatsRecorder::RecordOnWaveChange);
}

void StatsRecorder::OnDisable() {
    if (waveController) waveController->OnWaveChanged.Unsubscribe(this);
}

void StatsRecorder::OnFrame() {
    if (!waveController || !GameManager::Instance) return;
    UpdateRates();
    if (ShowUI && DPSText) DPSText->text = fmt::format("DPS: {}", DamagePS);
    if (ShowUI && KPSText) KPSText->text = fmt::format("KPS: {}", KillsPS);
    if (ShowUI && PPSText) PPSText->text = fmt::format("PPS: {}", PowerPS);
    // Once the game is over, isGameOver keeps a stopped recording from being started again in the
    // next frame.
    if (m_recording.IsDone() && waveController->CurrentTimeFirstWave() > 0 && !GameManager::Instance->isGameOver) {
        m_recording = Start(Record());
    }
}

void StatsRecorder::UpdateRates() {
    const int damage = waveController->CurrentDamageCurrentWave();
    DamagePS = Rate(damage, damage, 1);
    // 100 steps keep two decimals, while the damage rate with 1 step is a whole number.
    KillsPS = Rate(GameManager::Instance->TotalKills(), GameManager::Instance->WaveKills(), 100);
    if (playerWeapon) PowerPS = Rate(playerWeapon->CurrentLevel(), playerWeapon->LevelsFromWave(), 100);
}

// Rounded to 1 / steps.
double StatsRecorder::Rate(double ofRun, double ofWave, double steps) const {
    const double seconds =
        RecordPerWave ? waveController->CurrentTimeCurrentWave() : waveController->CurrentTimeFirstWave();
    // With no time passed this avoids a division by zero, and with neither flag set the rate stays
    // 0.
    if (seconds <= 0 || !(RecordPerWave || RecordPerSecond)) return 0;
    // 7 kills in 3 seconds with 100 steps: 2.333 becomes 233.3, rounds to 233 and returns 2.33. A
    // negative total counts as 0.
    return std::nearbyint(std::max(0.0, RecordPerWave ? ofWave : ofRun) / seconds * steps) / steps;
}

Routine StatsRecorder::Record() {
    for (;;) {
        // The wait comes first, so the first sample is taken one interval after the start. The
        // loop has no end of its own: StopRecording ends it through m_recording.
        co_await RealSeconds(static_cast<float>(RecordEveryXSeconds));
        const float time = waveController->CurrentTimeFirstWave();
        const int wave = waveController->CurrentWaveID;
        RecordedDPS.push_back({time, DamagePS, DamagePS, wave});
        RecordedKPS.push_back({time, KillsPS, static_cast<double>(GameManager::Instance->TotalKills()), wave});
        RecordedPPS.push_back({time, PowerPS, playerWeapon ? playerWeapon->CurrentLevel() : 0.0, wave});
    }
}

void StatsRecorder::RecordOnWaveChange() {
    // The id is taken to have moved on already, while the wave's clock still holds the finished
    // length. A change to wave 0 gives -1 and records nothing. The wave's number goes into Time,
    // so this graph's x axis counts waves.
    const int finished = waveController->CurrentWaveID - 1;
    const double length = waveController->CurrentTimeCurrentWave();
    if (finished >= 0 && length > 0)
        RecordedWaveLength.push_back({static_cast<float>(finished), length, length, finished});
}

void StatsRecorder::StopInScene() {
    if (Instance) Instance->StopRecording();
}

void StatsRecorder::StopRecording() {
    m_recording.Stop();
    if (UseGraphs) BuildGraphs();
}

void StatsRecorder::BuildGraphs() {
    graphCreator.AddGraph("Damage Per Second", RecordedDPS, true);
    graphCreator.AddGraph("Kills Per Second", RecordedKPS, true);
    graphCreator.AddGraph("Power Per Second", RecordedPPS, true);
    graphCreator.AddGraph("Time Per Wave", RecordedWaveLength, true);

    // Only graphs without a container are drawn, each container taking the index of its graph. A
    // list without records made no graph, so an index stands for no fixed statistic. The recorder
    // itself serves as the style.
    while (graphContainers.size() < graphCreator.Graphs.size()) {
        const Graph& graph = graphCreator.Graphs[graphContainers.size()];
        Object& container = Spawn(graphTemplate->Owner(), graphWindow->Owner());
        container.name = graph.Name;
        graph.Draw(*graphContainers.emplace_back(UiRect::Of(container)), *this);
    }
}

void StatsRecorder::SetGraphWindowActive(bool open) {
    graphWindow->Owner().SetActive(open);
    if (graphCanvasRaycaster) graphCanvasRaycaster->SetEnabled(open);
    // Applies the selection again, because containers built since the last call have not been
    // shown or hidden by it yet.
    SetOpenGraph(selectedGraph);
}

void StatsRecorder::SetOpenGraph(int index) {
    selectedGraph = index;
    for (int i = 0; i < Count(graphContainers); ++i) graphContainers[i]->Owner().SetActive(i == index);
    // An index without a container hides all graphs and shows the fallback title; the check also
    // guards the access to Graphs.
    if (graphTitle)
        graphTitle->text = HasIndex(graphContainers, index) ? graphCreator.Graphs[index].Name : "Nothing recorded yet";
}

}  // namespace vmag
