/*
 * Plans which enemies carry pickups in a level and decides what drops at a kill. SetUpDropSet
 * stores the set, and after a delay SetupEnemyDrops draws an amount for each entry, spreads it
 * over the regular waves and picks a carrier for each planned pickup. CheckForPowerupDrop then
 * takes carriers off that plan; until a drop set arrives it rolls the current wave's chances
 * instead. The plan's lists run parallel to the entries of the drop set, so an index in one holds
 * for the others.
 */
#include "game/loot/PickupController.h"

#include "game/armory/WeaponLevelControl.h"
#include "game/loot/LuckHandler.h"
#include "game/loot/WeightedPick.h"
#include "game/waves/P_Pattern.h"
#include "game/waves/W_Wave.h"
#include "game/waves/W_WaveController.h"
#include "game/weapons/VMagWeaponHolder.h"

namespace vmag {
namespace {

constexpr float kPlanDelay = 1;
constexpr int kAmountSamples = 10;
constexpr int kWaveAttempts = 50;
constexpr float kEarlyWeightDecay = 0.1f;

float MainLuck() {
    return LuckHandler::Instance ? Clamp01(LuckHandler::Instance->LuckSeed.Seed) : 0;
}

// Good luck moves the curve of weights towards the larger amounts.
int DrawAmount(const Drop& drop) {
    // Luck 0 shifts by -MaxCurveShift, 0.5 not at all and 1 by +MaxCurveShift. The shift is
    // subtracted from the sample's place, so with a positive one the larger amounts take their
    // weights from further left on the curve.
    const float shift = Lerp(-drop.MaxCurveShift, drop.MaxCurveShift, MainLuck());
    std::vector<float> weights;
    for (int i = 0; i < kAmountSamples; ++i) {
        weights.push_back(drop.DropAmountCurve.Evaluate(Ratio(i, kAmountSamples) - shift));
    }
    // Samples run from 0 to 9. When no weight is hit, as with a curve that is 0 throughout, 10 is
    // used and gives MaxDrops. With MinDrops 2 and MaxDrops 12, sample 5 gives 7.
    const int sample = PickByWeight(weights).value_or(kAmountSamples);
    return RoundToInt(Lerp(drop.MinDrops, drop.MaxDrops, Ratio(sample, kAmountSamples)));
}

}  // namespace

REGISTER_TYPE(PickupController);

void PickupType::Describe(vmag::Type<PickupType>& type) {
    type.Field("Type", &PickupType::Type);
    type.Field("MinMaxChance", &PickupType::MinMaxChance);
    type.Field("MaxDrops", &PickupType::MaxDrops);
}

void PickupChance::Describe(Type<PickupChance>& type) {
    type.Field("PowerCheck", &PickupChance::PowerCheck);
    type.Field("MinMaxSuperChance", &PickupChance::MinMaxSuperChance);
    type.Field("Pickups", &PickupChance::Pickups);
}

void PickupController::Describe(Type<PickupController>& type) {
    type.Field("EnablePickups", &PickupController::EnablePickups);
    type.Field("EnablePowerupPickups", &PickupController::EnablePowerupPickups);
    type.Field("LevelUpPowerup", &PickupController::LevelUpPowerup);
    type.Field("SuperPowerup", &PickupController::SuperPowerup);
    type.Field("WeaponSwitchPowerups", &PickupController::WeaponSwitchPowerups);
    type.Field("WeaponIDs", &PickupController::WeaponIDs);
    type.Field("PickupsPerWave", &PickupController::PickupsPerWave);
    type.Field("UsePityChance", &PickupController::UsePityChance);
    type.Field("PityMaxLevelDiff", &PickupController::PityMaxLevelDiff);
    type.Field("PityChanceIncreaseMinMax", &PickupController::PityChanceIncreaseMinMax);
    type.Field("minChompChargeAmount", &PickupController::minChompChargeAmount);
    type.Field("maxChompChargeAmount", &PickupController::maxChompChargeAmount);
    type.State("usingDropset", &PickupController::usingDropset);
    type.Operation("SetupEnemyDrops", &PickupController::SetupEnemyDrops);
    type.Operation("CheckForCollectableDrop", &PickupController::CheckForCollectableDrop);
}

void PickupController::OnStart() {
    Instance = this;
    waveController = Find<W_WaveController>();
    weaponSystem = Find<VMagWeaponHolder>();
    if (waveController) waveController->OnWaveChanged.Subscribe(this, &PickupController::WaveChanged);
}

void PickupController::SetUpDropSet(const DropSet& toUse) {
    if (!EnablePickups) return;
    dropSet = toUse;
    // Set before the plan exists: kills during the delay are looked up in the plan and no longer
    // rolled by chance.
    usingDropset = true;
    CallLater(kPlanDelay, &PickupController::SetupEnemyDrops);
}

void PickupController::SetupEnemyDrops() {
    if (!EnablePickups) return;
    allDropsInWaves.assign(dropSet.Drops.size(), {});
    allDrops.assign(dropSet.Drops.size(), {});
    if (!waveController) return;

    std::map<int, int> regularWaves;
    for (int i = 0; i < Count(waveController->WavesToSpawn); ++i) {
        const Ref<W_Wave> wave = waveController->WavesToSpawn[i];
        if (wave && !wave->IsBossWave) regularWaves[i] = 0;
    }
    // The cap counts each wave once for every entry of the set.
    const float waveSlots = static_cast<float>(regularWaves.size() * dropSet.Drops.size());

    for (int entry = 0; entry < Count(dropSet.Drops); ++entry) {
        const Drop& drop = dropSet.Drops[entry];
        // The zeroed map is copied into the plan and `counts` refers to that copy, so the
        // increments below land in allDropsInWaves while regularWaves stays at zero for the next
        // entry.
        std::map<int, int>& counts = allDropsInWaves[entry] = regularWaves;
        // With 10 regular waves, 3 entries and a share of 0.5 this is 15 times CapPerWave; the
        // limit of a single wave is kept in ChooseWave. Without regular waves it is 0, which keeps
        // ChooseWave from drawing out of an empty map.
        const int levelCap = drop.CapPerWave * CeilToInt(drop.StartEndPercent() * waveSlots);
        for (int left = std::min(DrawAmount(drop), levelCap); left > 0; --left) {
            // A pickup that finds no wave is given up, so an entry may end with fewer than it
            // drew.
            if (const std::optional<int> wave = ChooseWave(drop, counts)) ++counts[*wave];
        }
        allDrops[entry] = ChooseCarriers(counts);
    }
}

// Draws waves at random until one lies within the entry's completion range and below its cap, or
// the attempts run out. Needs at least one wave in `counts`.
std::optional<int> PickupController::ChooseWave(const Drop& drop, const std::map<int, int>& counts) const {
    float earlyWeight = drop.EarlyWeighting;
    for (int attempt = 0; attempt < kWaveAttempts; ++attempt) {
        auto choice = std::next(counts.begin(), Random::Range(0, Count(counts)));
        // Each early pick lowers the weight by 0.1 for the rest of this call, even if the wave is
        // then refused. From a weight of 0.4 at the worst luck, the first regular wave is forced
        // with chance 0.2, then 0.15.
        if (earlyWeight > 0 && counts.begin()->second < drop.CapPerWave &&
            Random::Fraction() < Lerp(earlyWeight / 2, earlyWeight, MainLuck())) {
            choice = counts.begin();
            earlyWeight -= kEarlyWeightDecay;
        }

        const auto [wave, planned] = *choice;
        if (waveController->WavesToSpawn[wave]->UnknownCompletion && Random::Fraction() < 0.5f) continue;
        const float completion = waveController->CompletionAtID(wave, false);
        if (completion >= drop.StartDrops && completion <= drop.EndDrops && planned < drop.CapPerWave) return wave;
    }
    return std::nullopt;
}

std::vector<PickupController::Carrier> PickupController::ChooseCarriers(const std::map<int, int>& counts) const {
    std::vector<Carrier> carriers;
    for (const auto& [index, planned] : counts) {
        const W_Wave& wave = *waveController->WavesToSpawn[index];
        for (int i = 0; i < planned; ++i) {
            if (!wave.SuperEnemy) {
                Log::Error("Wave {} does NOT have a SuperEnemy!!!! Pickups will never spawn in this wave!!!",
                           wave.name);
                continue;
            }
            const std::vector<Ref<P_Pattern>>& parts = wave.SuperEnemy->SubPatterns;
            // A pattern with parts hands over one of them at random; one without parts is itself
            // the formation.
            const Ref<P_Pattern> formation = parts.empty() ? wave.SuperEnemy : Random::Pick(parts);
            formation->CalculateResources();
            carriers.push_back({formation, Random::Range(0, formation->MinResources)});
        }
    }
    return carriers;
}

bool PickupController::CheckForPowerupDrop(const Carrier& enemy, Vec3 position) {
    if (!EnablePickups || !EnablePowerupPickups || !waveController) return false;
    // Once a drop set is in use, a kill that the plan has nothing for drops nothing; the wave's
    // chances are not tried after it.
    const std::string tag = usingDropset ? DropsetCheck(enemy) : NormalDropCheck();
    if (!tag.empty()) waveController->SpawnPowerup(tag, position);
    return !tag.empty();
}

std::string PickupController::DropsetCheck(const Carrier& enemy) {
    for (int entry = 0; entry < Count(allDrops); ++entry) {
        if (Remove(allDrops[entry], enemy)) return dropSet.Drops[entry].Name;
    }
    return {};
}

std::string PickupController::NormalDropCheck() {
    if (PickupsPerWave.empty()) return {};
    // Held by reference because CheckAnyDrop counts AmountDropped in the list itself. With a copy
    // the count would be lost and MaxDrops would never be reached.
    PickupChance& chances = AtClamped(PickupsPerWave, waveController->CurrentWaveID);
    if (!hasSpawnedSuper && Random::Fraction() < chances.SuperChance(MainLuck())) {
        hasSpawnedSuper = true;
        return SuperPowerup;
    }
    UpdatePityChance(chances.PowerCheck);
    return CheckAnyDrop(chances);
}

void PickupController::UpdatePityChance(int powerCheck) {
    const int powerDiff = weaponSystem ? powerCheck - weaponSystem->CurrentLevel() : 0;
    // With a power check of 5, a weapon level of 3 and a largest difference of 4, the ratio is 0.5
    // and the pity lies halfway between x and y.
    const float pity = Lerp(PityChanceIncreaseMinMax.x, PityChanceIncreaseMinMax.y, Ratio(powerDiff, PityMaxLevelDiff));
    pityChance = UsePityChance && powerDiff > 0 ? pity : 0;
}

std::string PickupController::CheckAnyDrop(PickupChance& chances) {
    for (PickupType& pickup : chances.Pickups) {
        const bool isLevelUp = pickup.Type == PickupType::PickupTypes::LevelUp;
        if (!isLevelUp && !WeaponLevelControl::Instance()->MoreThanOneWeaponUnlocked()) continue;
        const float pity = isLevelUp ? pityChance : 0;
        // The first hit ends the search, so the order of the list matters: of two kinds with
        // chance 0.5 each, the first drops at half of the kills and the second at a quarter.
        if (pickup.CanDrop() && Random::Fraction() < pickup.Chance(MainLuck()) + pity) {
            ++pickup.AmountDropped;
            return GetTagFromType(pickup.Type);
        }
    }
    return {};
}

std::string PickupController::GetTagFromType(PickupType::PickupTypes kind) const {
    if (kind == PickupType::PickupTypes::LevelUp) return LevelUpPowerup;
    return RandomWeaponType();
}

// Never the weapon that the machine holds, nor one that is still locked.
std::string PickupController::RandomWeaponType() const {
    std::vector<std::string> others;
    // A tag and an ID at the same index belong together; surplus entries of the longer list are
    // ignored.
    for (int i = 0; i < std::min(Count(WeaponSwitchPowerups), Count(WeaponIDs)); ++i) {
        const bool isHeld = weaponSystem && WeaponIDs[i] == weaponSystem->currentWeaponID;
        if (!isHeld && !WeaponLevelControl::Instance()->IsWeaponLocked(WeaponIDs[i])) {
            others.push_back(WeaponSwitchPowerups[i]);
        }
    }
    return others.empty() ? std::string() : Random::Pick(others);
}

int PickupController::CheckForCollectableDrop() {
    if (!EnablePickups || !waveController || !LuckHandler::Instance) return 0;
    const LuckHandler& luck = *LuckHandler::Instance;
    const int wave = waveController->CurrentWaveID;
    if (!HasIndex(luck.m_chompCollectableDrops, wave)) return 0;
    if (collectableDropAmount >= luck.m_chompCollectableDrops[wave]) return 0;
    // Kills count only while the wave has pieces left to give. With a factor of 5, every fifth
    // such kill pays, and WaveChanged restarts both counters.
    if (++m_killsSinceCollectable < luck.m_chompCollectableDropFactors[wave]) return 0;

    m_killsSinceCollectable = 0;
    ++collectableDropAmount;
    return Random::Range(minChompChargeAmount, maxChompChargeAmount + 1);
}

}  // namespace vmag
