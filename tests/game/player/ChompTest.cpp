/*
 * Checks when the player's chomp starts, whom it bites, what damage it does and what it costs in
 * charge. Each test builds a machine with the settings that matter to it, places enemies, and then
 * either taps, which goes through ChompInputController, or calls StartChomp on the stats directly.
 * Damage is read with Lost and charge from the stats; both carry over from one chomp to the next
 * within a test.
 */
#include <set>

#include "MachineTest.h"
#include "game/player/ChompInputController.h"
#include "game/run/GameManager.h"

namespace vmag {
namespace {

class Chomp : public MachineTest {
public:
    // Fills the charge, chomps by a tap and runs until the sequence is over. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void ChompToTheEnd() {
        stats->MaxOutChompCharge();
        Tap(HomePixel());
        ASSERT_TRUE(stats->IsChomping());
        ASSERT_TRUE(RunUntil([&] { return !stats->IsChomping(); }));
    }
};
using Hits = MachineTest;

TEST_F(Chomp, OneReleaseBitesThreeTimesAndFliesHome) {
    BuildMachine("isAutoChomp: true", "onlyChompAtMaxCharge: true, chainMaxDuration: 1");
    const auto& target = AddEnemy({0, 2});
    const auto& neighbour = AddEnemy({0, 2.25f});
    const auto& outside = AddEnemy({0, 2.5f});
    std::vector<float> bites;
    stats->onStrike.Subscribe(&listener, [&] { bites.push_back(Clock::Time()); });
    // Keeps the first enemy the closest, wherever the head lands.
    stats->chompOffset = {0, 0.5f, 0};
    stats->regularChompLerpSpeed = 1;

    // A charge of 2.9 is just short of full, so with onlyChompAtMaxCharge the release must do
    // nothing.
    stats->UpdateChompCharge(2.9f);
    Tap(HomePixel());
    EXPECT_FALSE(stats->IsChomping());

    ChompToTheEnd();
    ASSERT_EQ(Count(bites), 3);
    // Three bites have two gaps of 0.2 seconds between them; the tolerance allows for bites
    // landing on whole frames.
    EXPECT_NEAR(bites[2] - bites[0], 0.4f, 2.1f * kFrame);
    EXPECT_EQ(stats->totalChompsInLevel, 1);
    // Each bite costs the target 200 twice, 1200 in total. The neighbour, 0.25 away, loses 200 and
    // 100, while the enemy at 0.5 is out of reach.
    EXPECT_EQ(Lost(target), 3 * (200 + 200));
    EXPECT_EQ(Lost(neighbour), 3 * (200 + 100));
    EXPECT_EQ(Lost(outside), 0);
    EXPECT_THAT(Head(), IsAt(0.f, -3.f));
    EXPECT_FALSE(controller->inChompChain);
}

TEST_F(Chomp, ALoneBossTakesEveryBiteAndSteeringComesBack) {
    BuildMachine("isAutoChomp: true, isSlowingTime: true", "chainMaxDuration: 1");
    const auto& boss = AddBoss();
    ChompToTheEnd();
    EXPECT_EQ(Lost(boss), 3000);
    EXPECT_EQ(Clock::Scale(), 1);

    Press(PixelOf({1, -1}));
    RunFor(1);
    // The head settles half a unit above the finger, so a press at -1 leads to -0.5.
    EXPECT_THAT(Head(), IsAt(1.f, -0.5f));
}

TEST_F(Chomp, ABossThatHasLeftIsNoTarget) {
    BuildMachine("isAutoChomp: true");
    auto& gone = AddBoss();
    gone.Owner().SetActive(false);
    stats->MaxOutChompCharge();
    // A full charge is not enough: the boss is still there as an object, but being inactive it
    // must not count as a target.
    EXPECT_FALSE(stats->IsPlayerChompAvailable());

    const auto& next = AddBoss();
    ChompToTheEnd();
    EXPECT_EQ(Lost(gone), 0);
    EXPECT_EQ(Lost(next), 3000);
}

TEST_F(Chomp, ManualBossStrikesWaitForRequestsAndLatchOnlyInASequence) {
    BuildMachine("isAutoChomp: true, isLetchOn: true, isManualChomp: true");
    const auto& boss = AddBoss();
    stats->MaxOutChompCharge();
    stats->StartChomp(true);
    RunFor(0.9f);
    // An automatic sequence would have bitten three times by now; in manual mode the single strike
    // of 1000 waits for the next request.
    EXPECT_EQ(Lost(boss), 1000);
    stats->StartChomp(false);
    Step(2);
    EXPECT_EQ(Lost(boss), 2000);
    stats->CancelChomp();

    stats->isAutoChomp = false;
    stats->MaxOutChompCharge();
    stats->StartChomp(true);
    stats->StartChomp(false);
    // Outside a sequence both requests strike at once, without a frame in between. The 4000
    // include the 2000 from before.
    EXPECT_EQ(Lost(boss), 4000);
}

TEST_F(Chomp, AFingerPutDownInMidSequenceSteersAfterItAndItsReleaseChompsAgain) {
    BuildMachine("isAutoChomp: true", "chainMaxDuration: 1");
    const auto& enemy = AddEnemy({0, 2});
    stats->MaxOutChompCharge();
    Tap(HomePixel());
    Step(3);
    // Pressed while the sequence still runs. The finger must not disturb the three bites, which
    // make 1200, and takes over the steering after them.
    Press(PixelOf({-2, -2}));
    ASSERT_TRUE(RunUntil([&] { return !stats->isAutoChomping; }));
    RunFor(0.5f);
    EXPECT_EQ(Lost(enemy), 1200);
    EXPECT_THAT(Head(), IsAt(-2.f, -1.5f));

    stats->MaxOutChompCharge();
    Release();
    EXPECT_TRUE(stats->isAutoChomping);
}

TEST_F(Chomp, WithoutSequencesTapsAndHoldsChainUntilTheFingerSlides) {
    BuildMachine("maxChompCharge: 5");
    AddEnemy({0, 2});
    stats->MaxOutChompCharge();
    Tap(HomePixel());
    Tap(HomePixel());
    // Each tap costs one charge, so 5 becomes 3. Holding for 0.4 seconds takes one more, and
    // letting go then costs nothing.
    EXPECT_EQ(stats->currentChompCharge, 3);
    Press(HomePixel());
    RunFor(0.4f);
    EXPECT_EQ(stats->currentChompCharge, 2);
    Release();

    Press(HomePixel());
    // Sliding ends the chain, so this release is not a chomp and the charge stays at 2.
    MoveBy({30, 0}, 2);
    EXPECT_FALSE(controller->inChompChain);
    Release();
    EXPECT_EQ(stats->currentChompCharge, 2);
    // The whole chain counts as one chomp, however many strikes it had.
    EXPECT_EQ(stats->totalChompsInLevel, 1);
}

TEST_F(Chomp, AReleaseIsNoRequestBeforeTheLessonOrUnderTheCards) {
    BuildMachine("", "", "ChompInputController: {disableChompInput: true}");
    AddEnemy({0, 2});
    stats->MaxOutChompCharge();
    Tap(HomePixel());
    stats->Get<ChompInputController>()->disableChompInput = false;

    Press(HomePixel());
    // An active upgrade panel stands for the cards. It opens while the finger is down, so it is
    // the release that has to be ignored.
    GameManager::Instance->upgradePanel = Build("name: Cards");
    Release();
    EXPECT_EQ(stats->currentChompCharge, 3);

    GameManager::Instance->upgradePanel->SetActive(false);
    Tap(HomePixel());
    EXPECT_EQ(stats->currentChompCharge, 2);
}

TEST_F(Chomp, OnlyAQuickDoubleTapArmsTheReleaseWhenAsked) {
    BuildMachine("", "chompDoubleTapInitiate: true");
    AddEnemy({0, 2});
    stats->MaxOutChompCharge();
    Tap(HomePixel());  // the count begins after a first release
    Tap(HomePixel());
    // The pause of 0.3 seconds makes the two taps around it too slow for a double tap, so the
    // charge stays at 3 until the quick pair below.
    RunFor(0.3f);
    Tap(HomePixel());
    EXPECT_EQ(stats->currentChompCharge, 3);
    Tap(HomePixel());
    Tap(HomePixel());
    EXPECT_EQ(stats->currentChompCharge, 2);
}

TEST_F(Chomp, ADelayedHitDoesNotFollowAnEnemyIntoItsNextLife) {
    BuildMachine();
    AddEnemy({0, 2});
    auto& neighbour = AddEnemy({0, 2.4f});
    stats->MaxOutChompCharge();
    stats->StartChomp(true);
    // The first 200 land at once, and the splash on a neighbour follows later. Enemies are reused,
    // so that late hit must not reach the same object after its reset.
    ASSERT_EQ(Lost(neighbour), 200);

    neighbour.KillEnemy(false, false);
    neighbour.Owner().SetActive(true);
    neighbour.ResetValues(0, nullptr, 0);
    RunFor(0.5f);
    EXPECT_EQ(Lost(neighbour), 0);
}

TEST_F(Chomp, DeferredDamageVisitsEachEnemyOnceAndLandsAtTheEnd) {
    BuildMachine("isAutoChomp: true, isDamageAfterChomp: true, chompTargetSelect: Furthest", "chainMaxDuration: 1");
    // From the enemy at 4 the furthest is the one at 0, which leaves the middle one for last.
    // After 0.3 seconds two bites have landed, hence 200, 0, 200; the deferred 200 each arrive
    // when the sequence ends.
    const std::vector<Ref<IRunnerEnemy>> enemies{AddEnemy({0, 0}), AddEnemy({0, 1}), AddEnemy({0, 4})};
    stats->MaxOutChompCharge();
    stats->StartChomp(true);
    RunFor(0.3f);
    EXPECT_THAT((std::vector{Lost(*enemies[0]), Lost(*enemies[1]), Lost(*enemies[2])}),
                testing::ElementsAre(200, 0, 200));
    RunFor(1);
    for (const auto enemy : enemies) EXPECT_EQ(Lost(*enemy), 400);
}

TEST_F(Chomp, TheLungeHitsWhatLiesOnItsPath) {
    BuildMachine("isPathKnockBack: true, pathKnockBackDamage: 7");
    auto& onPath = AddEnemy({0, 0});
    auto& beside = AddEnemy({1, 0});
    onPath.IsHazard = beside.IsHazard = true;  // never a target
    const auto& target = AddEnemy({0, 2});
    stats->chompOffset = {0, 0.5f, 0};
    stats->MaxOutChompCharge();
    stats->StartChomp(true);
    // The lunge runs straight up from the home position, through (0, 0) and one unit past the
    // enemy beside it.
    EXPECT_THAT((std::vector{Lost(target), Lost(onPath), Lost(beside)}), testing::ElementsAre(200, 7, 0));
}

TEST_F(Chomp, RandomStrikesLungeAtAnyoneInReachButNeverBeyond) {
    BuildMachine("chompTargetSelect: Random");
    stats->chompInitialRadius = 5;
    // Seen from the home at (0, -3), the first two are about 3.2 away and the third about 7.3,
    // beyond the radius of 5. Twenty draws make it very likely that both near ones come up.
    for (const Vec2& place : {Vec2(-1, 0), Vec2(1, 0), Vec2(2, 4)}) AddEnemy(place);
    std::set<float> lunges;
    for (int i = 0; i < 20; ++i) {
        stats->MaxOutChompCharge();
        stats->StartChomp(false);
        lunges.insert(stats->desireChompPos.x);
    }
    EXPECT_THAT(lunges, testing::ElementsAre(-1, 1));
}

TEST_F(Chomp, TimeChargingPausesAfterAStrike) {
    BuildMachine();
    AddEnemy({0, 2});
    stats->chargeFunctionality = PlayerStats::ChompChargeFunctionality::Time;
    stats->MaxOutChompCharge();
    stats->StartChomp(true);
    RunFor(2 + 1.5f);
    // The strike takes 3 charges down to 2. Of the 3.5 seconds the first 2 are the pause, and the
    // other 1.5 bring back 0.5.
    EXPECT_NEAR(stats->currentChompCharge, 2.5f, 0.02f);
}

TEST_F(Hits, ContactsCostOnceASecondAndNothingDuringAChomp) {
    BuildMachine("isAutoChomp: true");
    const auto& rammed = AddEnemy({0.2f, -3});
    Step(3);
    EXPECT_EQ(Lost(*stats), 10);
    EXPECT_EQ(Lost(rammed), 30);

    AddEnemy({-0.2f, -3});
    // The contact has just cost 10, so for a second neither the new enemy nor this plain hit may
    // cost more.
    stats->DoDamage(10, true, false);
    Step(3);
    EXPECT_EQ(Lost(*stats), 10);
    stats->DoDamage(5, false, true);
    EXPECT_EQ(Lost(*stats), 15) << "a beam ignores the invincibility";

    stats->MaxOutChompCharge();
    stats->StartChomp(true);
    Step();
    // During a chomp even the kind of damage that got through the invincibility above is ignored.
    stats->DoDamage(5, false, true);
    EXPECT_EQ(Lost(*stats), 15);
}

}  // namespace
}  // namespace vmag
