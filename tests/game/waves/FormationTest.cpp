/*
 * Spawns formations from short inline descriptions, lets simulated time pass, and checks where the
 * enemies stand and when the formation counts as complete. Most tests go through SpawnFormation,
 * whose patternEnemies keep the order of the points given to Slots, so an ID in a test is the
 * index of a point. Dead enemies keep their place in that list, which lets a test kill by ID and
 * still address the rest. Expected positions follow from the speeds and durations in the
 * description, so the two must be changed together.
 */
#include <set>

#include "game/enemies/IRunnerEnemyProjectile.h"
#include "game/pools/Poolers.h"
#include "game/waves/P_PatternUtils.h"
#include "game/waves/TokenManager.h"
#include "game/waves/W_Wave.h"
#include "game/waves/WaveFixture.h"

namespace vmag {
namespace {

using testing::ElementsAre;

class Formation : public WaveFixture {
protected:
    // The field stands before a test body starts, so the spawner and the enemy pool can be used
    // from its first line.
    Formation() { BuildField(); }

    // Gives world coordinates without z. A formation with a MidPosition has to have that
    // subtracted before its slots can be compared.
    static Vec2 At(const P_ScenePattern& formation, int ID) { return XY(formation.patternEnemies.at(ID)->Position()); }
    // Takes a plain function pointer, so only lambdas without captures fit. Enemies of
    // sub-formations are not counted.
    static int CountEnemies(const P_ScenePattern& formation, bool (*matches)(const IRunnerEnemy&)) {
        return static_cast<int>(std::ranges::count_if(formation.patternEnemies,
                                                      [matches](Ref<IRunnerEnemy> enemy) { return matches(*enemy); }));
    }
};

TEST_F(Formation, EachIntroTakesItsOwnWayToTheSlot) {
    // Each place is where enemy 0 should be after half the intro, measured from the centre. It
    // starts at (0, 4) and its slot is (1, 0) times the spacing of 2, so a linear path is at (1,
    // 2). The overshooting curve gives 1.25 there: x is 1.25 * 2 = 2.5 and y is 4 - 1.25 * 4 = -1.
    // The spherical path turns 45 degrees while its radius goes from 4 to 2, so 3 * 0.707 = 2.12.
    const std::pair<std::string, Vec2> intros[] = {
        {"Linear", {1, 2}},
        {"Linear, UseIntroCurve: true, AllowOverShoot: true, IntroCurve: [[0, 0], [0.5, 1.25], [1, 1]]", {2.5, -1}},
        {"Linear, UseIntroCurve: true, SeperateXYCurves: true, IntroXCurve: [[0, 0], [0.5, 1]], "
         "IntroYCurve: [[0.5, 0], [1, 1]]",
         {2, 4}},
        {"Spherical", {2.12, 2.12}},
        {"Pathed, PathPoints: [[-2, 1]]", {-2, 1}},
        {"Bezier, BezierSpline: [[0, 4], [-2, 4], [-2, 0], [0, 0]], BezierCompletedMoveDuration: 0.2", {-1.5, 2}},
    };
    for (const auto& [intro, halfway] : intros) {
        SCOPED_TRACE(intro);
        const Vec2 centre(0.5, -1);
        // The intro text is pasted in last, after SpawnMovementType, so that a row can go on with
        // further keys of the same map.
        P_ScenePattern& formation = SpawnFormation(
            Slots({{1, 0}, {1, 0}}) + ", SpacingMultiplier: 2, MidPosition: [0.5, -1], " +
            "Intro: {UseIntro: true, Duration: 2, SpawnPoints: [[0, 4]], SpawnMovementType: " + intro + "}");
        RunFor(1);
        EXPECT_LT(Distance(At(formation, 0) - centre, halfway), 0.15f);
        EXPECT_FALSE(formation.patternEnemies[0]->IsCompletedIntro);

        // Brings the total to 2.6 seconds, past the intro of 2 and the 0.2 that the Bezier row
        // needs to get from the end of its spline to the slot. The tolerance can then be tight,
        // because the enemy is at rest.
        RunFor(1.6f);
        EXPECT_LT(Distance(At(formation, 0) - centre, Vec2(2, 0)), 0.001f);
        EXPECT_TRUE(formation.CompletedIntro && formation.CompletedIntroNoDelay);
        EXPECT_TRUE(formation.patternEnemies[0]->IsCompletedIntro);
    }
}

TEST_F(Formation, SpawnPointsAreDealtInTurnOrByDistance) {
    // Reads the positions before any step has run, so these are the places of spawning and not
    // points on the way.
    const auto starts = [this](const std::string& rule) {
        P_ScenePattern& formation =
            SpawnFormation(Slots({{1, 0}, {-1, 0}, {2, 0}}) +
                           ", Intro: {UseIntro: true, SpawnPoints: [[-4, 6], [4, 6]], " + rule + "}");
        return std::vector{At(formation, 0).x, At(formation, 1).x, At(formation, 2).x};
    };
    // The two points are dealt in a cycle, so the third enemy is back at the first one.
    EXPECT_THAT(starts("SpawnPointSelect: EvenDistribution"), ElementsAre(-4, 4, -4));
    // The slots at x = 1 and x = 2 are nearer to the point at 4, the one at -1 to the point at -4.
    EXPECT_THAT(starts("SpawnPointSelect: ClosestSpawn"), ElementsAre(4, -4, 4));
    // The slot times the multiplier is added to the point dealt in turn: -4 + 1 * 2 = -2, 4 - 1 *
    // 2 = 2 and -4 + 2 * 2 = 0.
    EXPECT_THAT(starts("SpawnOffset: EnemyEndpointsOffset, OffsetMultiplier: 2"), ElementsAre(-2, 2, 0));
    // Here the unscaled slot and the manual offset are both added: -4 + 1 + 10 = 7, 4 - 1 + 10 =
    // 13 and -4 + 2 + 10 = 8.
    EXPECT_THAT(starts("SpawnOffset: ManualOffset, ManualOffset: [10, 0]"), ElementsAre(7, 13, 8));
}

TEST_F(Formation, NoIntroOrOneOfNoLengthIsOverAtOnce) {
    // The second intro has a spawn point away from the slot but no time to travel. The exact
    // comparison below demands that the enemy is put right into its slot, and would also fail on a
    // position that a zero duration had turned into not-a-number.
    for (const std::string intro : {"{}", "{UseIntro: true, Duration: 0, SpawnPoints: [[0, 6]]}"}) {
        P_ScenePattern& formation = SpawnFormation(Slots({{1, 2}}) + ", Intro: " + intro);
        Step(3);
        EXPECT_TRUE(formation.patternEnemies[0]->IsCompletedIntro) << intro;
        EXPECT_EQ(At(formation, 0), Vec2(1, 2)) << intro;
    }
}

TEST_F(Formation, ThoseKilledOnABezierIntroHoldNobodyUp) {
    P_ScenePattern& formation = SpawnFormation(Slots({{0, 0}, {1, 0}, {2, 0}, {-1, 0}}) + R"(, Intro: {UseIntro: true,
        SpawnMovementType: Bezier, SpawnPoints: [[0, 6]], BezierSpline: [[0, 4], [1, 3], [1, 2], [0, 1]]})");
    RunFor(0.3f);
    // Both die on their way, so they can never report an arrival. The formation has to complete
    // its intro on the two survivors alone.
    for (const int ID : {0, 1}) formation.patternEnemies[ID]->KillEnemy(false, false);
    EXPECT_FALSE(formation.CompletedIntro);
    EXPECT_TRUE(RunUntil([&] { return formation.CompletedIntro; }, 2));
}

TEST_F(Formation, ModifiersMoveTheFirstEnemyAsDescribed) {
    struct Case {
        std::string modifier;
        float seconds;
        Vec2 expected;
    };
    // Shared by the pattern movement and the sine. For the sine, a quarter period at speed 1 takes
    // pi / 2 seconds and shifts the slot by the full multiplier: 1 + 2 * 1 = 3.
    const std::string along = "MovementDirection: [1, 0], MovementMultiplier: 2, MovementSpeed: 1";
    // Only the first of three enemies, with its slot at (1, 0), is measured. Following at speed 1
    // takes it to the next slot in a second, so after about 1.5 it is halfway between (0, 1) and
    // (-1, 0). With a cap of 2 it stops two slots on, at (-1, 0). Spacing after half a second is
    // the minimum of 1 plus 1 from the curve, which doubles x.
    const Case cases[] = {
        {"PatternRotation, RotationSpeed: 90, RotationDirection: Right", 1, {0, -1}},
        {"PatternRotation, RotationSpeed: 90, Enabled: false", 1, {1, 0}},
        {"PatternMovement, MovementCurve: [[0, 0], [1, 1]], " + along, 1.63f, {2, 0}},
        {"PatternSine, " + along, kPi / 2, {3, 0}},
        {"EnemyMovement, VerticalMovement: true, EnemyMovementFrom: [[0, 0], [1, 5]], EnemyMovementTo: [[0, 2], [1, "
         "5]]",
         1.25f,
         {1, 1.5}},
        {"EnemySpacing, MinimumSpacing: 1, SpacingCurve: [[0, 0], [1, 2]]", 0.5f, {2, 0}},
        {"EnemyFollow, FollowSpeed: 1", 1.53f, {-0.5, 0.5}},
        // A step of a quarter lands on exactly 1.
        {"EnemyFollow, FollowSpeed: 15, UseFollowCap: true, FollowMaxCap: 2, FollowDelay: 9", 1, {-1, 0}},
        {"PathFollow, PathFollowPoints: [[0, 2], [2, 2]], PathFollowPointDuration: 1, PathFollowSpeed: 1",
         1.55f,
         {1, 2}},
    };
    for (const Case& c : cases) {
        // The modifier text follows directly after Type, so each row begins with the type and may
        // add any of its keys.
        P_ScenePattern& formation =
            SpawnFormation(Slots({{1, 0}, {0, 1}, {-1, 0}}) + ", PatternMods: [{Type: " + c.modifier + "}]");
        RunFor(c.seconds);
        EXPECT_LT(Distance(At(formation, 0), c.expected), 0.1f) << c.modifier;
    }
}

TEST_F(Formation, DiversGoInRoundsAndReturnToSlotsThatHaveMoved) {
    // The slow spacing modifier keeps pushing the slots outwards, so a diver that went back to
    // where it started would miss its slot.
    P_ScenePattern& formation = SpawnFormation(Slots({{-1, 2}, {0, 2}, {1, 2}}, "Diver") + R"(, CanEnemiesAttack: true,
        AttacksAtOnce: 2, AttackWaitTime: 4, AttackSpeed: 3,
        PatternMods: [{Type: EnemySpacing, MinimumSpacing: 1, SpacingCurve: [[0, 0], [1, 1]], SpacingSpeed: 0.1}])");
    const auto divers = [&] { return CountEnemies(formation, [](const IRunnerEnemy& e) { return e.IsAttacking; }); };
    // The bound lies just above AttackWaitTime, so the first round has to come after a single
    // wait.
    ASSERT_TRUE(RunUntil([&] { return divers() > 0; }, 4.2f));
    EXPECT_EQ(divers(), 2);
    // The minimum of the two is used, so one of the pair getting that low is enough.
    ASSERT_TRUE(RunUntil([&] { return std::min(At(formation, 0).y, At(formation, 1).y) < -3; }, 1));
    ASSERT_TRUE(RunUntil([&] { return divers() == 0; }, 2));
    // All three slots share one y, so enemy 2 shows where the moved row is now. A fixed 2 would be
    // wrong by this time.
    for (const int ID : {0, 1}) EXPECT_NEAR(At(formation, ID).y, At(formation, 2).y, 0.02f);

    // The last two stay in formation.
    formation.patternEnemies[0]->KillEnemy(false, false);
    // Nine seconds cover more than two waits of 4, so a round that was merely late would still be
    // noticed.
    EXPECT_FALSE(RunUntil([&] { return divers() > 0; }, 9));
}

TEST_F(Formation, TheLastDiverGoesThoughTheFormationKeepsSomeBack) {
    // A formation sends divers while more are alive than it keeps back, or when a single one is
    // left. Thus 2 alive with 1 kept back dive, 2 alive with 2 kept back do not, and 1 alive does
    // in either case.
    const struct {
        int keptBack;
        int alive;
        bool dives;
    } cases[] = {{1, 2, true}, {1, 1, true}, {2, 2, false}, {2, 1, true}};
    for (const auto& [keptBack, alive, dives] : cases) {
        P_ScenePattern& formation = SpawnFormation(
            Slots({{-1, 2}, {0, 2}, {1, 2}}, "Diver") +
            fmt::format(", CanEnemiesAttack: true, AttacksAtOnce: {}, AttackWaitTime: 1, AttackSpeed: 3", keptBack));
        // Kills from ID `alive` upwards, so with 1 alive only the enemy in slot 0 remains.
        for (int ID = alive; ID < 3; ++ID) formation.patternEnemies[ID]->KillEnemy(false, false);
        const bool dived = RunUntil(
            [&] { return CountEnemies(formation, [](const IRunnerEnemy& e) { return e.IsAttacking; }) > 0; }, 3);
        EXPECT_EQ(dived, dives) << keptBack << " kept back, " << alive << " alive";
        // Clears this row's survivors, so that the next row starts without their attacks going on
        // beside it.
        KillAll(formation);
        Step();
    }
}

TEST_F(Formation, TokensBoundHowManyFireAtOnceAndAllGetATurn) {
    Build("components: {EffectPooler: {}}");
    P_ScenePattern& formation = SpawnFormation(Slots(std::vector(6, Vec2(0, 2)), "Gunner") + ", CanEnemiesShoot: true");
    W_Wave wave;
    // Six Gunners at two tokens each make twelve in total. The expected 2 shows that this value
    // counts as one per cent, which is far below one shooter's need and is therefore raised to it.
    wave.availableTokensAsPercentageOfTotal = 1;
    TokenManager::Instance->Init(wave, formation);
    EXPECT_EQ(TokenManager::Instance->availableTokens, 2) << "raised to what one shooter needs";

    // Five tokens pay for two shooters and leave one over, so the odd token must not let a third
    // one fire.
    wave.availableTokensCountOverride = 5;
    TokenManager::Instance->Init(wave, formation);
    std::set<int> fired;
    int most = 0;
    for (int frame = 0; frame < 900; ++frame) {
        Step();
        // An enemy that is not ready to fire is taken to be holding its tokens. The check runs
        // after every step, so even a single frame with three of them would show in the maximum.
        most = std::max(most, CountEnemies(formation, [](const IRunnerEnemy& e) { return !e.IsReadyToFireWeapons(); }));
        for (const Ref<IRunnerEnemy>& enemy : formation.patternEnemies) {
            if (!enemy->IsReadyToFireWeapons()) fired.insert(enemy->enemyID);
        }
    }
    // Equality, not just an upper bound: the tokens must also be used as far as they reach.
    EXPECT_EQ(most, 2);
    EXPECT_EQ(fired.size(), 6u);

    KillAll(formation);
    Step(2);
    // Enemies that die give back what they hold, so the full count is there again.
    EXPECT_EQ(TokenManager::Instance->availableTokens, 5);
}

TEST_F(Formation, CompletesWhenAllLevelsOfItAreDead) {
    const std::string one = Slots({{0, 0}});
    // Three nested levels with one enemy each. The text in `one` has no braces of its own, so that
    // SubPatterns can be added beside its Enemies entry.
    P_ScenePattern& formation = SpawnFormation(one + ", SubPatterns: [{" + one + ", SubPatterns: [{" + one + "}]}]");
    P_ScenePattern& sub = *formation.subPatterns.at(0);
    formation.patternEnemies[0]->KillEnemy(false, false);
    sub.patternEnemies[0]->KillEnemy(false, false);
    Step(3);
    // The innermost enemy still lives, two levels below the formation that is asked.
    EXPECT_FALSE(formation.Completed);
    KillAll(formation);
    Step(3);
    EXPECT_TRUE(formation.Completed);
}

TEST_F(Formation, OneThatFallsAwayTakesBothLevelsOfSubFormationsAlong) {
    const std::string one = Slots({{0, 0}});
    // The top formation has no enemies, only a speed. It falls 6.3 in the first 0.9 seconds and
    // 7.7 after 1.1, and the bottom of the field is 5 below its start, so the end must come
    // between these two depths.
    P_ScenePattern& formation =
        SpawnFormation("DownwardSpeed: 7, SubPatterns: [{" + one + ", SubPatterns: [{" + one + "}]}]");
    RunFor(0.9f);
    EXPECT_FALSE(formation.Completed);
    RunFor(0.2f);
    EXPECT_TRUE(formation.Completed);
    EXPECT_THAT(FindAll<IRunnerEnemy>(), testing::IsEmpty());
}

TEST_F(Formation, OneThatLingersLeavesItsReusedEnemiesAlone) {
    P_ScenePattern& old =
        SpawnFormation(Slots({{1, 0}, {2, 0}}) + R"(, FallWhenComplete: true, CompletionMaxDuration: 1,
        PatternMods: [{Type: EnemySpacing, MinimumSpacing: 1}])");
    // CompletionMaxDuration ends the formation while its enemies are still alive, and it stays in
    // the scene afterwards.
    RunFor(1.1f);
    ASSERT_TRUE(old.Completed);
    const Ref<IRunnerEnemy> reused = old.patternEnemies[0];
    reused->KillEnemy(false, false);
    // Being dead and back under the pooler makes the enemy available again. The assertion that
    // follows makes sure that the new formation really got this one, without which the rest would
    // prove nothing.
    reused->Owner().SetParent(EnemyPooler::SharedInstance->Owner());
    ASSERT_EQ(SpawnFormation(Slots({{-2, 3}})).patternEnemies[0], reused);

    // The old formation's spacing modifier has time to run here. If it still moved the enemy, that
    // would be pulled from (-2, 3) towards its former slot.
    Step(2);
    // Goes through LivingEnemy of the old formation, which must no longer answer with the enemy
    // that now belongs to another.
    KillAll(old);
    Step(2);
    EXPECT_FALSE(reused->IsInactive());
    EXPECT_EQ(XY(reused->Position()), Vec2(-2, 3));
}

TEST_F(Formation, AnUnknownTagWarnsAndBringsTheFallback) {
    // IsElite adds a suffix to the tag before the lookup, hence NobodyElite in the warning.
    P_Pattern& pattern = BuildAsset<P_Pattern>("Enemies: [{EnemyTag: Nobody, IsElite: true}]");
    pattern.name = "odd";
    EXPECT_TRUE(P_PatternSpawner::Instance->SpawnPattern(pattern)->LivingEnemy(0));
    EXPECT_THAT(
        TakeWarnings(),
        ElementsAre("Couldn't find an enemy with the tag NobodyElite in pattern odd. Using fallback SwarmEnemy"));
}

TEST_F(Formation, ABarrageDropsSinglesBurstsAndTrackersThenDrains) {
    // Each range has equal ends, which takes chance out of the speeds and the burst size. The
    // warning of 60 seconds outlasts the test, so the missiles are all still waiting at the height
    // of MidPosition when they are examined.
    P_ScenePattern& formation = SpawnFormation(R"(IsMissilePattern: true, NeverFall: true, MidPosition: [0, 6.75],
        MissilePatternDuration: 2.5, MissileWarningDuration: 60, MissileMovementSpeed: [3, 3],
        MissileTrackingMovementSpeed: [7, 7], MissileMultiSpawns: true, MissileMultiSpawnCount: [3, 3])");
    RunFor(5.5f);
    EXPECT_FALSE(formation.Completed);
    RunFor(0.6f);
    EXPECT_TRUE(formation.Completed);

    // Singles 0 and 1, a burst whose third tracks, then single 3 and another burst.
    std::vector<float> speeds;
    for (const Ref<IRunnerEnemyProjectile>& missile : FindAll<IRunnerEnemyProjectile>()) {
        // `speeds` holds one entry for each missile already visited, so the IDs must run 0, 2, 4
        // and so on. The push has to stay after this check.
        EXPECT_EQ(missile->warningSortingID, 2 * Count(speeds));
        EXPECT_EQ(missile->Position().y, 6.75f);
        speeds.push_back(missile->Speed);
    }
    EXPECT_THAT(speeds, ElementsAre(3, 3, 3, 3, 7, 3, 3, 3, 7));
}

TEST_F(Formation, DifficultyAndLuckScaleTheIntro) {
    P_Pattern& pattern = BuildAsset<P_Pattern>("{IntroDifficultyMaxMultiplier: 3, IntroDifficultyRange: [10, 20]}");
    // 15 is halfway through the range, which gives 1 + 0.5 * (3 - 1) = 2.
    EXPECT_FLOAT_EQ(pattern.IntroDiffficulty(15, 0.5f), 2);
    // Values past the range count as its end. The higher second argument then takes a tenth off
    // the 3.
    EXPECT_FLOAT_EQ(pattern.IntroDiffficulty(99, 1), 2.7f);
    // The result does not drop below 1, whatever the second argument is here.
    EXPECT_FLOAT_EQ(pattern.IntroDiffficulty(0, 1), 1);
    // A range without width acts as a step: at its value the multiplier is 1, above it the full 3,
    // with no division by the width of zero.
    pattern.IntroDifficultyRange = {1, 1};
    EXPECT_FLOAT_EQ(pattern.IntroDiffficulty(1, 0.5f), 1);
    EXPECT_FLOAT_EQ(pattern.IntroDiffficulty(2, 0.5f), 3);
}

TEST_F(Formation, TagUtilitiesMapAndReplaceSlots) {
    P_PatternUtils utils;
    utils.inputPattern = BuildAsset<P_Pattern>("Enemies: [{EnemyTag: Diver}, {EnemyTag: diver}]");
    ASSERT_TRUE(utils.RetrieveTagsFromPool(EnemyPooler::SharedInstance));
    utils.SetupEnemyTagIDS();
    // The numbers are positions in the fixture's ItemsToPool, where EmptyPattern is 0 and Diver is
    // 2. Case matters, so `diver` is not found and gets -1.
    EXPECT_THAT(utils.enemyTagIDs, ElementsAre(2, -1));

    EXPECT_FALSE(utils.ReplaceEnemyTag(2, "Gunner"));
    EXPECT_THAT(TakeErrors(), ElementsAre("Can't replace enemy! Reason: ID 2 is out of the enemy array bounds!"));
    EXPECT_TRUE(utils.ReplaceEnemyTag(1, "Gunner"));
    // Replacing changes the tag in the pattern, and this call brings the list of IDs into line
    // with it.
    utils.UpdateEnemyTagIDs();
    EXPECT_THAT(utils.enemyTagIDs, ElementsAre(2, 3));
}

}  // namespace
}  // namespace vmag
