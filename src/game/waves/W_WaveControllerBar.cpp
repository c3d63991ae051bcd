/*
 * Lays out the HUD's progress bar, widens its fill and lights its pips as the level goes on.
 * SetupCompletionBar puts the pips into Pips in level order, and later steps find a wave's pip by
 * its index alone, so it has to run before any pip can light. ShowWaveOnBar and, in the
 * kill-driven mode, OnEnemyDeath start LerpCompletionFill, which runs over several frames and asks
 * PipReachedByFill which pip to light.
 */
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/waves/W_Wave.h"
#include "game/waves/W_WaveController.h"

namespace vmag {
namespace {

constexpr float kLargePipY = -5;
constexpr float kSmallPipY = -4;

// An unset image is skipped, so a scene may leave out parts of the bar.
void Show(Ref<Image> image, bool shown) {
    if (image) image->Owner().SetActive(shown);
}

}  // namespace

void W_WaveController::DescribeBar(Type<W_WaveController>& type) {
    using Self = W_WaveController;
    type.Field("UseCompletionBar", &Self::UseCompletionBar);
    type.Field("CompletionByEnemyKills", &Self::CompletionByEnemyKills);
    type.Field("CompletionFillSpeed", &Self::CompletionFillSpeed);
    type.Field("CompletionMinSize", &Self::CompletionMinSize);
    type.Field("CompletionMaxSize", &Self::CompletionMaxSize);
    type.Field("CompletionFillOffset", &Self::CompletionFillOffset);
    type.Field("SmallPipAmount", &Self::SmallPipAmount);
    type.Field("CompletionBarParent", &Self::CompletionBarParent);
    type.Field("CompletionBarBG", &Self::CompletionBarBG);
    type.Field("CompletionBarNoBossSprite", &Self::CompletionBarNoBossSprite);
    type.Field("CompletionBarBossSprite", &Self::CompletionBarBossSprite);
    type.Field("CompletionCutoffObject", &Self::CompletionCutoffObject);
    type.Field("PipsParent", &Self::PipsParent);
    type.Field("CompletionFill", &Self::CompletionFill);
    type.Field("BossSkullImage", &Self::BossSkullImage);
    type.Field("SkullEyeLights", &Self::SkullEyeLights);
    type.Field("CompletionBarEndImage", &Self::CompletionBarEndImage);
    type.Field("FlagGlowImage", &Self::FlagGlowImage);
    type.Field("PipLargeTemplate", &Self::PipLargeTemplate);
    type.Field("PipSmallTemplate", &Self::PipSmallTemplate);
    type.Field("PipGlowSprite", &Self::PipGlowSprite);
    type.Field("progressCounterText", &Self::progressCounterText);
    type.Field("progressPopupObject", &Self::progressPopupObject);
    type.Field("progressPopupText", &Self::progressPopupText);
    type.State("Pips", &Self::Pips);
}

// The index starts at -1, so it is raised to 0 first: of five waves, both -1 and 0 give "1/5".
std::string W_WaveController::CounterText() const {
    return fmt::format("{}/{}", std::max(CurrentWaveID, 0) + 1, WavesToSpawn.size());
}

void W_WaveController::ShowProgressPopup() {
    if (progressPopupObject) progressPopupObject->SetActive(true);
    if (progressPopupText) progressPopupText->text = CounterText();
    if (progressCounterText) progressCounterText->text = CounterText();
}

// Each wave but the last adds one large pip and SmallPipAmount - 1 small ones, so the large pip of
// wave i has index i * SmallPipAmount. Four waves with an amount of 3 give nine pips, the large
// ones at 0, 3 and 6. PipReachedByFill and LerpCompletionFill count on this order.
void W_WaveController::SetupCompletionBar() {
    const bool hasBoss = HasBossWave();
    Show(SkullEyeLights, false);
    Show(BossSkullImage, hasBoss);
    if (CompletionCutoffObject) CompletionCutoffObject->SetActive(!hasBoss);
    if (CompletionBarBG) CompletionBarBG->sprite = hasBoss ? CompletionBarBossSprite : CompletionBarNoBossSprite;

    const int segments = Count(WavesToSpawn) - 1;
    for (int i = 0; i < segments; ++i) {
        const float from = CompletionAtID(i, true);
        const float to = CompletionAtID(i + 1, true);
        SpawnBigPip(i);
        for (int j = 1; j < SmallPipAmount; ++j)
            SpawnPip(*PipSmallTemplate, Lerp(from, to, Ratio(j, SmallPipAmount)), kSmallPipY);
    }
    // Without a boss, the last wave gets a large pip too. It is hidden but still counts in Pips,
    // so four waves then make ten pips instead of nine.
    if (!hasBoss && segments > 0) Show(SpawnBigPip(segments), false);
}

// Appends to Pips, so the order of the calls decides the index. The completion share is mapped
// onto the bar: with sizes 20 and 420, a share of 0.5 puts the pip at x = 220.
Image& W_WaveController::SpawnPip(const Image& pipTemplate, float completion, float y) {
    Image& pip = *Spawn(pipTemplate.Owner(), PipsParent).Get<Image>();
    pip.Area().SetAnchoredPosition({Lerp(CompletionMinSize, CompletionMaxSize, completion), y});
    Show(pip, true);
    Pips.emplace_back(pip);
    return pip;
}

Image& W_WaveController::SpawnBigPip(int waveID) {
    return SpawnPip(*PipLargeTemplate, CompletionAtID(waveID, true), kLargePipY);
}

// Needs a current wave. A boss wave is tested first, so a boss in the last wave lights the skull
// and leaves the flag and the remaining pips alone.
void W_WaveController::ShowWaveOnBar() {
    // The bar has nothing to catch up with at the first wave.
    if (CurrentWaveID > 0) Start(LerpCompletionFill(CompletionFillSpeed));
    if (CurrentWave->IsBossWave) {
        LightUpBossSkull();
        if (bossAlertObject) bossAlertObject->SetActive(true);
    } else if (isFinalWave) {
        Show(CompletionBarEndImage, true);
        Show(FlagGlowImage, true);
        for (int i = 0; i < Count(Pips); ++i) LightPip(i);
    }
}

void W_WaveController::LightUpBossSkull() {
    Show(SkullEyeLights, true);
}

void W_WaveController::OnEnemyDeath() {
    // In the other mode the fill moves only when the wave changes, so a death starts nothing.
    if (UseCompletionBar && CompletionByEnemyKills) Start(LerpCompletionFill(CompletionFillSpeed));
}

// The target is worked out once, at the start, and the fill sets out from its present width. Speed
// is the inverse of the duration: 2 takes half a second of game time.
Routine W_WaveController::LerpCompletionFill(float speed) {
    const float completion = CompletionByEnemyKills ? CompletionPlusEnemyKills() : CompletionMinusBoss();
    const float fromSize = CompletionFill->Area().Width();
    const float toSize = CompletionFillOffset + Lerp(CompletionMinSize, CompletionMaxSize, completion);
    for (float timer = 0; timer < 1;) {
        timer += Clock::Delta() * speed;
        CompletionFill->Area().SetWidth(Lerp(fromSize, toSize, timer));
        LightPip(PipReachedByFill(timer));
        co_await EndOfFrame();
    }
    // Ends on the current wave's large pip, whatever the rounding lit on the way. For a boss in
    // the last wave this index is one past the end, and LightPip ignores it.
    LightPip(CurrentWaveID * SmallPipAmount);
}

// -1 for none.
int W_WaveController::PipReachedByFill(float timer) const {
    // By kills, the share is scaled to the number of pips and rounded: 0.42 of ten pips gives pip
    // 4. The first and last pips count as none.
    if (CompletionByEnemyKills) {
        const float lag = CurrentWave ? Ratio(WaveCompletion(), CurrentWave->OverallEnemyAmount) : 0;
        const int pip = RoundToInt((CompletionPlusEnemyKills() - lag) * Count(Pips));
        return pip > 0 && pip < Count(Pips) - 1 ? pip : -1;
    }
    if (CurrentWaveID == 0 || CurrentWaveID * SmallPipAmount >= Count(Pips)) return -1;
    // Runs from the previous wave's large pip to the current one's. For wave 2 with an amount of
    // 3, a timer of 0 gives pip 3, 0.4 gives 4 and 1 gives 6.
    return RoundToInt(timer * SmallPipAmount) + (CurrentWaveID - 1) * SmallPipAmount;
}

void W_WaveController::LightPip(int index) {
    // The range check lets callers pass -1, or an index past the last pip.
    if (HasIndex(Pips, index)) Pips[index]->sprite = PipGlowSprite;
}

}  // namespace vmag
