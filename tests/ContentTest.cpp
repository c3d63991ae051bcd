#include "engine/content/Validation.h"
#include "support/SceneTest.h"

namespace vmag {

using ShippedContent = SceneTest;
using ContentValidation = SceneTest;

TEST_F(ShippedContent, IsValid) {
    for (const std::string& problem : ValidateContent()) ADD_FAILURE() << problem;
    TakeErrors();
}

TEST_F(ContentValidation, RejectsUnknownPoolTagsAndBossesThatEndALevelWrongly) {
    const auto stage = [](const std::string& waves) {
        return "{type: LevelStage, Name: Test, UseWaveBuckets: false, Data: {WavesInLevel: [" + waves + "]}}";
    };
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
        EXPECT_THAT(Validate([&] { BuildAsset<Asset>(asset); }), testing::Contains(testing::HasSubstr(complaint)));
    }
    TakeErrors();
}

}  // namespace vmag
