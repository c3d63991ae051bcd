#include "MachineTest.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/player/ChompCrystal.h"
#include "game/player/ChompEffects.h"
#include "game/player/ChompIndicator.h"
#include "game/player/ChompMachanic.h"
#include "game/player/PlayerChompPowers.h"
#include "game/player/PlayerCore.h"
#include "game/player/VMagBodyPart.h"
#include "game/player/VomitBar.h"

namespace vmag {
namespace {

using MachineParts = MachineTest;

TEST_F(MachineParts, CrystalsFillOneAfterAnotherAndTheJawsGlowWhenAllAreFull) {
    BuildMachine();
    Object& display = Build(R"(
        active: false
        components: {ChompIndicator: {useChompChargeEffects: true, crystals: [./A, ./B, ./C], chompJawGlow: ./Glow}}
        children: [{template: player/crystal, name: A}, {template: player/crystal, name: B},
                   {template: player/crystal, name: C}, {name: Glow}])");
    display.SetParent(stats->Owner());
    display.SetActive(true);
    ChompIndicator& indicator = *display.Get<ChompIndicator>();

    const std::pair<float, std::vector<float>> cases[] = {{1.5f, {1, 0.5f, 0}}, {3, {1, 1, 1}}, {0, {0, 0, 0}}};
    for (const auto& [charge, expected] : cases) {
        indicator.UpdateChompChargeInfo(charge);
        std::vector<float> shown;
        for (const auto crystal : indicator.crystals) {
            shown.push_back(crystal->chargedCrystal->visible ? crystal->CurrentOpacity() : 0);
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(indicator.chompJawGlow->IsActive(), charge == 3);
    }
}

TEST_F(MachineParts, AChargeEffectLastsItsMinimum) {
    BuildMachine("", "", R"(ChompEffects: {m_activationMethod: AtMaxCharge, m_minimumActivationDuration: 1,
                                           m_useSceneEvents: true})");
    bool on = false;
    stats->Get<ChompEffects>()->m_onActivation.Subscribe(&listener, [&] { on = true; });
    stats->Get<ChompEffects>()->m_onDeactivation.Subscribe(&listener, [&] { on = false; });
    stats->MaxOutChompCharge();
    Step();
    stats->currentChompCharge = 0;
    RunFor(0.9f);
    EXPECT_TRUE(on);
    RunFor(0.2f);
    EXPECT_FALSE(on);
}

TEST_F(MachineParts, TheOlderChompTakesAShareOfHealthAndReturns) {
    BuildMachine("", "", "ChompMachanic: {currentChompCharge: 2, chompDamageRatio: 0.25}");
    auto& enemy = AddEnemy({0, 2});
    ChompMachanic& chomp = *stats->Get<ChompMachanic>();
    chomp.enemiesWithInChompRange = chomp.desireChompTargets = {enemy};
    chomp.desireChompTarget = enemy;
    chomp.locationBeforeChomp = {1, 1, 0};
    chomp.isAutoChomping = true;
    ASSERT_TRUE(RunUntil([&] {
        chomp.UpdateAutoChomp();
        return !chomp.isAutoChomping;
    }));
    EXPECT_EQ(Lost(enemy), kSturdy / 2);
    EXPECT_THAT(chomp.desireChompPos, IsAt(1.f, 1.f));
}

TEST_F(MachineParts, ChompPowersLevelUpToTheirLimitAndGrowOnce) {
    const Object& jaws = Build(R"(
        components:
          SpriteRenderer: {}
          BoxCollider: {size: [2.25, 1]}
          PlayerChompBox: {}
          PlayerChompPowers: {VormagantHead: ., ChompCollider: ., MaxLevel: 3, ChompsNeededForLevel: 2,
                              ChompsNeededLevelMultiplier: 1.5, ChompDamageLevels: [10, 20], UseLevelEffects: true,
                              ChompLevelEffects: [Wider, Vacuum], ChompWiderSize: 4.5})");
    Step();
    PlayerChompPowers& powers = *jaws.Get<PlayerChompPowers>();
    std::vector<int> levels;
    for (int i = 0; i < 8; ++i) {
        powers.OnChomp();
        levels.push_back(powers.CurrentLevel);
    }
    EXPECT_THAT(levels, testing::ElementsAre(1, 2, 2, 2, 3, 3, 3, 3));
    EXPECT_EQ(powers.ChompDamage, 20);
    EXPECT_THAT(jaws.LocalScale(), IsAt(2.f, 1.f));
}

TEST_F(MachineParts, ASegmentMountsItsTurretAfterTheRollOrAtOnceWhenCutShort) {
    auto& segment = BuildWith<VMagBodyPart>("{turretTemplates: [player/crystal]}");
    segment.SpawnTurrentImmediately();
    segment.StartInstallTurret();
    RunFor(2.9f);
    EXPECT_EQ(segment.Owner().ChildCount(), 0);
    RunFor(0.2f);
    EXPECT_EQ(segment.Owner().ChildCount(), 1);

    segment.StartInstallTurret();
    segment.SpawnTurrentImmediately();
    RunFor(4);
    EXPECT_EQ(segment.Owner().ChildCount(), 2);
}

TEST_F(MachineParts, ALostCoreLeavesItsDummyFlying) {
    const Object& core = Build(R"(
        components: {PlayerCore: {DummyCore: ./Dummy, InitialForce: 2, InitialDirection: [1, 0, 0]}}
        children: [{name: Dummy, active: false, components: {Body3D: {gravityScale: 0}}}])");
    core.Get<PlayerCore>()->DestroyCore();
    RunFor(1);
    EXPECT_FALSE(core.IsActive());
    EXPECT_THAT(FindNamed("Dummy")->Position(), IsAt(2.f, 0.f));
}

TEST_F(MachineParts, TheAttackBarOverflowsAndTrailsItsLosses) {
    BuildCanvas(R"([{name: Bar, components: {VomitBar: {progressBar: ./A, overChargeProgressBar: ./B,
                                                        progressDepleteEffectBar: ./C, timerBar: ./D}},
                     children: [{name: A, components: &image {Image: {}}}, {name: B, components: *image},
                                {name: C, components: *image}, {name: D, components: *image}]}])");
    auto& bar = Named<VomitBar>("Bar");
    bar.UpdateProgressBar(14, false);
    bar.UpdateProgressBar(11, true);
    bar.UpdateTimerBar(2);
    EXPECT_FLOAT_EQ(bar.progressBar->FillAmount(), 1);
    EXPECT_FLOAT_EQ(bar.progressDepleteEffectBar->FillAmount(), 0.8f);
    RunFor(1);
    EXPECT_NEAR(bar.progressDepleteEffectBar->FillAmount(), 0.2f, 0.01f);
    EXPECT_NEAR(bar.timerBar->FillAmount(), 0.5f, 0.01f);
}

}  // namespace
}  // namespace vmag
