/*
 * Runs the content checks on everything shipped, where each problem found is a failure, and on
 * small faulty assets written out here, where a certain complaint must come up.
 */
#include "engine/content/Blueprint.h"
#include "engine/content/Validation.h"
#include "game/loot/Pickup.h"
#include "support/SceneTest.h"

namespace vmag {

using ShippedContent = SceneTest;
using ContentValidation = SceneTest;

TEST_F(ShippedContent, IsValid) {
    for (const std::string& problem : ValidateContent()) ADD_FAILURE() << problem;
    TakeErrors();
}

TEST_F(ContentValidation, RejectsUnknownPoolTagsAndBossesThatEndALevelWrongly) {
    // Wraps the waves in a stage of one level, so that "wave 0" in a complaint is the first of the
    // list.
    const auto stage = [](const std::string& waves) {
        return "{type: LevelStage, Name: Test, UseWaveBuckets: false, Data: {WavesInLevel: [" + waves + "]}}";
    };
    // This wave asks for a boss health of 0.5. Though waves/citadel follows it in the last case,
    // its boss must have isFinalBoss true, whereas waves/condor in the same place must have it
    // false.
    const std::string retreats = "{IsBossWave: true, BossTag: BossCondorVanguard, NeededBossHealthPercentage: 0.5}";
    const std::pair<std::string, std::string> mistakes[] = {
        {"{type: P_Pattern, Enemies: [{EnemyTag: swarmEnemy}]}", "\"swarmEnemy\""},
        {"{type: EnemyBucket, defaultEnemies: [SwarmEnemy, Nobody]}", "\"Nobody\""},
        {"{type: ProjectileSet, hitEffectName: SwarmEnemy}", "no EffectPooler"},
        {stage("waves/vanguard"), "wave 0 needs a boss whose isFinalBoss is true"},
        {stage("waves/condor, waves/citadel"), "wave 0 needs a boss whose isFinalBoss is false"},
        {stage(retreats + ", waves/citadel"), "wave 0 needs a boss whose isFinalBoss is true"},
    };
    for (const auto& [asset, complaint] : mistakes) {
        // Other complaints may come up beside the expected one, as Contains asks for one match.
        EXPECT_THAT(Validate([&] { BuildAsset<Asset>(asset); }), testing::Contains(testing::HasSubstr(complaint)));
    }
    TakeErrors();
}

TEST_F(ContentValidation, RejectsOlderPickupsThatTheMachineCannotHear) {
    const auto pickup = [](const std::string& fields) { return "components: {IRunnerPickup: {" + fields + "}}"; };
    EXPECT_THAT(Validate([&] { Build(pickup("MessageToSend: StartTurret")); }), testing::IsEmpty());
    EXPECT_THAT(Validate([&] { Build(pickup("MessageToSend: LevelUp, AutoFirePickup: true")); }), testing::IsEmpty());
    EXPECT_THAT(Validate([&] { Build(pickup("MessageToSend: LevelUp")); }),
                testing::ElementsAre(testing::HasSubstr("IRunnerAbilities has no operation LevelUp")));

    TakeErrors();

    // A machine whose head has lost the component that hears LevelUp. The pickup that passed above
    // must now fail against it.
    const Blueprint unarmed = Blueprint::FromDocument(
        ParseYaml("{template: player/machine, set: {Head/components: {VormagantAutoFire: remove}}}", "test"));
    Problems problems;
    Build(pickup("MessageToSend: LevelUp, AutoFirePickup: true")).Get<IRunnerPickup>()->CheckHeardBy(unarmed, problems);
    EXPECT_THAT(problems, testing::ElementsAre(testing::HasSubstr("has no VormagantAutoFire to hear LevelUp")));
}

}  // namespace vmag
