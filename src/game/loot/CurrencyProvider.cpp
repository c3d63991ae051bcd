/*
 * Decides what enemies drop, sums up what the run earns and passes it on to the wallet. A kill
 * goes through a chance check, a cap and, for coins, a draw of their number before effects are
 * spawned; pickups and rewards then raise the purse's totals. Banking credits the difference
 * between a total and what was banked before, so it can be repeated. The coin cap is 0 until
 * OnStart has run, and no coin falls before then.
 */
#include "game/loot/CurrencyProvider.h"

#include "game/levels/LevelLoader.h"
#include "game/loot/CurrencyControl.h"
#include "game/loot/CurrencyDropControl.h"
#include "game/pools/Poolers.h"

namespace vmag {
namespace {

constexpr float kCoinDepthJitter = 0.2f;

// Draws a count against the allowance of a class of enemies. All of the draw is charged, even where less is left.
int DrawFromAllowance(int low, int high, int allowance, int& charged) {
    // With an allowance of 10 and 9 charged, a draw of 3 yields 1 and leaves 12 charged. The room
    // is then -2, and later calls return 0 without drawing.
    const int room = allowance - charged;
    if (room < 1) return 0;
    const int count = Random::Range(low, high);
    charged += count;
    return std::min(count, room);
}

// Credits the part of `total` not credited before. The first time it credits even nothing, which the wallet records
// as earned.
void Bank(int total, int& banked, bool& hasBanked, void (CurrencyControl::*credit)(int)) {
    // The exchange marks the first banking even when the total is 0. With 30 banked and a total of
    // 45, the wallet gets 15 and banked becomes 45; a second call straight after returns here.
    if (std::exchange(hasBanked, true) && total == banked) return;
    (*CurrencyControl::Instance().*credit)(total - std::exchange(banked, total));
}

}  // namespace

REGISTER_TYPE(CurrencyProvider);

void CurrencyProvider::Describe(Type<CurrencyProvider>& type) {
    type.Field("currencyDropControl", &CurrencyProvider::currencyDropControl).Required();
    type.State("actualMaxCoins", &CurrencyProvider::actualMaxCoins);
    type.State("rewardedCoinAmount", &CurrencyProvider::rewardedCoinAmount);
    type.State("collectedAmountCoins", &CurrencyProvider::collectedAmountCoins);
    type.State("rewardedGemAmount", &CurrencyProvider::rewardedGemAmount);
    type.State("collectedAmountGems", &CurrencyProvider::collectedAmountGems);
    type.State("normalEnemyDroppedAmount", &CurrencyProvider::normalEnemyDroppedAmount);
    type.State("normalEnemyDropPercent", &CurrencyProvider::normalEnemyDropPercent);
    type.State("eliteEnemyDroppedAmount", &CurrencyProvider::eliteEnemyDroppedAmount);
    type.State("eliteEnemyDropPercent", &CurrencyProvider::eliteEnemyDropPercent);
    type.State("gemDroppedAmount", &CurrencyProvider::gemDroppedAmount);
    type.State("bankedCoins", &CurrencyProvider::bankedCoins);
    type.State("bankedGems", &CurrencyProvider::bankedGems);
    type.State("banksAsCollected", &CurrencyProvider::banksAsCollected);
    type.Property("finalCoinAmount", &CurrencyProvider::GetCoinAmount);
    type.Property("finalGemAmount", &CurrencyProvider::GetGemAmount);
    type.Operation("PerformCoinDrop", &CurrencyProvider::PerformCoinDrop);
    type.Operation("PerformGemDrop", &CurrencyProvider::PerformGemDrop);
    type.Operation("ApplyLuckSeed", &CurrencyProvider::ApplyLuckSeed);
}

void CurrencyProvider::OnStart() {
    const Ref<LevelStage> stage = LevelLoader::SelectedStage();
    // A share of 0.5 and a reward of 200 stop the drops at a collected value of 100. Without a
    // selected stage the normal enemies' allowance serves as the cap.
    actualMaxCoins = stage ? RoundToInt(currencyDropControl->maxDropAmountCoins * stage->GetRewardCoins(0))
                           : currencyDropControl->normalEnemyOverallMaxDrops;
}

void CurrencyProvider::ApplyLuckSeed(float seed) {
    const CurrencyDropControl& drops = *currencyDropControl;
    // Scales the table's chances, not the ones held here, so a second call replaces the first
    // instead of compounding it. Between 0.5 and 2, a seed of 0.5 gives 1.25, which turns a chance
    // of 0.2 into 0.25.
    const float factor = Lerp(drops.minMaxLuckScaleFactor.x, drops.minMaxLuckScaleFactor.y, seed);
    normalEnemyDropPercent = drops.normalEnemyDropPercent * factor;
    eliteEnemyDropPercent = drops.eliteEnemyDropPercent * factor;
}

void CurrencyProvider::CheckForCoinDrop(std::string_view enemyName, Vec3 enemyPosition) {
    // The match is case-sensitive and may lie anywhere in the name. It never yields Boss, so a
    // caller with a boss must use the other overload.
    const bool isElite = enemyName.find("Elite") != std::string_view::npos;
    CheckForCoinDrop(isElite ? CoinCheckEnemyType::Elite : CoinCheckEnemyType::Normal, enemyPosition);
}

void CurrencyProvider::CheckForCoinDrop(CoinCheckEnemyType enemyType, Vec3 enemyPosition) {
    if (!currencyDropControl->dropPhysicalCoins) return;
    const float chance = enemyType == CoinCheckEnemyType::Elite ? eliteEnemyDropPercent : normalEnemyDropPercent;
    // A boss skips the roll, but not the cap in PerformCoinDrop.
    if (enemyType == CoinCheckEnemyType::Boss || Random::Fraction() <= chance)
        PerformCoinDrop(enemyType, enemyPosition);
}

void CurrencyProvider::PerformCoinDrop(CoinCheckEnemyType enemyType, Vec3 position) {
    // Coins that lie about uncollected do not count against the cap.
    if (collectedAmountCoins >= actualMaxCoins) return;
    // The count is drawn once, as each draw uses up allowance. The cap is not tested again inside
    // the loop, so the last drop can lead past it.
    for (int left = DrawCoinCount(enemyType); left > 0; --left) {
        const float depth = Random::Range(-kCoinDepthJitter, kCoinDepthJitter);
        PlayEffect(currencyDropControl->GetRandomCoin(), position + kForward * depth);
    }
}

int CurrencyProvider::DrawCoinCount(CoinCheckEnemyType enemyType) {
    const CurrencyDropControl& drops = *currencyDropControl;
    if (enemyType == CoinCheckEnemyType::Normal) {
        return DrawFromAllowance(1, drops.normalEnemyPerMaxDrops, drops.normalEnemyOverallMaxDrops,
                                 normalEnemyDroppedAmount);
    }
    if (enemyType == CoinCheckEnemyType::Elite) {
        // The half is an integer division: a maximum of 5 draws 2 to 4.
        return DrawFromAllowance(drops.eliteEnemyPerMaxDrops / 2, drops.eliteEnemyPerMaxDrops,
                                 drops.eliteEnemyOverallMaxDrops, eliteEnemyDroppedAmount);
    }
    // Bosses have no allowance to use up. The bounds lose their fractions, so 3.9 counts as 3.
    return Random::Range(TruncateToInt(drops.bossEnemyMinMaxDrops.x), TruncateToInt(drops.bossEnemyMinMaxDrops.y));
}

void CurrencyProvider::CheckForGemDrop(Vec3 enemyPosition) {
    if (currencyDropControl->dropPhysicalGems && Random::Fraction() <= currencyDropControl->gemDropPercent) {
        PerformGemDrop(enemyPosition);
    }
}

void CurrencyProvider::PerformGemDrop(Vec3 position) {
    // Unlike the coin cap, this counts gems dropped, collected or not. Testing it here makes it
    // hold for direct calls too.
    if (gemDroppedAmount >= currencyDropControl->maxGemDrops) return;
    ++gemDroppedAmount;
    PlayEffect(currencyDropControl->physicalGemTag, position);
}

void CurrencyProvider::AddCoins() {
    Bank(GetCoinAmount(), bankedCoins, m_hasBankedCoins, &CurrencyControl::AddCoins);
}

void CurrencyProvider::AddGems() {
    Bank(GetGemAmount(), bankedGems, m_hasBankedGems, &CurrencyControl::AddGems);
}

void CurrencyProvider::BankFromNowOn() {
    banksAsCollected = true;
    AddCoins();
    AddGems();
}

// Late, so that all of a frame's pickups are in, and one credit of each kind covers them.
void CurrencyProvider::OnLateFrame() {
    if (!banksAsCollected) return;
    // A frame without new pickups makes no wallet call, since Bank returns on an unchanged total.
    AddCoins();
    AddGems();
}

// Leaves the purse and its banked amount alone, so a later AddCoins() still credits all that was
// outstanding.
void CurrencyProvider::AddCoins(int amount) {
    CurrencyControl::Instance()->AddCoins(amount);
}

void CurrencyProvider::AddGems(int amount) {
    CurrencyControl::Instance()->AddGems(amount);
}

}  // namespace vmag
