/*
 * Plays whole levels through a text script and checks the machine's chomp, pause, death, revive
 * and win from the outside. The chomp tests press first, fill the charge while the finger is down,
 * and then let the release or a call decide what becomes of it. Between script pieces the C++
 * expectations read the live singletons, so their place between two Play calls fixes the moment
 * they judge.
 */
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hud/GameOverPanel.h"
#include "game/hud/RevivePanel.h"
#include "game/player/PlayerDisabler.h"
#include "game/player/PlayerStats.h"
#include "game/weapons/VMagIntraWeaponHolder.h"
#include "game/weapons/VMagWeaponHolder.h"
#include "support/PlayedLevelTest.h"

namespace vmag {
namespace {

class MachineInLevel : public PlayedLevelTest {
public:
    // Adds two flags, so 0 means both holders are silent, 2 means both fire, and 1 would betray
    // that just one of them was switched.
    static int GunsFiring() { return Find<VMagIntraWeaponHolder>()->isFiring + Find<VMagWeaponHolder>()->isFiring; }
    static std::string CoreLook() { return PlayerStats::Instance->coreSprite->sprite->name; }
    // Fills the charge last, after more than four enemies are in reach and 1.5 seconds have
    // passed, so a release right afterwards finds both targets and a full charge.
    void ChargeUpBeforeEnemies() {
        Play(R"(until PlayerStats.enemiesWithinChompRange > 4
                wait 1.5
                call PlayerStats.MaxOutChompCharge)");
    }
};

TEST_F(MachineInLevel, AReleaseChompsOnceWithoutFireOrPause) {
    Play("sign-in player@example.com");
    StartAsVeteran();
    Play("press 0.95 0.3");
    ChargeUpBeforeEnemies();
    const Vec3 home = PlayerStats::Instance->Position();
    Play("release\nwait 0.4\nback");
    EXPECT_EQ(GunsFiring(), 0);
    Play(R"(expect PausePanel.IsOpen == false
            until PlayerStats.IsChomping == false 3
            expect GameManager.totalKills >= 3
            expect PlayerStats.totalChompsInLevel == 1
            until events contains "player_chomped" 5)");
    EXPECT_LT(Distance(PlayerStats::Instance->Position(), home), 0.01f);
    Play("wait 0.1");
    EXPECT_EQ(GunsFiring(), 2);
}

TEST_F(MachineInLevel, PausingSpendsNoChompAndTheButtonSitsOnTheChosenSide) {
    Play("set pref:ChompButtonSide 1");
    StartAsVeteran();
    Play("press 0.95 0.3");
    ChargeUpBeforeEnemies();
    // The release comes while the pause panel is open and must not spend the charge; the later tap
    // on the button then still finds a chomp to start.
    Play(R"(back
            wait 1
            release
            expect PausePanel.IsOpen == true
            tap PausePanel.closeButton
            wait 1
            expect PlayerStats.totalChompsInLevel == 0
            tap 0.88 0.07
            expect PlayerStats.IsChomping == true)");
}

TEST_F(MachineInLevel, TheFirstDeathOffersTheReviveAndTheSecondEndsTheRun) {
    StartAsVeteran();
    // Remembered before the damage, because the revive has to restore whichever sprite was shown
    // then.
    const std::string liveCore = CoreLook();
    Play("call PlayerStats.DoDamage 1000 true true\nexpect time-scale < 0.5");
    // Asking for active weapons during the death must leave both holders silent.
    PlayerDisabler::Instance->SetPlayerWeaponsActive(true, false);
    EXPECT_EQ(GunsFiring(), 0);
    EXPECT_EQ(CoreLook(), "player/core_dead_green");

    Play("wait 3");
    EXPECT_GT(PlayerStats::Instance->Position().z, 1);
    ASSERT_TRUE(Find<RevivePanel>());
    Find<RevivePanel>()->Owner().SetActive(false);
    Play(R"(call PlayerDeathSequence.RevivePlayer
            until GameManager.isGameOver == false 3
            expect PlayerStats.IsInvincible == true
            until time-scale == 1 2)");
    EXPECT_EQ(GunsFiring(), 2);
    EXPECT_EQ(CoreLook(), liveCore);
    EXPECT_EQ(PlayerStats::Instance->Position().z, 0);

    Play("call PlayerStats.DoDamage 1000 true true\nwait 3");
    EXPECT_FALSE(Find<RevivePanel>());
    EXPECT_TRUE(Find<GameOverPanel>());
}

TEST_F(MachineInLevel, AWinInMidChompFliesOutAndThenShowsThePanel) {
    StartAsVeteran();
    Play("press 0.95 0.3");
    ChargeUpBeforeEnemies();
    const float x = PlayerStats::Instance->Position().x;
    Play(R"(release
            call GameManager.EndGame true
            wait 3.15
            expect PlayerStats.IsChomping == false)");
    EXPECT_EQ(GunsFiring(), 0);
    // The flight out ends at height 15 with a quarter of the starting x: a start at x = 2 ends at
    // 0.5.
    EXPECT_LT(Distance(PlayerStats::Instance->Position(), {x / 4, 15, 0}), 0.01f);
    EXPECT_FALSE(Find<GameOverPanel>());
    Play("wait 0.2");
    EXPECT_TRUE(Find<GameOverPanel>());
}

}  // namespace
}  // namespace vmag
