#include "game/levels/LevelLoader.h"
#include "game/levels/LevelStage.h"
#include "game/upgrades/IntraLevelUpgradeCadence.h"
#include "game/upgrades/IntraLevelUpgradeHandler.h"
#include "game/waves/W_WaveController.h"
#include "support/PlayedLevelTest.h"

namespace vmag {
namespace {

// Each shipped stage played to its win by a machine that cannot die, with a strong gun to keep it short.
class ShippedCadences : public PlayedLevelTest, public testing::WithParamInterface<int> {
protected:
    // The wave that is current as each card screen opens. Kept here, as the game runs on after a failure.
    std::vector<int> opened;
    bool wasOpen = false;
};

TEST_P(ShippedCadences, CardScreensOpenAtTheWavesThatTheStagePlans) {
    Play(R"(set pref:BlueCore_Level 24
            set pref:BlueCore_Evolution 2
            set pref:P_SpawnWeaponID 1)");
    driver.EveryFrame("screens", [this] {
        const Ref<IntraLevelUpgradeHandler> handler = IntraLevelUpgradeHandler::Instance;
        const bool open = handler && handler->CurrentlyUpgrading();
        if (open && !wasOpen) opened.push_back(W_WaveController::Instance->CurrentWaveID);
        wasOpen = open;
    });
    StartAsVeteran(GetParam());
    Play(R"(set PlayerStats.isDebugInvincible true
            pilot on
            until GameManager.isVictory == true 600)");

    const IntraLevelUpgradeCadence& cadence = *LevelLoader::SelectedStage()->UpgradeCadence;
    // The opening screen comes before the first wave.
    std::vector<int> planned = cadence.upgradeWavePoints;
    if (cadence.offerInitialUpgrade) planned.insert(planned.begin(), -1);
    EXPECT_EQ(opened, planned) << LevelLoader::SelectedStage()->Name;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, ShippedCadences, testing::Range(0, 10));

}  // namespace
}  // namespace vmag
