/*
 * Runs short levels through W_WaveController and checks when waves start, which ones are dealt and
 * how the level is won, then has faulty content rejected. BuildLevel puts the controller on the
 * fixture's field with the waves given as text, and the tests drive it by killing formations,
 * opening its gate or just letting time pass. The two bucket handlers are placed beside the
 * controller and are tested through the wave it is on or the list it has drawn up.
 */
#include "game/levels/LevelStage.h"
#include "game/waves/BucketHandlers.h"
#include "game/waves/W_Wave.h"
#include "game/waves/W_WaveController.h"
#include "game/waves/WaveFixture.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class WaveController : public WaveFixture {
protected:
    // `waves` are list items, `fields` are further keys of the controller and `more` are
    // components next to it. The gate starts open, so the first wave needs no help.
    W_WaveController& BuildLevel(const std::string& waves, const std::string& fields = "",
                                 const std::string& more = "") {
        BuildField(
            fmt::format("W_WaveController: {{CanSpawnNextWave: true, LevelToSpawn: {{WavesInLevel: [{}]}}, {}}}, {}",
                        waves, fields, more));
        return *W_WaveController::Instance;
    }

    // One wave with a single enemy. It ends in a comma so that copies can be strung together with
    // a plus.
    const std::string wave = "{WaveType: Super, SuperEnemy: {" + Slots({{0, 0}}) + "}}, ";
};

TEST_F(WaveController, WaitsSpawnsObeysTheGateAndWinsOnce) {
    W_WaveController& waves = BuildLevel(wave + wave);
    std::vector<int> endedAt;
    W_WaveController::OnWaveEnd.Subscribe(&listener, [&] {
        endedAt.push_back(waves.CurrentWaveID);
        // Shuts the gate after an ordinary wave, so the second one has to wait until the test
        // opens it.
        waves.CanSpawnNextWave = waves.inEndGameRoutine;
    });

    // The first second is a real one, and the second is game time.
    Clock::SetScale(0);
    // With the time scale at 0 only the real second can pass. The wave must not have started,
    // however long the real wait gets.
    RunFor(1.1f);
    EXPECT_EQ(waves.CurrentWaveID, 0);
    Clock::SetScale(1);
    RunFor(0.9f);
    EXPECT_FALSE(waves.CurrentFormation());
    RunFor(0.2f);
    KillAll(*waves.CurrentFormation());

    // Far longer than the normal delay, so only the closed gate can be what holds the final wave
    // back.
    RunFor(5);
    EXPECT_TRUE(waves.isFinalWave);
    EXPECT_FALSE(waves.CurrentFormation());
    waves.CanSpawnNextWave = true;
    Step();
    KillAll(*waves.CurrentFormation());
    Step();
    EXPECT_TRUE(GameManager::Instance->isVictory);

    // Lifts the game over state, so that a second victory or wave end would not be hidden by it.
    GameManager::Instance->isGameOver = false;
    Step(5);
    // The ID has already moved on to 1 when the first wave ends, and it stays there for the final
    // one.
    EXPECT_THAT(endedAt, ElementsAre(1, 1));
}

TEST_F(WaveController, SkipsToTheFinalWave) {
    W_WaveController& waves = BuildLevel(wave + wave + wave + wave);
    waves.SkipToFinalWave();
    RunFor(1.1f);
    EXPECT_EQ(waves.CurrentWaveID, 3);
    // Three of four waves are done. Without the final one the count is 3 of 3, and with two taken
    // off it is 1 of 3.
    EXPECT_FLOAT_EQ(waves.Completion(), 0.75f);
    EXPECT_FLOAT_EQ(waves.CompletionMinusBoss(), 1);
    EXPECT_FLOAT_EQ(waves.CompletionPlus(-2), 1.f / 3);
}

