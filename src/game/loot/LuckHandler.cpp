/*
 * Rolls one luck value per seed after a short delay and spreads the results over the run's loot.
 * Each roll depends on the one stored in the preferences by the run before, so a bad run improves
 * the next one's chances. The drop set has to be read first because its modifier enters every
 * roll, and the rolls have to be finished before the collectable plan and the coin provider
 * receive their seeds.
 */
#include "game/loot/LuckHandler.h"

#include "engine/platform/Preferences.h"
#include "game/loot/CurrencyProvider.h"
#include "game/loot/PickupController.h"
#include "game/loot/WeightedPick.h"
#include "game/run/TimeManager.h"
#include "game/waves/W_Wave.h"
#include "game/waves/W_WaveController.h"

namespace vmag {
namespace {

// A roll below this earns the next one a bump, which shrinks to the least on the way up to it.
constexpr float kBadRoll = 0.25f;
// Reached when the previous roll comes close to kBadRoll.
constexpr float kLeastBump = 0.05f;
// A stored seed of this value forgoes any bump.
constexpr float kNoBump = -1;

// With a bumpMax of 0.3, a previous roll of 0 earns 0.3 and one of 0.125 earns 0.175, halfway to
// the least bump. From 0.25 on the usual bump applies. A first run reads 0 and so gets the full
// bumpMax.
float BumpAfter(float previous, float bumpMax, float usualBump) {
    if (previous == kNoBump) return 0;
    return previous < kBadRoll ? Lerp(bumpMax, kLeastBump, previous / kBadRoll) : usualBump;
}

}  // namespace

REGISTER_TYPE(LuckHandler);

void LSeed::Describe(Type<LSeed>& type) {
    type.Field("Name", &LSeed::Name);
    type.Field("Seed", &LSeed::Seed);
    type.Field("LuckBumpMax", &LSeed::LuckBumpMax);
    type.Field("MaxTimeAwayLuck", &LSeed::MaxTimeAwayLuck);
    type.Field("SeedEffect", &LSeed::SeedEffect);
}

float LSeed::PreviousSeed() const {
    // The seed's name forms the storage key, so names must differ between seeds, or they would
    // share one stored roll. Renaming a seed makes it start over.
    return Preferences::GetFloat(Name + "Seed");
}

void LSeed::SetPreviousSeed(float seed) const {
    Preferences::SetFloat(Name + "Seed", seed);
}

void LuckHandler::Describe(Type<LuckHandler>& type) {
    type.Field("pickupController", &LuckHandler::pickupController);
    type.Field("DropSetFile", &LuckHandler::DropSetFile);
    type.Field("LuckSeed", &LuckHandler::LuckSeed);
    type.Field("OtherSeeds", &LuckHandler::OtherSeeds);
    type.Field("LuckBump", &LuckHandler::LuckBump);
    type.Field("LuckDifficultyReduction", &LuckHandler::LuckDifficultyReduction);
    type.Field("TimeHandler", &LuckHandler::TimeHandler);
    type.Field("MaxAwayMinutes", &LuckHandler::MaxAwayMinutes);
    type.Field("initializeDelay", &LuckHandler::initializeDelay);
    type.Field("m_showChompDebugs", &LuckHandler::m_showChompDebugs);
    type.Field("m_minMaxChomps", &LuckHandler::m_minMaxChomps);
    type.Field("m_roundChomps", &LuckHandler::m_roundChomps);
    type.Field("m_chargeAllFiveChomps", &LuckHandler::m_chargeAllFiveChomps);
    type.Field("m_chompChargePerCollectable", &LuckHandler::m_chompChargePerCollectable);
    type.Field("m_useOverrideWeighting", &LuckHandler::m_useOverrideWeighting);
    type.Field("m_overrideWeighting", &LuckHandler::m_overrideWeighting);
    type.Field("m_chompCollectableWeights", &LuckHandler::m_chompCollectableWeights);
    type.State("initialized", &LuckHandler::initialized);
    type.State("m_chompCollectableDrops", &LuckHandler::m_chompCollectableDrops);
    type.State("m_chompCollectableDropFactors", &LuckHandler::m_chompCollectableDropFactors);
    type.Operation("Initialize", &LuckHandler::Initialize);
    type.Rule(&LuckHandler::Check);
}

void LuckHandler::Check(Problems& problems) const {
    if (!DropSetFile || !DropSet::FromJson(DropSetFile->text)) {
        problems.push_back("without a readable drop set no luck is rolled and no ordinary coins fall");
    }
}

const LSeed& LuckHandler::GetSeed(LSeed::SeedEffects effect) const {
    // The first match wins; a later seed with the same effect is still rolled but not returned
    // here.
    const auto seed = std::ranges::find(OtherSeeds, effect, &LSeed::SeedEffect);
    return seed == OtherSeeds.end() ? LuckSeed : *seed;
}

void LuckHandler::OnFrame() {
    // Calling the Initialize operation before the delay has run out also ends the countdown.
    if (initialized) return;
    if (initializeDelay > 0) {
        initializeDelay -= Clock::Delta();
    } else {
        Initialize();
    }
}

void LuckHandler::Initialize() {
    // Set before the drop set is read, so an unreadable one is tried once and not again in every
    // frame.
    initialized = true;
    if (!ReadDropSet()) return;

    Roll(LuckSeed, LuckBump);
    // Only the main seed has a usual bump; the others get nothing extra after a roll that was not
    // bad.
    for (LSeed& seed : OtherSeeds) Roll(seed, 0);

    if (pickupController) pickupController->SetUpDropSet(CurrentDropSet);
    SetUpChompCollectableDrops(GetSeed(LSeed::SeedEffects::ChompChargeDrops).Seed);
    CurrencyProvider::Instance->ApplyLuckSeed(GetSeed(LSeed::SeedEffects::CoinDrops).Seed);
}

bool LuckHandler::ReadDropSet() {
    std::optional<DropSet> set = DropSetFile ? DropSet::FromJson(DropSetFile->text) : std::nullopt;
    // A failed read leaves the previous set in place.
    if (set) CurrentDropSet = std::move(*set);
    return set.has_value();
}

void LuckHandler::Roll(LSeed& seed, float usualBump) const {
    const float bump = BumpAfter(seed.PreviousSeed(), seed.LuckBumpMax, usualBump);
    const float timeAway = TimeHandler ? static_cast<float>(TimeHandler->GetTimeAway()) : 0;
    // The share of MaxAwayMinutes is capped at 1, so a longer absence earns no more than
    // MaxTimeAwayLuck. Being away 30 of 60 minutes with a maximum of 0.2 adds 0.1.
    const float timeAwayLuck = Clamp01(Ratio(timeAway, MaxAwayMinutes)) * seed.MaxTimeAwayLuck;
    const float luck = Random::Fraction() + timeAwayLuck + bump + CurrentDropSet.LuckModifier;
    // A negative reduction counts as 0 and cannot raise the luck. The clamped result, after all
    // bonuses and the reduction, is also what the next run's bump is judged by.
    seed.Seed = Clamp01(luck - std::max(0.f, LuckDifficultyReduction));
    seed.SetPreviousSeed(seed.Seed);
}

void LuckHandler::SetUpChompCollectableDrops(float seed) {
    const Curve& weighting = SelectWeighting();
    const Ref<W_WaveController> waves = W_WaveController::Instance;
    // A boss wave takes the last place off the count, so both plan vectors have no entry for it.
    // Without a wave controller they end up empty.
    const int waveCount = waves ? Count(waves->WavesToSpawn) - (waves->HasBossWave() ? 1 : 0) : 0;
    m_chompCollectableDrops.assign(waveCount, 0);
    m_chompCollectableDropFactors.assign(waveCount, 0);
    if (waveCount == 0) return;

    std::vector<float> weights;
    // The curve is sampled at the start of each wave: four waves read it at 0, 0.25, 0.5 and 0.75,
    // never at 1.
    for (int i = 0; i < waveCount; ++i) weights.push_back(weighting.Evaluate(Ratio(i, waveCount)));
    const int wanted = WantedCollectables(seed);
    // Each collectable is drawn on its own, so a heavy wave may get several and a light one none.
    // If the draw yields no wave, the last one takes it.
    for (int i = 0; i < wanted; ++i) ++m_chompCollectableDrops[PickByWeight(weights).value_or(waveCount - 1)];

    for (int i = 0; i < waveCount; ++i) {
        const Ref<W_Wave> wave = waves->WavesToSpawn[i];
        if (!wave) continue;
        // Has to precede the read of OverallEnemyAmount below. With 20 enemies and 3 collectables
        // the factor becomes 7.
        wave->CalculateEnemyAmount();
        m_chompCollectableDropFactors[i] = RoundToInt(Ratio(wave->OverallEnemyAmount, m_chompCollectableDrops[i]));
    }
    if (m_showChompDebugs) LogCollectablePlan(wanted);
}

int LuckHandler::WantedCollectables(float seed) const {
    const float chomps = Lerp(m_minMaxChomps.x, m_minMaxChomps.y, seed);
    // Rounded up for each chomp before multiplying, so that every chomp can be filled on its own.
    // A charge of 0.3 needs 4 collectables per chomp, or 17 when all five are charged; 4 chomps
    // then want 16 or 68.
    const float perChomp = std::ceil(Ratio(m_chargeAllFiveChomps ? 5 : 1, m_chompChargePerCollectable));
    return CeilToInt((m_roundChomps ? Round(chomps) : chomps) * perChomp);
}

const Curve& LuckHandler::SelectWeighting() const {
    // An empty list falls back to the override curve even when the override is switched off.
    if (m_useOverrideWeighting || m_chompCollectableWeights.empty()) return m_overrideWeighting;
    // Picks anew on each call, so one plan must keep using the curve it got first.
    const DropSetWeighting& selected = *Random::Pick(m_chompCollectableWeights);
    if (m_showChompDebugs) Log::Info("Selected weighting is {}", selected.name);
    return selected.WeightingCurve;
}

void LuckHandler::LogCollectablePlan(int wanted) const {
    const int waveCount = Count(m_chompCollectableDrops);
    Log::Info("Wanted collect drops {}", wanted);
    Log::Info("Collect drops per wave {}", Ratio(wanted, waveCount));
    Log::Info("-- Assigning drops to each wave --");
    for (int i = 0; i < waveCount; ++i) Log::Info("Wave {}: {}", i, m_chompCollectableDrops[i]);
    Log::Info("-- Calculating drops per enemy in each wave --");
    for (int i = 0; i < waveCount; ++i)
        Log::Info("Enemies per drop in Wave {}: {}", i, m_chompCollectableDropFactors[i]);
    // Matches the wanted count, since each wanted collectable adds one to exactly one wave.
    Log::Info("Generated count: {}", std::reduce(m_chompCollectableDrops.begin(), m_chompCollectableDrops.end()));
}

}  // namespace vmag
