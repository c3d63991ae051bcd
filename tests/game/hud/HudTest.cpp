/*
 * Drives the HUD widgets in small scenes written inline and checks what they show after set
 * amounts of time. A test builds its objects, usually steps a frame, then deals damage or calls a
 * widget directly and reads colours, positions, widths or digits back from those objects. Widgets
 * are reached by name, by component or through a shared instance. Some tests set the clock's scale
 * to zero, which tells effects that run in real time from those that stop with the game.
 */
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/hud/BackgroundFade.h"
#include "game/hud/BackgroundOverlay.h"
#include "game/hud/DamageEffects.h"
#include "game/hud/DamageFlash.h"
#include "game/hud/DamageNumPop2.h"
#include "game/hud/DamageNumPop3.h"
#include "game/hud/NumberLerpText.h"
#include "game/hud/PopupManager.h"
#include "game/hud/SegmentedHealtBar.h"
#include "game/hud/SlicedImageManualFill.h"
#include "game/run/Health.h"
#include "game/waves/W_WaveController.h"
#include "support/InterfaceTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;

class Hud : public InterfaceTest {
public:
    // Builds a machine with the given health and a bar of six cores, A to F, that follows it. The
    // scene goes through fmt::format, so literal braces are doubled and the single pair left takes
    // maxHealth. The intro lasts one second at constant speed; a test that wants the whole bar has
    // to run past it first.
    SegmentedHealtBar& BuildBar(int maxHealth) {
        BuildCanvas(fmt::format(R"(
- {{name: Machine, components: {{Health: {{maxHealth: {}}}}}}}
- name: Bar
  components:
    UiRect: {{}}
    HorizontalLayout: {{}}
    AudioSource: {{group: mixer/effects}}
    SegmentedHealtBar: {{PlayerHealth: ../Machine, SegmentHolder: ., GlowImage: ., Head: ../Machine, Tail: ../Machine,
      segmentAudio: ., Segments: [./A, ./B, ./C, ./D, ./E, ./F], warningColor: "#ff0", dangerColor: "#f00",
      DamagedSprites: [hud/core_broken_white], damageScales: [[1, 1, 1]], damagePitches: [1],
      introDuration: 1, speedCurve: [[0, 1]]}}
  children: [{{template: hud/core, name: A}}, {{template: hud/core, name: B}}, {{template: hud/core, name: C}},
             {{template: hud/core, name: D}}, {{template: hud/core, name: E}}, {{template: hud/core, name: F}}])",
                                maxHealth));
        Step();
        return Named<SegmentedHealtBar>("Bar");
    }
    // Joins the names of the active cores in the order of Segments, so "DEF" means that A, B and C
    // are broken or have not been shown yet.
    static std::string Shown(const SegmentedHealtBar& bar) {
        std::string names;
        for (const auto& segment : bar.Segments) names += segment->Owner().IsActive() ? segment->Owner().name : "";
        return names;
    }
    // Works only in a scene that has an object named Machine with a Health component.
    static void Hit(int damage) { Named<Health>("Machine").DoDamage(damage, false, false); }

    // A digit for each slot that shows, and a dash for each that does not.
    static std::string Digits(const DigitDisplay& display, const std::vector<Ref<Sprite>>& set) {
        std::string text;
        // The index of the slot's sprite is added to '0', so the set must hold the sprites for 0
        // to 9 in that order.
        for (const auto& slot : display.spriteRenders) text += slot->visible ? '0' + IndexOf(set, slot->sprite) : '-';
        return text;
    }
};