TEST_F(WaveController, AMissingBossDoesNotStallTheLevel) {
    const std::string boss = "{IsBossWave: true, BossTag: Nobody}, ";
    // No pooled enemy has this tag. Each of the two waves reports one error and then has to count
    // as finished, or the level would never be won.
    BuildLevel(boss + boss, "", "IRunnerBossControl: {}");
    EXPECT_TRUE(RunUntil([] { return GameManager::Instance->isVictory; }, 4));
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(WaveController, BucketsDealTheWavesThatThePlanAsksFor) {
    // The waves are told apart by their MinResources.
    const auto marked = [](int mark) {
        return fmt::format("{{WaveType: Super, SuperEnemy: {{}}, MinResources: {}}}", mark);
    };
    const auto collection = [&](std::vector<int> marks) {
        std::string items;
        for (const int mark : marks) items += "{wave: " + marked(mark) + "}, ";
        return "{buckets: [{waves: [" + items + "]}]}";
    };
    // Six waves spread over two difficulties give three Easy and three Medium. The specific wave
    // then replaces the one at index 4, counted from zero, which yields 20, 99, 20 after the Easy
    // ones.
    W_WaveController& waves = BuildLevel(
        wave + wave + wave + wave + wave + wave, "useBucketSpawning: true",
        fmt::format(
            "WaveBucketHandler: {{EasyBuckets: {0}, MediumBuckets: {1}, HardBuckets: {1}, VeryHardBuckets: {1}, "
            "DifficultyCadence: {{useNormalizedDifficulty: true, difficulties: [Easy, Medium], "
            "specificWaves: [[4, {2}]]}}}}",
            collection({1, 2, 3}), collection({20}), marked(99)));
    std::vector<int> marks;
    for (const Ref<W_Wave>& dealt : waves.WavesToSpawn) marks.push_back(dealt->MinResources);
    // The Easy waves come in random order, so they are sorted before comparing. Each still has to
    // appear exactly once.
    std::sort(marks.begin(), marks.begin() + 3);
    EXPECT_THAT(marks, ElementsAre(1, 2, 3, 20, 99, 20));
}

TEST_F(WaveController, EnemyBucketsRedrawOnTheirWavesAndFallBackToDefaults) {
    W_WaveController& waves = BuildLevel(wave, "", R"(EnemyBucketHandler: {newBucketsEveryXWaves: true, xWaves: 3,
        EasyBuckets: {buckets: [{defaultEnemies: [A]}, {defaultEnemies: [B]}]},
        MediumBuckets: &other {buckets: [{defaultEnemies: [C], shooterEnemies: [D]}]}, HardBuckets: *other,
        VeryHardBuckets: *other})");
    using Difficulty = EnemyBucket::EnemyDifficulty;
    using Kind = EnemyBucket::EnemyType;
    EnemyBucketHandler& buckets = *EnemyBucketHandler::Instance;
    std::string tags;
    // The controller's own wave ID is the loop variable, because the handler goes by it when
    // deciding on a redraw. IDs 0 to 2 share one bucket, and 3 and 4 get the other.
    for (waves.CurrentWaveID = 0; waves.CurrentWaveID < 5; ++waves.CurrentWaveID) {
        buckets.RefreshStaticTags();
        // Neither Easy bucket lists special enemies, so the tag comes from the defaults.
        tags += buckets.GetStaticEnemyTag(Difficulty::Easy, Kind::Special);
    }
    EXPECT_THAT(tags, testing::AnyOf("AAABB", "BBBAA"));
    EXPECT_EQ(buckets.GetRandomEnemyTag(Difficulty::Medium, Kind::Shooter), "D");
}

TEST_F(WaveController, ContentThatCouldNeverEndIsRejected) {
    const std::string boss = "{IsBossWave: true, BossTag: B}";
    // Each pair holds the fields of a stage and a part of the one error that building it must
    // report.
    const std::pair<std::string, std::string> stages[] = {
        {"UseWaveBuckets: false, Data: {WavesInLevel: [{WaveType: Falling}]}", "only a wave of type Super"},
        {"UseWaveBuckets: false, Data: {WavesInLevel: [" + boss + ", " + wave + "]}", "must end on a boss"},
        {"UseWaveBuckets: false, Data: {WavesInLevel: [{IsBossWave: true, BossTag: B, NeededBossHealthPercentage: "
         "0.5}]}",
         "must end on a boss"},
        {"Data: {WavesInLevel: [" + boss + "]}", "specificWaves"},
        {"Data: {WavesInLevel: []}", "needs a wave"},
    };
    for (const auto& [stage, problem] : stages) {
        BuildAsset<LevelStage>("{Name: Odd, " + stage + "}");
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(problem))) << stage;
    }
    // A bucket without waves and an enemy bucket without default enemies.
    BuildAsset<WaveBucket>("waves: []");
    BuildAsset<EnemyBucket>("shooterEnemies: [A]");
    EXPECT_EQ(TakeErrors().size(), 2u);
}

}  // namespace
}  // namespace vmag
