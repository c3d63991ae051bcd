/*
 * Runs as a chain of events. OnWaveEnd drops a bolt and clears CanSpawnNextWave,
 * SpawnBoltEffectToUI sends the bolt to the bar, AddBolt counts its arrival, and the end of the
 * bar's animation either releases the wave or starts the level-up pop-up. From there OfferCards
 * keeps the screen going until OnCardAdded stops it. Whichever way the chain ends,
 * CanSpawnNextWave must be set again or the next wave stays held: a bar not yet full, an empty
 * offer and a pick each see to that.
 */
#include "game/upgrades/IntraLevelUpgradeHandler.h"

#include "engine/ui/Label.h"
#include "game/effects/SmallMotions.h"
#include "game/hud/PausePanel.h"
#include "game/levels/LevelLoader.h"
#include "game/music/MixManager.h"
#include "game/player/PlayerStats.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/run/TimeManager.h"
#include "game/upgrades/IntraLevelStatHolder.h"
#include "game/upgrades/IntraLevelUpgradeCadence.h"
#include "game/upgrades/IntraLevelUpgradeInGameBolt.h"
#include "game/upgrades/IntraLevelUpgradeNotification.h"
#include "game/upgrades/IntraLevelUpgradeScreen.h"
#include "game/waves/W_WaveController.h"