TEST_F(Hud, CoresBreakWithTheirShareAndComeBackWithHealth) {
    SegmentedHealtBar& bar = BuildBar(100);
    int losses = 0;
    bar.OnCoreLoss.Subscribe(&listener, [&] { ++losses; });
    // Lets the one-second intro finish, so that a core that is absent afterwards is a broken one.
    RunFor(1.1f);
    Hit(60);
    // Six cores share 100 health, about 16.7 each, and they break from A on. With 40 left, A, B
    // and C are gone and D, which covers 33.3 to 50, is only partly filled and takes the warning
    // colour.
    EXPECT_EQ(Shown(bar), "DEF");
    EXPECT_EQ(losses, 3);
    const auto fourthCore = bar.Segments[3]->Owner().Child(0).Get<Image>();
    EXPECT_EQ(fourthCore->color, bar.warningColor);

    Named<Health>("Machine").Heal(27);
    // 67 health is just above 66.7, the bottom of B's share, so both B and C return. D is full
    // again and has the same colour as F.
    EXPECT_EQ(Shown(bar), "BCDEF");
    EXPECT_EQ(fourthCore->color, bar.Segments[5]->Owner().Child(0).Get<Image>()->color);
    Hit(17);
    // 67 - 17 = 50, which is exactly where C's share ends and D's begins.
    EXPECT_EQ(Shown(bar), "DEF") << "a core breaks exactly at the bottom of its share";
    Hit(50);
    EXPECT_EQ(Shown(bar), "");
}

TEST_F(Hud, TheIntroSkipsCoresThatAreAlreadyBroken) {
    SegmentedHealtBar& bar = BuildBar(60);
    RunFor(0.25f);
    // Six cores in one second is one about every 0.17 seconds, so the second has begun at 0.25.
    EXPECT_EQ(Shown(bar), "AB");
    Hit(30);
    RunFor(1);
    // Each core stands for 10 health here. The hit leaves 30, which breaks A and B while they show
    // and C before its turn; the intro must go on with D, E and F without bringing C up.
    EXPECT_EQ(Shown(bar), "DEF");
}

TEST_F(Hud, HitsFlashTheVignetteByTheirSizeAndMoveTheStopper) {
    BuildCanvas(R"(
- name: Machine
  components:
    Health: {maxHealth: 500}
    Image: {color: "#f000", fillAmount: 0.25}
    DamageFlash: {ImageToFlash: ., FadeDuration: 0.2, FlashColor: "#f00", FullHealthColor: "#f000"}
    DamageEffects: {PlayerHealth: ., minDamage: 10, maxDamage: 50, useVignette: true, DamageVignette: .,
                    minVignetteOpacity: 0.2, maxVignetteOpacity: 0.8, useFillStopper: true, HealthBarImage: .,
                    HealthBarFillStoper: ../Stopper, fillStopStartPos: 100, fillStopEndPos: -100}
- {name: Stopper, components: {UiRect: {}}})");
    Step();
    // The start position belongs to a full bar and the end position to an empty one: a fill of
    // 0.25 gives -100 + 200 * 0.25 = -50.
    EXPECT_THAT(Named("Stopper").AnchoredPosition(), IsAt(-50, 0));
    // Damage of 30 is halfway from 10 to 50, so the opacity is halfway from 0.2 to 0.8. A hit of
    // 90 is held at the maximum of 0.8, and one of exactly 10 gives no flash at all rather than
    // one of 0.2. The health of 500 outlasts the total of 130.
    for (const auto& [damage, opacity] : {std::pair(10, 0.f), {30, 0.5f}, {90, 0.8f}}) {
        Hit(damage);
        EXPECT_FLOAT_EQ(Named<Image>("Machine").color.a, opacity) << damage;
        // Longer than the fade of 0.2 seconds, so each hit starts from a clear vignette.
        RunFor(0.3f);
        EXPECT_EQ(Named<Image>("Machine").color.a, 0);
    }
}

