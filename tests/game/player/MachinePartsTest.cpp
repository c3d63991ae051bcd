/*
 * Checks single parts of the machine in isolation: the chomp display, the older chomp, its powers,
 * turret mounting, the ground trail, the death countdown and the attack bar. Parts that need the
 * player hang on a machine from BuildMachine, while the rest stand on small objects built from
 * YAML. State is mostly set directly on public fields, and the clock is then run for a chosen
 * time, so many expectations sit just before and just after a time limit.
 */
#include "MachineTest.h"
#include "engine/content/Content.h"
#include "engine/content/Yaml.h"
#include "engine/physics/Body.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/player/ChompCrystal.h"
#include "game/player/ChompEffects.h"
#include "game/player/ChompIndicator.h"
#include "game/player/ChompMachanic.h"
#include "game/player/PlayerChompPowers.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerDeathSequence.h"
#include "game/player/VMagBodyPart.h"
#include "game/player/VMagGroundTrail.h"
#include "game/player/VomitBar.h"
#include "game/weapons/Turret.h"

namespace vmag {
namespace {

using MachineParts = MachineTest;

TEST_F(MachineParts, CrystalsFillOneAfterAnotherAndTheJawsGlowWhenAllAreFull) {
    BuildMachine();
    // Built inactive and switched on only after it hangs under the head, so the indicator first
    // becomes active with the player's object above it.
    Object& display = Build(R"(
        active: false
        components: {ChompIndicator: {useChompChargeEffects: true, crystals: [./A, ./B, ./C], chompJawGlow: ./Glow}}
        children: [{template: player/crystal, name: A}, {template: player/crystal, name: B},
                   {template: player/crystal, name: C}, {name: Glow}])");
    display.SetParent(stats->Owner());
    display.SetActive(true);
    ChompIndicator& indicator = *display.Get<ChompIndicator>();

    // Each crystal holds one unit of charge: 1.5 fills the first, half fills the second and leaves
    // the third empty. The zero case comes after the full one, so it also proves that the glow
    // goes out again.
    const std::pair<float, std::vector<float>> cases[] = {{1.5f, {1, 0.5f, 0}}, {3, {1, 1, 1}}, {0, {0, 0, 0}}};
    for (const auto& [charge, expected] : cases) {
        indicator.UpdateChompChargeInfo(charge);
        std::vector<float> shown;
        for (const auto crystal : indicator.crystals) {
            // A hidden crystal counts as 0 whatever opacity it still carries.
            shown.push_back(crystal->chargedCrystal->visible ? crystal->CurrentOpacity() : 0);
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(indicator.chompJawGlow->IsActive(), charge == 3);
    }
}

TEST_F(MachineParts, TheReticleAndItsLineShowOnATargetWhileTheChargeIsFull) {
    BuildMachine();
    Object& display = Build(R"(
        active: false
        components: {ChompIndicator: {reticleTransform: ./Reticle, isUsingLineIndicator: true}}
        children: [{name: Reticle, components: {SpriteRenderer: {}, LineRenderer: {}}}])");
    display.SetParent(stats->Owner());
    display.SetActive(true);
    ChompIndicator& indicator = *display.Get<ChompIndicator>();
    const SpriteRenderer& reticle = *indicator.reticleTransform->Get<SpriteRenderer>();
    // A target alone is not enough: with no charge the reticle is still fully transparent after
    // 0.4 seconds.
    indicator.UpdateChompTarget(Build("position: [0, 2]"));
    RunFor(0.4f);
    EXPECT_EQ(reticle.color.a, 0);

    indicator.UpdateChompChargeInfo(3);
    RunFor(0.4f);
    EXPECT_EQ(reticle.color.a, 1);
    // The line stops 0.15 short at both ends: the target at y = 2 gives 1.85, and the head at y =
    // -3 gives -2.85.
    EXPECT_THAT(indicator.lineIndicator->points, testing::ElementsAre(IsAt(0.f, 1.85f), IsAt(0.f, -2.85f)));

    indicator.UpdateChompTarget(nullptr);
    Step();
    EXPECT_FALSE(reticle.visible || indicator.lineIndicator->visible);
}

TEST_F(MachineParts, AChargeEffectLastsItsMinimum) {
    BuildMachine("", "", R"(ChompEffects: {m_activationMethod: AtMaxCharge, m_minimumActivationDuration: 1,
                                           m_useSceneEvents: true})");
    bool on = false;
    stats->Get<ChompEffects>()->m_onActivation.Subscribe(&listener, [&] { on = true; });
    stats->Get<ChompEffects>()->m_onDeactivation.Subscribe(&listener, [&] { on = false; });
    stats->MaxOutChompCharge();
    Step();
    // The charge is gone after a single step, so from here on only the minimum duration of one
    // second keeps the effect on. It must survive 0.9 seconds and be over after 1.1.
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
    // The fields are filled in by hand to start in the middle of an automatic chomp, with one
    // enemy both in range and chosen. The loop below then drives UpdateAutoChomp itself until the
    // flag drops.
    chomp.enemiesWithInChompRange = chomp.desireChompTargets = {enemy};
    chomp.desireChompTarget = enemy;
    chomp.locationBeforeChomp = {1, 1, 0};
    chomp.isAutoChomping = true;
    ASSERT_TRUE(RunUntil([&] {
        chomp.UpdateAutoChomp();
        return !chomp.isAutoChomping;
    }));
    // Two charges at a share of 0.25 each take half of the 10000 health, so the share is measured
    // against the full health and not against what is left, which would give 4375.
    EXPECT_EQ(Lost(enemy), kSturdy / 2);
    // The chomp ends by aiming back at locationBeforeChomp, not at the place where the head was
    // built.
    EXPECT_THAT(chomp.desireChompPos, IsAt(1.f, 1.f));
}

TEST_F(MachineParts, TheOlderChompPrefersABossAndMultipliesItsShare) {
    BuildMachine("", "", "ChompMachanic: {currentChompCharge: 1, chompDamageRatio: 0.0625, chompBossRadius: 20}");
    auto& boss = AddBoss();
    ChompMachanic& chomp = *stats->Get<ChompMachanic>();
    // The boss is registered by hand before the chomp, which finds it through this list of its
    // own.
    chomp.RegisterBoss(boss);
    chomp.ChompClosestEnemy(true);
    EXPECT_FALSE(chomp.BossChomp(false)) << "the charge is spent";
    // The plain share is 0.0625 of 10000, which is 625, and a boss takes five times that. The
    // refused second chomp adds nothing.
    EXPECT_EQ(Lost(boss), 5 * 625);
}

TEST_F(MachineParts, ChompPowersLevelUpToTheirLimitAndGrowOnce) {
    // One object serves as head, collider and powers at once, so widening the jaws shows directly
    // in its own scale.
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
    // Level 2 comes with the second chomp. The next level needs 2 * 1.5 = 3 more, so it comes with
    // the fifth, and the limit of 3 holds from there on.
    EXPECT_THAT(levels, testing::ElementsAre(1, 2, 2, 2, 3, 3, 3, 3));
    EXPECT_EQ(powers.ChompDamage, 20);
    // The width goes from 2.25 to 4.5, a factor of 2 in x alone. The chomps after the limit must
    // not apply that factor again.
    EXPECT_THAT(jaws.LocalScale(), IsAt(2.f, 1.f));
}

TEST_F(MachineParts, ASegmentMountsItsTurretAfterTheRollOrAtOnceWhenCutShort) {
    auto& segment = BuildWith<VMagBodyPart>("{}");
    segment.turretTemplates = {Content::BuildTemplate(
        ParseYaml("components: {Turret: {projectileName: Pellet, shootPoints: [.], initialDelay: 0.3}}", "turret"))};
    // With no installation under way this call must mount nothing, which the child count of 0
    // below confirms.
    segment.SpawnTurrentImmediately();
    segment.StartInstallTurret();
    // The roll takes about three seconds: at 2.9 the segment is still empty, and at 3.1 it carries
    // the turret.
    RunFor(2.9f);
    EXPECT_EQ(segment.Owner().ChildCount(), 0);
    RunFor(0.2f);
    ASSERT_EQ(segment.Owner().ChildCount(), 1);

    segment.StartInstallTurret();
    segment.SpawnTurrentImmediately();
    // Four seconds are longer than a whole roll, so an installation that was cut short but still
    // ran to its end would show up here as a third child.
    RunFor(4);
    ASSERT_EQ(segment.Owner().ChildCount(), 2);
    // The newer turret takes over, and the one mounted before it falls silent although it stays
    // attached.
    EXPECT_FALSE(segment.Owner().Child(0).Get<Turret>()->isFiring);
    EXPECT_TRUE(segment.Owner().Child(1).Get<Turret>()->isFiring);
}

TEST_F(MachineParts, RocksFlyBehindAMachineThatAdvancesAndAheadOfOneThatBacksUp) {
    // Both particle systems are the same YAML node, reused through an anchor, and neither plays by
    // itself, so any emission comes from the trail component.
    Object& machine = Build(R"(
        components: {VMagGroundTrail: {vMagTransform: ., behindRockParticles: ./Behind, inFrontRockParticles: ./Ahead,
                                       vMagSpeedMax: 2}}
        children: [{name: Behind, components: &rocks {ParticleSystem: {loop: true, playOnEnable: false}}},
                   {name: Ahead, components: *rocks}])");
    Step();
    const VMagGroundTrail& trail = *machine.Get<VMagGroundTrail>();
    const std::tuple<float, bool, bool> cases[] = {{5, true, false}, {-5, false, true}, {0, false, false}};
    for (const auto& [move, behind, ahead] : cases) {
        machine.Move({0, move, 0});
        Step();
        // The jump of 5 in one step is clamped to vMagSpeedMax: 1/3 + 2 forwards and 1/3 - 2
        // backwards. At rest the 1/3 remains, yet neither system emits, so the rocks depend on the
        // machine's own motion and not on the total.
        EXPECT_FLOAT_EQ(trail.TotalSpeed, 1.f / 3 + Clamp(move, -2, 2));
        EXPECT_EQ(trail.behindRockParticles->IsEmitting(), behind);
        EXPECT_EQ(trail.inFrontRockParticles->IsEmitting(), ahead);
    }
}

TEST_F(MachineParts, AWreckWithANukeBeepsItsCountBeforeThePanel) {
    BuildMachine("", "", R"(PlayerDeathSequence: {playerTransform: ., playerHealth: ., SloMoScale: 1, ReviveSpeed: 1,
                                                  ShouldFall: false, DoNuke: true, NukeDelay: 2})");
    PlayerDeathSequence& death = *Find<PlayerDeathSequence>();
    // The template and the canvas are assigned before the damage, since the countdown starts with
    // the death and uses both.
    death.NukeBeepTemplate = Build("{tag: Beep, active: false}");
    death.gameHUDCanvas = BuildWith<Canvas>("{}");
    stats->DoDamage(1000, false, true);
    const double diedAt = Clock::PreciseTime();
    std::vector<float> beeps;
    // Rounds to the nearest half second, so the few steps by which an event is noticed late do not
    // matter: 0.52 becomes 0.5.
    const auto secondsSinceDeath = [&] { return Round(2 * static_cast<float>(Clock::PreciseTime() - diedAt)) / 2; };
    ASSERT_TRUE(RunUntil([&] {
        if (const Ref<Object> beep = FindTagged("Beep")) {
            beeps.push_back(secondsSinceDeath());
            // Switched off once it is noted, so that the next pass does not record the same beep
            // again.
            beep->SetActive(false);
        }
        return !death.gameHUDCanvas->IsEnabled();
    }));
    // Four beeps half a second apart fill the delay of 2 seconds; at its end the HUD canvas goes
    // off instead of a fifth beep.
    EXPECT_THAT(beeps, testing::ElementsAre(0, 0.5f, 1, 1.5f));
    EXPECT_EQ(secondsSinceDeath(), 2);
}

TEST_F(MachineParts, ALostCoreLeavesItsDummyFlying) {
    const Object& core = Build(R"(
        components: {PlayerCore: {DummyCore: ./Dummy, InitialForce: 2, InitialDirection: [1, 0, 0]}}
        children: [{name: Dummy, active: false, components: {Body3D: {gravityScale: 0}}}])");
    core.Get<PlayerCore>()->DestroyCore();
    RunFor(1);
    EXPECT_FALSE(core.IsActive());
    // With gravity off, a force of 2 along x moves the dummy 2 units in one second, so it acts as
    // a starting speed. The dummy flies on although the core itself is inactive.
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
    // Full is 10, and the excess is measured against 5: 14 shows 4/5 = 0.8, and 11 shows 1/5 =
    // 0.2. The trailing bar still stands at the old excess right after the loss and reaches the
    // new one within a second.
    EXPECT_FLOAT_EQ(bar.progressDepleteEffectBar->FillAmount(), 0.8f);
    RunFor(1);
    EXPECT_NEAR(bar.progressDepleteEffectBar->FillAmount(), 0.2f, 0.01f);
    // Half of the two seconds have passed.
    EXPECT_NEAR(bar.timerBar->FillAmount(), 0.5f, 0.01f);
}

}  // namespace
}  // namespace vmag