namespace vmag {
namespace {

constexpr float kInitialScreenDelay = 0.4f;
constexpr float kTimeRamp = 0.2f;
// The least time scale given back when an offer steps aside for a death: 0.05 is raised to 0.2,
// while 0.7 stays as it is.
constexpr float kSlowestFall = 0.2f;

bool LevelIsWon() {
    return GameManager::Instance && GameManager::Instance->isVictory;
}

// True from a death to the end of its revive, and for good after a win.
bool RunIsHalted() {
    const Ref<GameManager> game = GameManager::Instance;
    return game && (game->isGameOver || (game->playerHealth && game->playerHealth->currentHealth <= 0));
}

// The card screen takes over the time scale, which these own meanwhile.
bool CardsMustWait() {
    const bool paused = PausePanel::Instance && PausePanel::Instance->IsOpen;
    const bool chomping = PlayerStats::Instance && PlayerStats::Instance->IsChomping();
    return RunIsHalted() || paused || chomping;
}

}  // namespace

REGISTER_TYPE(IntraLevelUpgradeHandler);

void IntraLevelUpgradeHandler::Describe(Type<IntraLevelUpgradeHandler>& type) {
    type.Field("upgradeDecks", &IntraLevelUpgradeHandler::upgradeDecks);
    type.Field("waveController", &IntraLevelUpgradeHandler::waveController);
    type.Field("timeManager", &IntraLevelUpgradeHandler::timeManager);
    type.Field("upgradeCadence", &IntraLevelUpgradeHandler::upgradeCadence);
    type.Field("upgradeScreen", &IntraLevelUpgradeHandler::upgradeScreen).Required();
    type.Field("upgradeNotification", &IntraLevelUpgradeHandler::upgradeNotification).Required();
    type.Field("upgradeCounterText", &IntraLevelUpgradeHandler::upgradeCounterText);
    type.Field("inGameBolt", &IntraLevelUpgradeHandler::inGameBolt).Required();
    type.Field("boltEffectToUI", &IntraLevelUpgradeHandler::boltEffectToUI).Required();
    type.Field("levelupPopupObject", &IntraLevelUpgradeHandler::levelupPopupObject).Required();
    type.Field("levelUpNotificationDuration", &IntraLevelUpgradeHandler::levelUpNotificationDuration);
    type.Field("upgradePopupDuration", &IntraLevelUpgradeHandler::upgradePopupDuration);
    type.State("totalBolts", &IntraLevelUpgradeHandler::totalBolts);
    type.State("currentBolts", &IntraLevelUpgradeHandler::currentBolts);
    type.State("totalUpgradesOffered", &IntraLevelUpgradeHandler::totalUpgradesOffered);
    type.State("DidHaveInitialUpgrade", &IntraLevelUpgradeHandler::DidHaveInitialUpgrade);
    type.State("m_currentlyUpgrading", &IntraLevelUpgradeHandler::m_currentlyUpgrading);
    type.Property("HasUpgradesLeft", &IntraLevelUpgradeHandler::HasUpgradesLeft);
    type.Property("CurrentlyUpgrading", &IntraLevelUpgradeHandler::CurrentlyUpgrading);
    type.Property("TotalUpgradeOffered", &IntraLevelUpgradeHandler::TotalUpgradeOffered);
    type.Operation("SpawnBolt", &IntraLevelUpgradeHandler::SpawnBolt);
    type.Operation("ShowUpgradeScreen", &IntraLevelUpgradeHandler::ShowUpgradeScreen);
    type.Operation("UpgradeStat", &IntraLevelUpgradeHandler::UpgradeStat);
    type.Rule(&IntraLevelUpgradeHandler::Check);
}

// Reports cards whose stat effect names a stat that the holder beside this component lacks;
// combined names pass, since GetStat knows them. Without such a holder there is nothing to compare
// with and no card is reported. The deck is put together afresh because unifiedUpgradeDeck is
// filled only at start.
void IntraLevelUpgradeHandler::Check(Problems& problems) const {
    const Ref<IntraLevelStatHolder> stats = Get<IntraLevelStatHolder>();
    for (const Ref<IntraCard>& card : UnifyUpgradeDeck().cards) {
        for (const Ref<IntraCardEffect>& any : card->cardEffects) {
            const auto effect = any.As<IntraCardEffectStat>();
            if (stats && effect && !stats->GetStat(effect->statName)) {
                problems.push_back(
                    fmt::format("the card {} raises an unknown stat, {}", card->Name(), effect->statName));
            }
        }
    }
}

void IntraLevelUpgradeHandler::OnStart() {
    if (!waveController) waveController = Find<W_WaveController>();
    if (!timeManager) timeManager = TimeManager::Instance;
    if (waveController) W_WaveController::OnWaveEnd.Subscribe(this, &IntraLevelUpgradeHandler::OnWaveChanged);
    IntraLevelUpgradeScreen::OnCardAdded.Subscribe(this, &IntraLevelUpgradeHandler::HideUpgradeScreen);
    boltEffectToUI->OnPointReached.Subscribe(this, &IntraLevelUpgradeHandler::AddBolt);
    IntraLevelUpgradeNotification::OnBoltCompletedAnimation.Subscribe(
        this, &IntraLevelUpgradeHandler::OnBoltAnimationComplete);

    const Ref<LevelStage> stage = LevelLoader::SelectedStage();
    // Has to come before the first HasUpgradesLeft below, which already reads the cadence.
    if (stage && stage->UpgradeCadence) upgradeCadence = stage->UpgradeCadence;
    unifiedUpgradeDeck = UnifyUpgradeDeck();

    if (HasUpgradesLeft() && upgradeCadence->offerInitialUpgrade) {
        // The flag tells CountScreen, once the delayed screen comes, that this one uses up no wave
        // point.
        DidHaveInitialUpgrade = m_wasInitialUpgrade = true;
        CallLater(kInitialScreenDelay, &IntraLevelUpgradeHandler::ShowUpgradeScreen);
    } else {
        // With no opening screen the bar aims at the first wave point straight away. Otherwise
        // CountScreen arms it when the opening offer begins.
        ArmBar(0);
        upgradeNotification->HideNotification(false);
    }
}

void IntraLevelUpgradeHandler::OnDisable() {
    W_WaveController::OnWaveEnd.Unsubscribe(this);
    IntraLevelUpgradeScreen::OnCardAdded.Unsubscribe(this);
    // The effect may already be gone by now, and its event with it.
    if (boltEffectToUI) boltEffectToUI->OnPointReached.Unsubscribe(this);
    IntraLevelUpgradeNotification::OnBoltCompletedAnimation.Unsubscribe(this);
}

// Empty slots and null cards are dropped here, so users of the result may read each card without a
// check.
IntraDeck IntraLevelUpgradeHandler::UnifyUpgradeDeck() const {
    IntraDeck unified;
    for (const Ref<IntraDeckStorage>& storage : upgradeDecks) {
        if (!storage) continue;
        for (const Ref<IntraCard>& card : storage->storedDeck.cards) {
            if (card) unified.AddCard(card);
        }
    }
    return unified;
}

bool IntraLevelUpgradeHandler::HasUpgradesLeft() const {
    // Each wave point pays for one screen: with points 2, 5 and 9, upgrades are left while the
    // count is 0, 1 or 2. Without a cadence there are none.
    return upgradeCadence && totalUpgradesOffered < Count(upgradeCadence->upgradeWavePoints);
}

bool IntraLevelUpgradeHandler::DropsBolts() const {
    return HasUpgradesLeft() && !LevelIsWon() && waveController && !waveController->inEndGameRoutine;
}

void IntraLevelUpgradeHandler::ArmBar(int currentWave) {
    if (!HasUpgradesLeft()) return;
    // The number of screens counted so far is also the index of the next wave point. The check
    // above keeps it inside the list.
    const int nextWave = upgradeCadence->upgradeWavePoints[totalUpgradesOffered];
    upgradeNotification->InitializeNextUpgrade(nextWave, currentWave, totalUpgradesOffered);
}

void IntraLevelUpgradeHandler::OnWaveChanged() {
    // While the wave ID is 0 no bolt drops, and CanSpawnNextWave keeps its value.
    if (waveController->CurrentWaveID != 0) SpawnBolt();
}

void IntraLevelUpgradeHandler::SpawnBolt() {
    // The wave is held only if a bolt really drops, because it is the bolt's arrival that leads to
    // its release.
    waveController->CanSpawnNextWave = !DropsBolts();
    if (!DropsBolts()) return;
    inGameBolt->SetSpawnPosition(GameManager::Instance->LastEnemyDeathPosition);
    inGameBolt->Owner().SetActive(true);
}

void IntraLevelUpgradeHandler::SpawnBoltEffectToUI() {
    // Switching it off first restarts its sound and its trail.
    boltEffectToUI->Owner().SetActive(false);
    // currentBolts does not yet include this bolt, as AddBolt raises it on arrival. It therefore
    // serves as the bolt's index in the bar: 0 for the first, 1 for the second.
    boltEffectToUI->Activate(inGameBolt->Position(), upgradeNotification->BoltWorldPosition(currentBolts));
}

// Runs when the flying effect reaches the bar. The wave is not released here but in
// OnBoltAnimationComplete, after the bar has finished its own animation.
void IntraLevelUpgradeHandler::AddBolt() {
    boltEffectToUI->Owner().SetActive(false);
    upgradeNotification->UpdateUpgradeStatus();
    ++totalBolts;
    ++currentBolts;
    if (upgradeCounterText) upgradeCounterText->text = std::to_string(totalBolts);
}

void IntraLevelUpgradeHandler::OnBoltAnimationComplete() {
    if (HasUpgradesLeft() && upgradeNotification->FullBolts()) {
        // The wave stays held from here through the pop-up and the offer, up to the pick.
        Restart(m_popup, ShowLevelUpPopup());
    } else {
        SetWaveControllerCanNextWave();
    }
}

// Waits first, so that the pop-up does not appear over a dead machine. ShowUpgradeScreen takes it
// down again.
Routine IntraLevelUpgradeHandler::ShowLevelUpPopup() {
    while (RunIsHalted()) co_await NextFrame();
    levelupPopupObject->SetActive(true);
    co_await Seconds(levelUpNotificationDuration);
    ShowUpgradeScreen();
}

void IntraLevelUpgradeHandler::ShowUpgradeScreen() {
    levelupPopupObject->SetActive(false);
    // A request while the screen is open is dropped. One that comes while an offer is still in its
    // first wait starts that wait over, and nothing is counted twice because counting comes after
    // it.
    if (HasUpgradesLeft() && !m_currentlyUpgrading) Restart(m_offer, OfferCards());
}

Routine IntraLevelUpgradeHandler::OfferCards() {
    while (CardsMustWait()) co_await NextFrame();
    // Counting and shuffling stand before the loop, so a screen that reopens after a revive uses
    // up no further wave point and does not draw the cards again.
    CountScreen();
    if (!upgradeScreen->ShuffleOfferedCards()) {
        // With nothing to offer there will be no pick to release the wave, so it is released here.
        // The wave point is used up all the same.
        SetWaveControllerCanNextWave();
        co_return;
    }

    // A shot can still kill while time runs down: the offer then steps aside until the revive. A pick ends the loop.
    for (;;) {
        OpenScreen();
        while (!RunIsHalted()) co_await NextFrame();
        CloseScreen();
        // Ends the ramp to a standstill, which would freeze the machine in its fall or its outro.
        timeManager->SetWantedTimeScale(LevelIsWon() ? 1 : std::max(Clock::Scale(), kSlowestFall), kTimeRamp);
        while (CardsMustWait()) co_await NextFrame();
    }
}

void IntraLevelUpgradeHandler::CountScreen() {
    // Reads the flag and clears it in one step, so only the opening screen goes uncounted. With
    // two wave points and an opening screen, three screens are offered in all.
    if (!std::exchange(m_wasInitialUpgrade, false)) ++totalUpgradesOffered;
    currentBolts = 0;
    // Comes after the count, so that the bar aims at the following wave point. After the last one
    // ArmBar does nothing.
    ArmBar(waveController ? waveController->CurrentWaveID : 0);
}

void IntraLevelUpgradeHandler::OpenScreen() {
    timeManager->SetWantedTimeScale(0, kTimeRamp);
    if (const auto mix = MixManager::Instance()) mix->SetMix_LevelUp();
    upgradeScreen->OpenUpgradeScreen();
    m_currentlyUpgrading = true;
}

// Leaves the time scale alone, since the callers need different ones: full speed after a pick, or
// a slowed fall after a death.
void IntraLevelUpgradeHandler::CloseScreen() {
    upgradeScreen->CloseUpgradeScreen();
    m_currentlyUpgrading = false;
}

void IntraLevelUpgradeHandler::HideUpgradeScreen() {
    // Stops the loop in OfferCards, which would otherwise go on watching for a death and open the
    // screen again after the revive, though a card has been picked.
    m_offer.Stop();
    timeManager->SetWantedTimeScale(1, kTimeRamp);
    if (const auto mix = MixManager::Instance()) mix->SetMix_GamePlay();
    CloseScreen();
    upgradeNotification->HideNotification(true);
    CallLater(upgradePopupDuration, &IntraLevelUpgradeHandler::SetWaveControllerCanNextWave);
}

void IntraLevelUpgradeHandler::SetWaveControllerCanNextWave() {
    if (waveController) waveController->CanSpawnNextWave = true;
}

void IntraLevelUpgradeHandler::UpgradeStat(std::string_view statName) {
    // Unknown names are recorded too, as null, so readers of CurrentUpgrades must allow for that.
    // A combined name levels its whole group but records only the last stat. The pointers lead
    // into the holder's list.
    currentUpgrades.push_back(IntraLevelStatHolder::Instance->LevelStat(statName));
}

}  // namespace vmag