TEST_F(Hud, TheBarFadesAtTheStartAndKnowsTheMachinesSide) {
    Object& bar = Build(R"(
- components:
    Image: {}
    Animator: {states: {Side: {by: LeftRight, keys: {Glow/position.x: [[-1, -50], [1, 50]]}}}}
    DamageEffects: {PlayerHealth: /Machine, HealthBarAnimator: ., useHealthBarFollow: true, useHealthBarFade: true,
                    HealthGlowImage: ./Glow, fadeHealthPercentStart: 0.5, fadeDuration: 1, minFadeAlpha: 0.2}
  children: [{name: Glow, components: {Image: {}}}]
- {name: Machine, components: {Health: {maxHealth: 100}}}
- {position: [0, 0, -10], components: {Camera: {}}})");
    Object& machine = *FindNamed("Machine");
    // With game time stopped, the fade can only advance in real time.
    Clock::SetScale(0);
    RunFor(0.5f);
    // Halfway through the one-second fade, alpha is halfway from 1 to 0.2. The glow is a separate
    // image and must keep its full alpha, as checked below.
    EXPECT_NEAR(bar.Get<Image>()->color.a, 0.6f, 0.03f);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(bar.Get<Image>()->color.a, 0.2f);
    EXPECT_EQ(bar.Child(0).Get<Image>()->color.a, 1);

    // The camera stands at z = -10, so a depth of 10 gives the right edge of the view in the plane
    // where the machine moves.
    const float edge = Camera::Main()->ViewportToWorld({1, 1, 10}).x;
    // The expected side is minus the machine's x divided by the edge, held between -1 and 1: half
    // the edge gives -0.5, and three times the edge still gives -1.
    for (const auto& [x, side] : {std::pair(-edge, 1.f), {0.f, 0.f}, {edge / 2, -0.5f}, {edge * 3, -1.f}}) {
        machine.SetPosition({x, 0, 0});
        Step();
        EXPECT_NEAR(bar.Get<Animator>()->GetFloat("LeftRight"), side, 1e-4f) << x;
    }
}

TEST_F(Hud, TheEffectsOnCallShowHowLittleHealthIsLeft) {
    BuildCanvas(R"(
- name: Machine
  components:
    Health: {maxHealth: 100}
    SpriteRenderer: {}
    DamageEffects: {PlayerHealth: ., useVMColor: true, lowHealthColor: "#f00", HealthBarImage: ../Bar,
                    HealthGlowImage: ../Glow, glowMaxOpacity: 0.8, WarningImage: ../Warning, BackgroundRenderer: ../Ground,
                    damageCracks: [{CrackImage: ../Crack, healthPercentStart: 75, healthPercentEnd: 25, maxOpacity: 0.6}],
                    vmagDamages: [{Object: ../Smoke, healthPercentStart: 60, healthPercentEnd: 30, disableAtEnd: true}]}
- {name: Bar, components: {Image: {color: "#0f0"}}}
- {name: Glow, components: {Image: {}}}
- {name: Warning, components: {Image: {}}}
- {name: Crack, components: {Image: {}}}
- {name: Ground, components: {SpriteRenderer: {}}}
- {name: Smoke, components: {UiRect: {}}})");
    Step();
    DamageEffects& effects = Named<DamageEffects>("Machine");
    struct Case {
        float hp;
        float crack;
        float warning;
        bool smoke;
        Color tint;
    };
    // The last case returns to full health after the low ones, so each effect must also undo
    // itself. Cracks grow from 75% down to 25%, so 50% gives half of 0.6. Smoke is on between 60%
    // and 30%: on at 50%, off at 25% because of disableAtEnd, and off at full health.
    for (const Case& c : {Case{0.5f, 0.3f, 0, true, kWhite}, Case{0.25f, 0.6f, 0.5f, false, {1.25f, 0.625f, 0.625f, 1}},
                          Case{1, 0, 0, false, kWhite}}) {
        SCOPED_TRACE(c.hp);
        // The effects take the health share as their argument, so the machine's own Health stays
        // untouched and the order of the calls does not matter to the checks.
        for (const auto effect :
             {&DamageEffects::UpdateCracks, &DamageEffects::UpdateHealthBarColor, &DamageEffects::UpdateHealthBarGlow,
              &DamageEffects::DoHealthWarning, &DamageEffects::UpdateBackgroundColor, &DamageEffects::UpdateVmagDamage,
              &DamageEffects::UpdateVmagColor}) {
            (effects.*effect)(c.hp);
        }
        EXPECT_FLOAT_EQ(Named<Image>("Crack").color.a, c.crack);
        EXPECT_FLOAT_EQ(Named<Image>("Warning").color.a, c.warning);
        EXPECT_FLOAT_EQ(Named<Image>("Glow").color.a, 0.8f * (1 - c.hp));
        // The bar moves from its own green to the low-health red: at 0.25 it is three quarters red
        // and one quarter green.
        EXPECT_EQ(Named<Image>("Bar").color, (Color{1 - c.hp, c.hp, 0, 1}));
        EXPECT_EQ(Named<SpriteRenderer>("Ground").material->color, (Color{1, c.hp, c.hp, 1}));
        EXPECT_EQ(Named<SpriteRenderer>("Machine").material->tint, c.tint);
        EXPECT_EQ(effects.vmagDamages[0].Object->IsActive(), c.smoke);
    }
}

