#pragma once

#include "engine/scene/Component.h"
#include "game/upgrades/IntraDeck.h"

namespace vmag {

class IntraLevelUpgradeCadence;
class IntraLevelUpgradeInGameBolt;
class IntraLevelUpgradeNotification;
class IntraLevelUpgradeScreen;
class Label;
class MoveToPoint;
class TimeManager;
class W_WaveController;
struct IntraLevelStat;

// Leads from the end of a wave to the next: a bolt drops and flies into the bar, and a full bar opens the card screen.
// The next wave is held meanwhile.
class IntraLevelUpgradeHandler : public Component {
public:
    static inline Ref<IntraLevelUpgradeHandler> Instance;

    std::vector<Ref<IntraDeckStorage>> upgradeDecks;
    // Both are found in the scene when not given.
    Ref<W_WaveController> waveController;
    Ref<TimeManager> timeManager;
    // The stage's cadence takes the place of this one.
    Ref<IntraLevelUpgradeCadence> upgradeCadence;
    Ref<IntraLevelUpgradeScreen> upgradeScreen;
    Ref<IntraLevelUpgradeNotification> upgradeNotification;
    Ref<Label> upgradeCounterText;
    Ref<IntraLevelUpgradeInGameBolt> inGameBolt;
    Ref<MoveToPoint> boltEffectToUI;
    Ref<Object> levelupPopupObject;
    // In game time: from the pop-up to the card screen, and from the pick to the next wave.
    float levelUpNotificationDuration = 1;
    float upgradePopupDuration = 0.5f;

    IntraDeck unifiedUpgradeDeck;
    int totalBolts = 0;
    // Those towards the next card screen.
    int currentBolts = 0;
    // The initial screen is not among them.
    int totalUpgradesOffered = 0;
    bool DidHaveInitialUpgrade = false;

    bool HasUpgradesLeft() const;
    // Whether the end of a wave brings a bolt.
    bool DropsBolts() const;
    bool CurrentlyUpgrading() const { return m_currentlyUpgrading; }
    int TotalUpgradeOffered() const { return totalUpgradesOffered + (DidHaveInitialUpgrade ? 1 : 0); }
    const std::vector<IntraLevelStat*>& CurrentUpgrades() const { return currentUpgrades; }

    void SpawnBolt();
    void SpawnBoltEffectToUI();
    // Waits for a dead machine to be revived, for the pause panel to close and for a chomp to end.
    void ShowUpgradeScreen();
    void UpgradeStat(std::string_view statName);

    static void Describe(Type<IntraLevelUpgradeHandler>& type);

private:
    void OnWake() override { Instance = this; }
    void OnStart() override;
    void OnDisable() override;

    IntraDeck UnifyUpgradeDeck() const;
    void ArmBar(int currentWave);
    void OnWaveChanged();
    void AddBolt();
    void OnBoltAnimationComplete();
    Routine ShowLevelUpPopup();
    Routine OfferCards();
    void CountScreen();
    void OpenScreen();
    void CloseScreen();
    void HideUpgradeScreen();
    void SetWaveControllerCanNextWave();
    void Check(Problems& problems) const;

    std::vector<IntraLevelStat*> currentUpgrades;
    RoutineHandle m_popup;
    RoutineHandle m_offer;
    bool m_wasInitialUpgrade = false;
    bool m_currentlyUpgrading = false;
};

}  // namespace vmag
