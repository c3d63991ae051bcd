/*
 * Plays a stage of the real game by script, with two bosses in a row. The first death must not end
 * the game, the second boss must still do damage, and its death must bring the victory.
 */
#include "game/waves/W_Wave.h"
#include "game/waves/W_WaveController.h"
#include "support/PlayedLevelTest.h"

namespace vmag {
namespace {

using BossStage = PlayedLevelTest;

TEST_F(BossStage, TheSecondBossOfTheLastStageStillHurtsAndOnlyItsDeathWins) {
    Play(R"(set pref:tutorialCompleted 1
            set pref:TutorialChargePickupComplete 1
            set pref:TutorialChompComplete 1
            play 9 0
            pilot cards)");
    // Play has to load the stage first, as this edits its live list of waves and leaves the
    // bosses.
    std::erase_if(W_WaveController::Instance->WavesToSpawn, [](const Ref<W_Wave>& wave) { return !wave->IsBossWave; });
    Play(R"(until EnemyBoss.currentState == "Patrol"
            call EnemyBoss.TakeDamage 99999999 true
            wait 3
            until EnemyBoss.currentState == "Patrol"
            expect W_WaveController.isFinalWave == true
            expect GameManager.isGameOver == false
            set GameManager.playerHealth.currentHealth 100
            until GameManager.playerHealth.currentHealth < 100
            call EnemyBoss.TakeDamage 99999999 true
            until GameManager.isVictory == true)");
}

}  // namespace
}  // namespace vmag