TEST_F(Hud, TheBarsFlashAndGradientPlayThroughAFreezeAndTheGradientOnlyOnce) {
    BuildCanvas(R"(
- name: Bar
  components:
    Health: {maxHealth: 100}
    Image: {color: "#000", fillAmount: 0.4}
    Animator: {realTime: true, states: {Rest: {}, Jolt: {when: BigDamage}}}
    DamageEffects: {PlayerHealth: ., maxDamage: 40, HealthBarImage: ., HealthBarAnimator: ., HealthBarFlashImage: ../Flash,
                    flashDuration: 0.3, flashFadeDuration: 0.2, HealthGradientImage: ../Gradient, gradientDuration: 0.3,
                    healthGradients: [{healthPercentStart: 50, toOpacity: 0.7}, {healthPercentStart: 20, toOpacity: 1}]}
- {name: Flash, components: {Image: {}}}
- {name: Gradient, components: {Image: {}}})");
    Step();
    Clock::SetScale(0);
    DamageEffects& effects = Named<DamageEffects>("Bar");
    const Image& flash = Named<Image>("Flash");
    const Image& gradient = Named<Image>("Gradient");
    effects.DoHealthBarFlash(20);
    effects.DoHealthBarAnimation(20);
    effects.DoHealthBarGradient(0.4f);
    RunFor(0.25f);
    // Damage of 20 is half of maxDamage, hence the half grey. The flash also copies the bar's fill
    // of 0.4, so that it covers only the filled part.
    EXPECT_EQ(flash.color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(flash.FillAmount(), 0.4f);
    EXPECT_EQ(gradient.color.a, 0.7f);
    EXPECT_TRUE(effects.HealthBarAnimator->IsInState("Jolt"));

    RunFor(0.4f);
    // 0.3 is still in the band between 50% and 20% whose gradient has already played, so nothing
    // may start. The check comes 0.2 seconds later, within the gradient's 0.3 seconds, when a
    // second play would still be visible.
    effects.DoHealthBarGradient(0.3f);
    RunFor(0.2f);
    EXPECT_EQ(flash.color.a, 0);
    EXPECT_EQ(gradient.color.a, 0);
}

TEST_F(Hud, AHeldFlashGlowsOnItsRendererUntilItIsStopped) {
    Object& hull = Build(R"(
components:
  SpriteRenderer: {}
  DamageFlash: {FlashDuration: 0.2, FadeDuration: 0.1, lerpColorByHealth: true, LowHealthColor: "#f00", FullHealthColor: "#00f"})");
    hull.Get<DamageFlash>()->DoFlash(0, 100, 25, true, 1);
    // Far longer than the flash and fade times together, so only the hold can keep the glow white.
    RunFor(1);
    EXPECT_EQ(hull.Get<SpriteRenderer>()->material->emission, kWhite);
    hull.Get<DamageFlash>()->StopFlash();
    RunFor(0.2f);
    // With health at 25 of 100, the colour lies a quarter of the way from red to blue: 0.75 red
    // and 0.25 blue.
    EXPECT_EQ(hull.Get<SpriteRenderer>()->material->emission, (Color{0.75f, 0, 0.25f, 1}));
}

TEST_F(Hud, FillWidgetsFollowTheirShare) {
    BuildCanvas(R"(
- {name: Gauge, components: {Image: {fillAmount: 0.5}, SlicedImageManualFill: {image: ., minWidth: 10, maxWidth: 110}}}
- name: Marker
  components:
    UiRect: {}
    Image: {}
    ImageFollowFill: {fillImageToFollow: ../Gauge, endPoint: [0, 200], changeWidthAsFilled: true,
                      toggleSpritesAfterPosition: true, enablePositionToReach: [0, 20], disablePositionToReach: [0, 180]})");
    Named<SlicedImageManualFill>("Gauge").SetImageFill(0.25f, true);
    Step();
    // With true, the share counts from the other end: 110 - 100 * 0.25 = 85. Only the width
    // changes; the image's own fill stays 0.5, which is why the marker stands halfway, at 100.
    EXPECT_FLOAT_EQ(Named("Gauge").Width(), 85);
    EXPECT_THAT(Named("Marker").AnchoredPosition(), IsAt(0, 100));
    EXPECT_FLOAT_EQ(Named("Marker").Width(), 50);
    EXPECT_TRUE(Named<Image>("Marker").IsEnabled());
    Named<Image>("Gauge").SetFillAmount(1);
    Step();
    // A full gauge puts the marker at y = 200, beyond the 180 at which it is switched off.
    EXPECT_FALSE(Named<Image>("Marker").IsEnabled());
}

TEST_F(Hud, UrgentBannersPushOnlyEachOtherOut) {
    BuildCanvas(R"(
- name: Banners
  components: {PopupManager: {NormalPopupPosition: ., UrgentPopupPosition: ., Popups: [./All/A, ./All/B, ./All/C]}}
  children:
    - name: All
      active: false
      children:
        - {template: hud/banner, name: A, components: {Popup: {Name: News}}}
        - {template: hud/banner, name: B, components: {Popup: {Name: First, UrgentPopup: true}}}
        - {template: hud/banner, name: C, components: {Popup: {Name: Second, UrgentPopup: true}}})");
    Step();
    PopupManager& banners = *PopupManager::SharedInstance;
    const auto running = [&] {
        return std::vector{banners.FindPopup("News")->Active, banners.FindPopup("First")->Active,
                           banners.FindPopup("Second")->Active};
    };
    // Second pushes out First, since both are urgent, but News stays. The unknown name must be
    // passed over without disturbing the banners around it.
    for (const auto name : {"News", "First", "Unknown", "Second"}) banners.PerformPopup(name);
    RunFor(0.5f);
    EXPECT_THAT(running(), ElementsAre(true, false, true));

    Clock::SetScale(0);
    // Banners run on game time, so two real seconds during a freeze do not end News. Stopping one
    // by name still takes effect without a frame.
    RunFor(2);
    banners.StopPopup("Second", true);
    EXPECT_THAT(running(), ElementsAre(true, false, false));
    Clock::SetScale(1);
    RunFor(1);
    EXPECT_THAT(running(), ElementsAre(false, false, false));
    EXPECT_EQ(banners.FindPopup("News")->Owner().LocalPosition(), banners.OffScreen());
}

TEST_F(Hud, DamageNumbersShowFourDigitsAtMost) {
    DamageNumPop3& number = *Build("template: hud/damage_number").Get<DamageNumPop3>();
    // The one object is reused without a pause, so slots left over from a longer number must be
    // hidden again, as in 305 followed by 42.
    for (const auto& [amount, digits] : {std::pair(7, "---7"), {305, "-305"}, {42, "--42"}, {12345, "9999"}}) {
        number.PopDamage({}, amount, false, false);
        EXPECT_EQ(Digits(number, number.numbers), digits);
    }
}

TEST_F(Hud, TheTwoKindsOfDamageNumberTakeTurnsOnOneObject) {
    Object& pooled = Build("template: hud/damage_number");
    Object& enemy = Build("name: Enemy");
    DamageNumPop3& animated = *pooled.Get<DamageNumPop3>();
    DamageNumPop2& computed = *pooled.Get<DamageNumPop2>();
    const auto units = animated.spriteRenders[3];

    animated.PopDamage(&enemy, 123, true, false);
    RunFor(0.4f);
    EXPECT_EQ(Digits(animated, animated.critNumbers), "-123");
    EXPECT_EQ(units->color.a, 1);
    ASSERT_TRUE(RunUntil([&] { return !pooled.IsActive(); }, 1));

    pooled.SetActive(true);
    computed.PopDamage(&enemy, 8, false);
    // No frame runs between the call and these checks, so PopDamage itself has to undo whatever
    // alpha, rotation and offset the animated kind left on the shared digits.
    EXPECT_EQ(units->color.a, 1);
    EXPECT_TRUE(Same(units->Owner().Rotation(), kNoRotation));
    EXPECT_EQ(units->Owner().LocalPosition(), kZero);
    EXPECT_FALSE(computed.critSprite->visible);
    // The number must finish its rise and switch itself off even when its enemy goes away first.
    enemy.SetActive(false);
    const float height = pooled.Position().y;
    ASSERT_TRUE(RunUntil([&] { return !pooled.IsActive(); }, 1));
    EXPECT_GT(pooled.Position().y, height);
}

TEST_F(Hud, ARunningTotalAddsUpUntilItFades) {
    DamageNumPop& total = *Build(R"(
template: hud/damage_number
components:
  DamageNumPop: {accumulativeNumber: true,
                 spriteRenders: [./Pop/Row/Thousands, ./Pop/Row/Hundreds, ./Pop/Row/Tens, ./Pop/Row/Units],
                 numbers: [hud/digit_0, hud/digit_1, hud/digit_2, hud/digit_3, hud/digit_4, hud/digit_5, hud/digit_6,
                           hud/digit_7, hud/digit_8, hud/digit_9]})")
                               .Get<DamageNumPop>();
    total.AddDamageAmount(60);
    // Short totals are not set against the right edge: two digits take the second and third slots,
    // a single digit the third, and three digits the last three.
    EXPECT_EQ(Digits(total, total.numbers), "-60-");
    total.AddDamageAmount(60);
    EXPECT_EQ(Digits(total, total.numbers), "-120");
    RunFor(1.1f);
    total.AddDamageAmount(5);
    // The fade has ended the earlier total, so counting starts again at 5 instead of going on to
    // 125.
    EXPECT_EQ(Digits(total, total.numbers), "--5-");
}

TEST_F(Hud, NumbersRollToTheirTarget) {
    // The same 42 is padded differently by each setting: not at all, to six digits, or to seven.
    // FormattedNumber, checked after the loop, gives eight digits for a number of six.
    for (const auto& [fields, text] : {std::pair("{changeRate: 8}", "42"),
                                       {"{changeTime: 0.5, useArcadeFormatting: true}", "000042"},
                                       {"{staticChangeNumbers: true, useArcadeFormatting: true}", "0000042"}}) {
        Object& score = Build(fmt::format("components: {{Label: {{}}, NumberLerpText: {}}}", fields));
        score.Get<NumberLerpText>()->SetNumberTo(42);
        RunFor(1);
        EXPECT_EQ(score.Get<Label>()->text, text);
    }
    EXPECT_EQ(NumberLerpText::FormattedNumber(123456), "00123456");
}

TEST_F(Hud, TheDimmerFadesOutFromItsFullStrength) {
    const auto image = Build("components: {Image: {}, BackgroundFade: {m_bgFadeImage: .}}").Get<Image>();
    Step();
    BackgroundFade::Instance->FadeInBackground();
    RunFor(0.5f);
    // The full strength is 0.75 and is reached after one second, so half of it shows here.
    EXPECT_NEAR(image->color.a, 0.375f, 0.02f);
    BackgroundFade::Instance->FadeOutBackground();
    // Fading out starts from the full 0.75 even though the fade in was only halfway, so the alpha
    // jumps up first.
    EXPECT_EQ(image->color.a, 0.75f);
    RunFor(1.1f);
    EXPECT_EQ(image->color.a, 0);
}

TEST_F(Hud, TheWaveOverlayWaitsLongerBehindTheCardScreen) {
    const auto image = Build(R"(
components:
  RawImage: {color: "#0000"}
  BackgroundOverlay: {image: ., alphaMax: 0.5, standardWaveDelay: 1, levelUp: ., levelUpDelayAdd: 2})")
                           .Get<RawImage>();
    BackgroundOverlay::Instance->WaveChanged();
    // levelUp refers to the overlay's own active object, so the two extra seconds are added to the
    // standard one and the overlay appears after three. The checks stand just before and just
    // after that.
    RunFor(2.9f);
    EXPECT_EQ(image->color.a, 0);
    RunFor(0.2f);
    EXPECT_EQ(image->color.a, 0.5f);
    W_WaveController::OnWaveEnd.Raise();
    EXPECT_EQ(image->color.a, 0);
}

}  // namespace
}  // namespace vmag
