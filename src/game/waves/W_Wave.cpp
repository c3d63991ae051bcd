/*
 * Estimates what a wave contains and how long it lasts, and checks that waves and whole levels can
 * come to an end. The enemy counts are written into the wave itself, while the duration and
 * resource estimates are returned. CheckCanEnd looks at a wave by itself, and CheckLevelCanEnd at
 * the order of waves in a level. The latter rejects empty places before anything else, because
 * CheckFinalBosses dereferences every wave.
 */
#include "game/waves/W_Wave.h"

#include "game/bosses/EnemyBoss.h"
#include "game/waves/P_Pattern.h"

namespace vmag {
namespace {

// Seconds in which a pattern crosses the screen at normal speed.
constexpr float kCrossingTime = 12;
// The amount of resources that counts as a fill of 1.
constexpr float kResourcesPerFill = 17;

// Adds to both counters, so the caller has to zero them first. An elite counts in both: three
// slots with one elite add 3 and 1. levelsBelow bounds the recursion, which would otherwise never
// end for a pattern that contains itself.
void CountSlots(const P_Pattern& pattern, int levelsBelow, int& enemies, int& elites) {
    for (const P_Enemy& slot : pattern.Enemies) {
        ++enemies;
        if (slot.EnemyTag.find("Elite") != std::string::npos) ++elites;
    }
    if (levelsBelow == 0) return;
    for (const Ref<P_Pattern>& sub : pattern.SubPatterns) {
        if (sub) CountSlots(*sub, levelsBelow - 1, enemies, elites);
    }
}

// The last boss must win the level, and so must one that may survive its own wave and come back in its place.
void CheckFinalBosses(const std::vector<Ref<W_Wave>>& waves, Problems& problems) {
    bool mustWin = true;
    // Runs from the last wave to the first, since what a boss must be depends on the waves after
    // it. For boss waves that need 0, 50 and 0 in level order, the last must win, the middle one
    // must too because it may return in the last, and the first must not, because it dies in its
    // own wave.
    for (int ID = Count(waves) - 1; ID >= 0; --ID) {
        const W_Wave& wave = *waves[ID];
        if (!wave.IsBossWave) continue;
        if (ID < Count(waves) - 1 && wave.NeededBossHealthPercentage == 0) mustWin = false;
        const Ref<Object> pooled = PoolTag<EnemyPooler>::Check(wave.BossTag, problems);
        if (!pooled) continue;
        const Ref<EnemyBoss> boss = pooled->Get<EnemyBoss>();
        if (!boss || boss->isFinalBoss != mustWin)
            problems.push_back(fmt::format("wave {} needs a boss whose isFinalBoss is {}", ID, mustWin));
    }
}

}  // namespace

REGISTER_TYPE(W_Wave);

void W_Wave::Describe(Type<W_Wave>& type) {
    type.Field("WaveType", &W_Wave::WaveType);
    type.Field("UnknownCompletion", &W_Wave::UnknownCompletion);
    type.Field("GameSpeed", &W_Wave::GameSpeed);
    type.Field("UseHazards", &W_Wave::UseHazards);
    type.Field("Hazards", &W_Wave::Hazards);
    type.Field("IsBossWave", &W_Wave::IsBossWave);
    type.Field("BossTag", &W_Wave::BossTag);
    type.Field("NeededBossHealthPercentage", &W_Wave::NeededBossHealthPercentage);
    type.Field("MinMaxIntervals", &W_Wave::MinMaxIntervals);
    type.Field("RandomOrder", &W_Wave::RandomOrder);
    type.Field("SuperEnemy", &W_Wave::SuperEnemy);
    type.Field("PatternEnemies", &W_Wave::PatternEnemies);
    type.Field("availableTokensAsPercentageOfTotal", &W_Wave::availableTokensAsPercentageOfTotal);
    type.Field("availableTokensCountOverride", &W_Wave::availableTokensCountOverride);
    type.Field("MinResources", &W_Wave::MinResources);
    type.Field("MaxResources", &W_Wave::MaxResources);
    type.State("name", &W_Wave::name);
    type.State("OverallEnemyAmount", &W_Wave::OverallEnemyAmount);
    type.Property("ApproximateWaveDuration", &W_Wave::ApproximateWaveDuration);
    type.Property("CalculateMinResources", &W_Wave::CalculateMinResources);
    type.Property("CalculateMaxResources", &W_Wave::CalculateMaxResources);
    type.Property("CalculateVomitFill", &W_Wave::CalculateVomitFill);
    type.Operation("CalculateEnemyAmount", &W_Wave::CalculateEnemyAmount);
    type.Rule(&W_Wave::CheckCanEnd);
}

void W_Wave::CheckCanEnd(Problems& problems) const {
    if (IsBossWave && BossTag.empty()) problems.push_back("a boss wave needs a BossTag");
    // A boss wave of another type is fine, since its boss ends it.
    if (!IsBossWave && WaveType != WaveTypes::Super) problems.push_back("only a wave of type Super ever ends");
    if (WaveType == WaveTypes::Super && !SuperEnemy) problems.push_back("a wave of type Super needs a SuperEnemy");
}

void W_Wave::CalculateEnemyAmount() {
    // Without a SuperEnemy the earlier counts stay as they are. Enemies in PatternEnemies are not
    // counted.
    if (!SuperEnemy) return;
    OverallEnemyAmount = OverallEliteAmount = 0;
    CountSlots(*SuperEnemy, P_Pattern::kSubPatternLevels, OverallEnemyAmount, OverallEliteAmount);
}

float W_Wave::ApproximateWaveDuration() const {
    if (WaveType == WaveTypes::Super) return SuperEnemy ? SuperEnemy->CompletionMaxDuration - 3 : 0;
    if (WaveType != WaveTypes::Patterns || PatternEnemies.empty()) return 0;
    const auto count = static_cast<float>(PatternEnemies.size());
    // Adds the time for the crossings to the shortest intervals between them. Three patterns at
    // GameSpeed 2 with a minimum interval of 4 give (6 * 3 - 1) + (4 * 3 - 1) = 28.
    return (Ratio(kCrossingTime, GameSpeed) * count - 1) + (MinMaxIntervals.x * count - 1);
}

int W_Wave::CalculateMinResources() const {
    return SumResources(&P_Pattern::MinResources);
}

int W_Wave::CalculateMaxResources() const {
    return SumResources(&P_Pattern::MaxResources);
}

// The member pointer selects which of a pattern's amounts is summed, so that the minimum and the
// maximum share one walk. Wave types other than Super and Patterns sum to 0.
int W_Wave::SumResources(int P_Pattern::*amount) const {
    std::vector<Ref<P_Pattern>> patterns;
    if (WaveType == WaveTypes::Super) patterns = {SuperEnemy};
    if (WaveType == WaveTypes::Patterns) patterns = PatternEnemies;
    int sum = 0;
    for (const Ref<P_Pattern>& pattern : patterns) {
        if (!pattern) continue;
        // Brings the pattern's amounts up to date before one is read. This changes the pattern
        // itself, although the wave is const.
        pattern->CalculateResources();
        sum += (*pattern).*amount;
    }
    return sum;
}

float W_Wave::CalculateVomitFill() const {
    // Uses the stored MinResources and MaxResources and not the calculated sums. The cast comes
    // before the halving to keep the fraction: 30 and 38 average 34, which is a fill of 2.
    return static_cast<float>(MinResources + MaxResources) / 2 / kResourcesPerFill;
}

void CheckLevelCanEnd(const std::vector<Ref<W_Wave>>& waves, Problems& problems) {
    if (waves.empty() || Contains(waves, nullptr)) return problems.push_back("a level needs a wave in every place");
    const bool hasBoss = std::ranges::any_of(waves, [](const Ref<W_Wave>& wave) { return wave->IsBossWave; });
    const W_Wave& last = *waves.back();
    // W_WaveController leaves the win to the final boss's death once a level has any boss wave, so
    // a last wave that ends with the boss still alive would leave the level without an end.
    if (hasBoss && !(last.IsBossWave && last.NeededBossHealthPercentage == 0))
        problems.push_back("a level with a boss must end on a boss wave with NeededBossHealthPercentage 0");
    CheckFinalBosses(waves, problems);
}

}  // namespace vmag
