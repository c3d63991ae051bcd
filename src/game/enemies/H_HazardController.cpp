/*
 * Releases a wave's hazards as a running timer passes their start times. Setting up a wave fills
 * the list, and the frame update drains it, pausing while the game is over. Each release first
 * picks places and difficulty into shared fields, then launches one hazard or a pair from those
 * fields, so the picks must come before the launch. From there each hazard object runs its own
 * warning and movement.
 */
#include "game/enemies/H_HazardController.h"

#include "game/enemies/H_HazardInScene.h"
#include "game/pools/Poolers.h"
#include "game/run/GameManager.h"
#include "game/waves/W_Wave.h"

namespace vmag {

REGISTER_TYPE(H_Hazard);
REGISTER_TYPE(H_HazardController);

void H_Hazard::Describe(Type<H_Hazard>& type) {
    type.Field("SpawnOrientation", &H_Hazard::SpawnOrientation);
    type.Field("SpawnSide", &H_Hazard::SpawnSide);
    type.Field("HazardTag", &H_Hazard::HazardTag).Required();
    type.Field("ShouldMoveDownwards", &H_Hazard::ShouldMoveDownwards);
    type.Field("MinMaxDifficulty", &H_Hazard::MinMaxDifficulty);
    type.Field("MinMaxWarningTime", &H_Hazard::MinMaxWarningTime);
    type.Field("MinMaxSpeed", &H_Hazard::MinMaxSpeed);
    type.Field("MinMaxAcceleration", &H_Hazard::MinMaxAcceleration);
}

void H_HazardController::Describe(Type<H_HazardController>& type) {
    type.Field("spawn", &H_HazardController::spawn);
    type.Field("WarningOffset", &H_HazardController::WarningOffset);
    type.Field("warningTag", &H_HazardController::warningTag);
    type.Operation("SetUpHazardsOf", &H_HazardController::SetUpHazardsOf);
}

void H_HazardController::SetUpWaveHazards(const std::vector<W_WaveHazard>& hazards) {
    // A new wave drops whatever the last one still had waiting. Start times are rolled once, here,
    // and count from this call.
    waveHazards.clear();
    for (const W_WaveHazard& entry : hazards) {
        waveHazards.push_back({entry.Hazard, Random::Range(entry.MinMaxStartTime.x, entry.MinMaxStartTime.y)});
    }
    spawnTimer = 0;
}

void H_HazardController::SetUpHazardsOf(Ref<W_Wave> wave) {
    SetUpWaveHazards(wave->Hazards);
}

void H_HazardController::OnFrame() {
    if (waveHazards.empty() || (GameManager::Instance && GameManager::Instance->isGameOver)) return;
    spawnTimer += Clock::Delta();
    // The first due entry in list order goes, at most one a frame. If two fall due together, the
    // second waits for the next frame.
    const auto due = std::ranges::find_if(waveHazards, [&](const Pending& p) { return p.startTime <= spawnTimer; });
    if (due == waveHazards.end()) return;
    // Copied out first, because erasing destroys the entry that `due` points to.
    const Ref<H_Hazard> hazard = due->hazard;
    waveHazards.erase(due);
    SpawnHazard(*hazard);
}

void H_HazardController::SpawnHazard(H_Hazard& hazard) {
    SelectPositions(hazard);
    SelectDifficulty(hazard);
    const Ref<H_HazardInScene> first = Launch(hazard, warningPos, false);
    const Ref<H_HazardInScene> second = warningPos2 ? Launch(hazard, *warningPos2, true) : nullptr;
    if (!first || !second) return;
    // Launch has placed and turned both objects by now, so their visuals can be measured. OtherPos
    // is read when the warning ends.
    first->OtherPos = second->VisualPosition();
    second->OtherPos = first->VisualPosition();
}

void H_HazardController::SelectPositions(const H_Hazard& hazard) {
    using Orientation = H_Hazard::HazardOrientation;
    using Side = H_Hazard::HazardPosition;
    spawnPos = kZero;
    warningPos2.reset();
    if (hazard.SpawnOrientation == Orientation::Both) return;

    Side side = hazard.SpawnSide;
    if (side == Side::Either) side = Random::Range(0, 2) == 0 ? Side::Top_Left : Side::Bottom_Right;
    // With a spawn at y 5 and a vertical offset of 2, Top_Left puts the marker at y 3 and
    // Bottom_Right at y 7. The hazard itself starts at `spawn` either way.
    const Vec3 inward =
        hazard.SpawnOrientation == Orientation::Vertical ? -kUp * WarningOffset.y : kRight * WarningOffset.x;
    spawnPos = spawn;
    warningPos = side == Side::Bottom_Right ? spawn - inward : spawn + inward;
    if (side == Side::Both) warningPos2 = spawn - inward;
}

void H_HazardController::SelectDifficulty(const H_Hazard& hazard) {
    const Vec2 range = hazard.MinMaxDifficulty;
    // A range of (2, 10) and a roll of 0.6 give 6, which is halfway: 0.5. Warning time runs from
    // its maximum down, so a harder hazard warns for less: (1, 3) gives 2 seconds here.
    const float difficulty = InverseLerp(range.x, range.y, range.y * Random::Fraction());
    selectedWarningTime = Lerp(hazard.MinMaxWarningTime.y, hazard.MinMaxWarningTime.x, difficulty);
    selectedSpeed = Lerp(hazard.MinMaxSpeed.x, hazard.MinMaxSpeed.y, difficulty);
    selectedAcceleration = Lerp(hazard.MinMaxAcceleration.x, hazard.MinMaxAcceleration.y, difficulty);
}

Ref<H_HazardInScene> H_HazardController::Launch(H_Hazard& hazard, Vec3 warningAt, bool second) {
    const Ref<Object> object = EnemyPooler::SharedInstance->GetPooledObject(hazard.HazardTag);
    if (!object) {
        Log::Error("The enemy pool has no hazard '{}'", hazard.HazardTag);
        return {};
    }
    // A missing marker does not hold the hazard back. Both get the same warning time, so the
    // blinking ends about when the harm begins.
    if (const Ref<Object> marker = PlayEffect(warningTag, warningAt)) {
        marker->Get<H_HazardWarning>()->EnableWithDisableTime(selectedWarningTime);
    }
    object->SetPosition(spawnPos);
    const Ref<H_HazardInScene> inScene = object->Get<H_HazardInScene>();
    inScene->StartAfterWarningTime(hazard, selectedWarningTime, selectedSpeed, selectedAcceleration, second, true);
    return inScene;
}

}  // namespace vmag
