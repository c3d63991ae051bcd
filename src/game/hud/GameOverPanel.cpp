/*
 * Shows the result of a run, counts up its time, hands out an ad bonus and leads on to the next
 * scene. Initialize sets the look, title and totals, and the steps of the opening animation then
 * call the Start methods and the sounds. OnFrame measures the level's time until
 * StartCountingTime, and CountTime rolls the label up to that figure. Ad rewards wait in adCoins
 * and adGems until they are confirmed, and the buttons that leave go through BankAndLoad.
 */
#include "game/hud/GameOverPanel.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/content/Scenes.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"
#include "game/hud/ShadowedText.h"
#include "game/hud/StageRewardItem.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/PlayerProfile.h"
#include "game/loot/CurrencyProvider.h"
#include "game/run/AppFocusHandler.h"
#include "game/waves/W_Wave.h"
#include "game/waves/W_WaveController.h"
#include "packages/services/quillfortPlusSystem.h"
#include "packages/sound/SoundCue.h"
#include "packages/sound/SoundCueTrigger.h"

namespace vmag {
namespace {

constexpr float kCongratsSeconds = 5;

// Sums of amounts that an edited save may have put at the ends of the range.
int SaturatingAdd(int a, int b) {
    // Added in 64 bits, because a signed int overflow is undefined and would happen before the
    // clamp could act. The largest int plus 1 stays the largest int.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The stages whose first win asks for feedback, each with the preference that remembers having asked.
constexpr std::pair<std::string_view, std::string_view> kFeedbackStages[] = {
    {"Level 3", "feedback1"}, {"Level 5", "feedback2"}, {"Level 7", "feedback3"}};

// Rounds to the nearest second: 89.6 becomes 90 and reads 01:30. Hours are not split off, so 3725
// seconds read 62:05.
std::string MinutesAndSeconds(float time) {
    const int seconds = FloorToInt(time + 0.5f);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

// A boss wave outranks the last blow, even if that was a missile. Outside one, a name without
// "Missile" in exactly this case, an empty one included, counts as a collision.
std::string_view CauseOfDefeat(std::string_view lastBlow) {
    const auto waves = W_WaveController::Instance;
    if (waves && waves->CurrentWave && waves->CurrentWave->IsBossWave) return "the Boss!";
    return lastBlow.find("Missile") != std::string_view::npos ? "a missile!" : "a mid-air collision!";
}

}  // namespace

REGISTER_TYPE(GameOverPanel);
REGISTER_TYPE(CongratsPanel);

void GameOverPanel::Describe(Type<GameOverPanel>& type) {
    using Panel = GameOverPanel;
    type.Field("victoryDelay", &Panel::victoryDelay);
    type.Field("countingDuration", &Panel::countingDuration);
    type.Field("MainPanelImage", &Panel::MainPanelImage).Required();
    type.Field("DefeatWindowSprite", &Panel::DefeatWindowSprite).Required();
    type.Field("DefeatCornerLight", &Panel::DefeatCornerLight).Required();
    type.Field("NextLevelButton", &Panel::NextLevelButton).Required();
    type.Field("PlayersBeatText", &Panel::PlayersBeatText).Required();
    type.Field("onDefeat", &Panel::onDefeat);
    type.Field("PlayerDefeatedByText", &Panel::PlayerDefeatedByText);
    type.Field("PlayerDefeatedByShadowText", &Panel::PlayerDefeatedByShadowText);
    type.Field("DefeatStrings", &Panel::DefeatStrings);
    type.Field("StageNameText", &Panel::StageNameText).Required();
    type.Field("timeText", &Panel::timeText);
    type.Field("timeShadowText", &Panel::timeShadowText);
    type.Field("coinAmountText", &Panel::coinAmountText).Required();
    type.Field("coinAmountShadowText", &Panel::coinAmountShadowText);
    type.Field("gemAmountText", &Panel::gemAmountText).Required();
    type.Field("gemAmountShadowText", &Panel::gemAmountShadowText);
    type.Field("VictoryAudio", &Panel::VictoryAudio);
    type.Field("DefeatAudio", &Panel::DefeatAudio);
    type.Field("timeAudio", &Panel::timeAudio);
    type.Field("timeFinishAudio", &Panel::timeFinishAudio);
    type.Field("totalAudio", &Panel::totalAudio);
    type.Field("scoreAudio", &Panel::scoreAudio);
    type.Field("bonusPointsCap", &Panel::bonusPointsCap);
    type.Field("bonusPointsTime", &Panel::bonusPointsTime);
    type.Field("eventSystem", &Panel::eventSystem);
    type.Field("adRewardsWindow", &Panel::adRewardsWindow).Required();
    type.Field("rewardListPanel", &Panel::rewardListPanel).Required();
    type.Field("rewardItemTemplate", &Panel::rewardItemTemplate).Required();
    type.Field("m_congratsBox", &Panel::m_congratsBox).Required();
    type.State("Victory", &Panel::Victory);
    type.State("score", &Panel::score);
    type.State("totalScore", &Panel::totalScore);
    type.State("countingTime", &Panel::countingTime);
    type.Operation("Initialize", &Panel::Initialize);
    type.Operation("OnAdRewardFinished", &Panel::OnAdRewardFinished);
    type.Operation("SetDefeatedByText", &Panel::SetDefeatedByText);
    type.Operation("PlayOpenAudio", &Panel::PlayOpenAudio);
    type.Operation("StartCountingTime", &Panel::StartCountingTime);
    type.Operation("StartCountingScore", &Panel::StartCountingScore);
    type.Operation("StartCountingTotal", &Panel::StartCountingTotal);
    type.Operation("EnableUIInput", &Panel::EnableUIInput);
    type.Operation("OnPlayAgainBtnClicked", &Panel::OnPlayAgainBtnClicked);
    type.Operation("OnBackMenuBtnClicked", &Panel::OnBackMenuBtnClicked);
    type.Operation("OnNextStageBtnClicked", &Panel::OnNextStageBtnClicked);
    type.Operation("OnAdRewardConfirmBtnClicked", &Panel::OnAdRewardConfirmBtnClicked);
    type.Operation("OnBackToArmoryBtnClicked", &Panel::OnBackToArmoryBtnClicked);
    type.Rule(&Panel::Check);
}

void GameOverPanel::Check(Problems& problems) const {
    // Initialize is meant to follow right after the object is activated, so the panel has to wait
    // inactive until the run ends.
    if (Owner().IsActiveSelf()) problems.push_back("must start inactive");
    // OnAdRewardFinished uses this component on each spawned row without a test of its own.
    if (rewardItemTemplate && !rewardItemTemplate->Get<StageRewardItem>()) {
        problems.push_back("rewardItemTemplate needs a StageRewardItem");
    }
}

void GameOverPanel::Initialize(bool isLevelComplete, int finalScore, bool /*applyCurrency*/) {
    Victory = isLevelComplete;
    score = finalScore;
    AppFocusHandler::AddToOpen(this, true, true);
    if (!Victory) ShowDefeat();

    // Without a selected stage the title keeps its authored text and no milestone is marked.
    if (const auto stage = LevelLoader::SelectedStage()) {
        if (Victory) MarkMilestones(stage->Name);
        const std::string difficulty = LevelDifficulty::GetDifficultyName(LevelLoader::Instance->LevelDifficultyID);
        StageNameText->text = fmt::format("{} - {}", stage->Name, difficulty);
    }
    // The pay that a defeat shows is the player's from then on, as a win's is from the win, so that a game closed or
    // killed on this screen keeps it. The revive offer before this screen is paid from the wallet as it was.
    if (!Victory && CurrencyProvider::Instance) CurrencyProvider::Instance->BankFromNowOn();
    ShowTotals();
    if (const auto waves = W_WaveController::Instance) {
        PlayerProfile::Instance()->UpdatePlaytimeStats(waves->CurrentTimeFirstWave());
    }
}

// Runs for wins only. Stage names are compared whole, so "Level 1" does not pass for "Level 10",
// and a renamed stage loses its milestone unless the name is changed here too.
void GameOverPanel::MarkMilestones(const std::string& stageName) {
    const auto hub = quillfortPlusSystem::Instance();
    if (stageName == "Level 2") {
        if (hub) hub->ForceRegistration();
        Preferences::SetInt("forceRegistration", 0);
    }
    for (const auto& [stage, key] : kFeedbackStages) {
        // The preference reads 0 until the first win of the stage and is set to 1 below, so later
        // wins skip the request.
        if (stageName != stage || Preferences::GetInt(key) != 0) continue;
        if (hub) hub->ShowFeedbackVXIfNotSent();
        Preferences::SetInt(key, 1);
    }
    if (stageName == "Level 10") m_congratsBox->SetActive(true);
}

// Changes the authored victory look in place. Nothing here changes it back, so a panel that has
// shown a defeat cannot go on to show a win.
void GameOverPanel::ShowDefeat() {
    MainPanelImage->sprite = DefeatWindowSprite;
    DefeatCornerLight->Owner().SetActive(true);
    NextLevelButton->Owner().SetActive(false);
    PlayersBeatText->Owner().SetActive(false);
    onDefeat.Raise();
}

std::string GameOverPanel::DefeatedByLine(std::string_view baseString) const {
    // An empty list falls back to a fixed word, as there is nothing to pick from: a missile
    // outside a boss wave then gives "Defeated by a missile!". With several strings, each call may
    // pick another opening.
    const std::string opening = DefeatStrings.empty() ? "Defeated" : Random::Pick(DefeatStrings);
    return fmt::format("{} by {}", opening, CauseOfDefeat(baseString));
}

void GameOverPanel::SetDefeatedByText(const std::string& baseString) {
    SetShadowedText(PlayerDefeatedByText, PlayerDefeatedByShadowText, DefeatedByLine(baseString));
}

// While the count runs, bonusPointsTimer is left alone, so the label rolls towards a fixed figure.
// Otherwise each frame measures the time since the level began anew.
void GameOverPanel::OnFrame() {
    if (countingTime) return CountTime();
    bonusPointsTimer = static_cast<float>(Clock::PreciseTime() - m_levelStart);
}

void GameOverPanel::CountTime() {
    cTimeTimer += Clock::RealDelta();
    // With a countingDuration of 2 and a measured 90 seconds, half a second of real time gives a
    // progress of 0.25, which is 22.5 seconds and reads 00:23.
    const float progress = Clamp01(Ratio(cTimeTimer, countingDuration, 1));
    SetShadowedText(timeText, timeShadowText, MinutesAndSeconds(progress * bonusPointsTimer));
    // Tested after the label is set, so the last frame of the count shows the full time.
    if (progress < 1) return;

    countingTime = false;
    if (timeAudio) timeAudio->Stop();
    if (timeFinishAudio) timeFinishAudio->Play();
}

void GameOverPanel::PlayOpenAudio() {
    PlaySound(Victory ? VictoryAudio : DefeatAudio, Position());
}

void GameOverPanel::StartCountingTime() {
    if (timeAudio) timeAudio->Play();
    cTimeTimer = 0;
    countingTime = true;
}

void GameOverPanel::StartCountingScore() {
    if (scoreAudio) scoreAudio->Play();
}

void GameOverPanel::StartCountingTotal() {
    // Starts from the score again, so a repeated call does not add the bonus twice.
    totalScore = score;
    // A bonusPointsTime of 0 never passes this test, as the timer is not negative, and that also
    // keeps the division below from dividing by zero.
    if (Victory && bonusPointsTimer < bonusPointsTime) {
        // The bonus falls evenly from the cap to nothing as the time is used up. With a cap of
        // 1000 and a limit of 120 seconds, a win at 90 leaves 30 of 120, a quarter, and adds 250.
        // Fractions are dropped.
        totalScore += TruncateToInt((bonusPointsTime - bonusPointsTimer) / bonusPointsTime * bonusPointsCap);
    }
    if (totalAudio) totalAudio->Play();
}

void GameOverPanel::EnableUIInput() {
    if (eventSystem) eventSystem->SetEnabled(true);
}

// Lists the reward and opens its window, but banks nothing yet. Another call before the
// confirmation replaces the rows and the waiting amounts instead of adding to them.
void GameOverPanel::OnAdRewardFinished(int coinAmount, int gemAmount) {
    for (const auto& oldRow : rewardListPanel->Children()) Destroy(oldRow);
    // The place in this array is the reward type that the row gets: 0 for coins, 1 for gems. An
    // amount of 0 gets no row.
    const int amountByRewardType[] = {coinAmount, gemAmount};
    for (const int rewardType : {0, 1}) {
        const int amount = amountByRewardType[rewardType];
        if (amount == 0) continue;
        Spawn(*rewardItemTemplate, rewardListPanel).Get<StageRewardItem>()->Initialize(rewardType, amount, false, true);
    }
    adCoins = coinAmount;
    adGems = gemAmount;
    adRewardsWindow->SetActive(true);
}

void GameOverPanel::OnAdRewardConfirmBtnClicked() {
    // The claimed sums come first, because the exchanges below set the waiting amounts to 0.
    // Thanks to that reset, a second tap on the button claims 0 more.
    m_claimedCoins = SaturatingAdd(m_claimedCoins, adCoins);
    m_claimedGems = SaturatingAdd(m_claimedGems, adGems);
    CurrencyProvider::Instance->AddCoins(std::exchange(adCoins, 0));
    CurrencyProvider::Instance->AddGems(std::exchange(adGems, 0));
    adRewardsWindow->SetActive(false);
    ShowTotals();
}

// The run's purse, and the bonus once it is banked, so that the panel shows what the wallet gained.
void GameOverPanel::ShowTotals() {
    const auto purse = CurrencyProvider::Instance;
    // Without a provider the labels keep the text they had.
    if (!purse) return;
    const int coins = SaturatingAdd(purse->GetCoinAmount(), m_claimedCoins);
    const int gems = SaturatingAdd(purse->GetGemAmount(), m_claimedGems);
    SetShadowedText(coinAmountText, coinAmountShadowText, std::to_string(coins));
    SetShadowedText(gemAmountText, gemAmountShadowText, std::to_string(gems));
}

void GameOverPanel::OnPlayAgainBtnClicked() {
    BankAndLoad("SpaceShooterScene");
}

void GameOverPanel::OnBackMenuBtnClicked() {
    BankAndLoad("MainMenu");
}

void GameOverPanel::OnNextStageBtnClicked() {
    // The main menu is loaded here as it is for the back button. This flag is what tells the two
    // apart, so it is set before the load.
    if (LevelLoader::Instance) LevelLoader::Instance->isLoadingNextLevel = true;
    BankAndLoad("MainMenu");
}

// Banks what the wallet has not had yet, which is nothing of a run that was banked as its end showed. A second finger
// on a second button before the scene changes banks nothing either.
void GameOverPanel::BankAndLoad(const std::string& scene) {
    // Without a provider there is nothing to bank, but the scene still loads, so the player is not
    // stuck on the panel.
    if (const auto purse = CurrencyProvider::Instance) {
        purse->AddCoins();
        purse->AddGems();
    }
    Scenes::Load(scene);
}

// Deactivates its own object five seconds after OnStart, so the box needs no button to close it.
void CongratsPanel::OnStart() {
    CallLater(kCongratsSeconds, [this] { Owner().SetActive(false); });
}

}  // namespace vmag
