/*
 * Builds small scenes from template text, starts an effect, lets simulated time run and checks how
 * far the effect has got. The moments are picked to fall before, inside or after a motion, so that
 * both its timing and its end state are pinned down. Where an effect has to finish exactly, the
 * check uses equality; where it is caught halfway, a tolerance covers the length of a frame.
 * Simple components share one table, while those with calls of their own or several stages have
 * separate tests.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/effects/BladeVisualiser.h"
#include "game/effects/CameraObjectFollow.h"
#include "game/effects/Faders.h"
#include "game/effects/FlashSprite.h"
#include "game/effects/OnHitEffect.h"
#include "game/effects/ParticleController.h"
#include "game/effects/SceneGadgets.h"
#include "game/effects/SmallMotions.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

using EffectsTest = SceneTest;

TEST_F(EffectsTest, TheCameraComesHomeHoweverFollowsOverlap) {
    Object& camera = Build(R"(
      - position: [0, 0, -10]
        components: {Camera: {fieldOfView: 50}, CameraObjectFollow: {followTransform: /Target, resetCurve: [[0, 0], [1, 0.9]]}}
      - {name: Target, position: [2, -3]})");
    CameraObjectFollow& follow = *camera.Get<CameraObjectFollow>();
    // The test never sets the scale back, so the follow and the reset further down have to work
    // while scaled time is stopped. This first reset comes without any follow before it and must
    // leave the camera where it is.
    Clock::SetScale(0);
    follow.ResetFollow(4);
    Step(5);
    EXPECT_EQ(camera.Position(), Vec3(0, 0, -10));

    // Each new follow begins ten frames after a reset, when the camera may still be on its way
    // back. If a follow took that halfway place or field of view for home, the error would build
    // up over the five rounds.
    for (int chomp = 0; chomp < 5; ++chomp) {
        follow.StartFollow(5, true, 30, 5);
        Step(10);
        EXPECT_GT(camera.Position().x, 1);
        EXPECT_LT(camera.Get<Camera>()->fieldOfView, 40);
        follow.ResetFollow(2);
        Step(10);
    }
    RunFor(0.5f);
    // The reset curve ends at 0.9, not 1, so following the curve alone would stop short. Exact
    // equality requires the home position to be set at the end.
    EXPECT_EQ(camera.Position(), Vec3(0, 0, -10));
    EXPECT_EQ(camera.Get<Camera>()->fieldOfView, 50);
}

TEST_F(EffectsTest, TheFieldOfViewIsCorrectedInProportion) {
    Object& object =
        Build("components: {Camera: {}, CameraFOVScaler: {cam: ., minHorizontalFOV: 40, maxFOVDifference: 10}}");
    // The result lies between the current angle and 40, and the gap as a share of maxFOVDifference
    // says how far it is from the smaller of the two. 35 is 5 short, half of 10, and goes halfway
    // to 37.5. 20 is short by more than 10, so the share stops at 1 and it goes all the way to 40.
    // 46 is 6 over, a share of 0.6, and becomes 40 + 0.6 * 6 = 43.6.
    for (const auto& [from, to] : {std::pair{35.f, 37.5f}, {20.f, 40.f}, {46.f, 43.6f}}) {
        object.Get<Camera>()->SetHorizontalFieldOfView(from);
        object.Get<CameraFOVScaler>()->ApplyHorizontalFOV();
        EXPECT_NEAR(object.Get<Camera>()->HorizontalFieldOfView(), to, 0.01f);
    }
}

TEST_F(EffectsTest, AHitFlashesOverlaysOrTintsMeshes) {
    Object& sprite = Build(R"(
      components: {OnHitEffect: {}, SpriteRenderer: {}}
      children: [{components: {SpriteRenderer: {}, FlashSprite: {targetRenderer: .., minTransparency: 0.8}}}])");
    Object& mesh = Build("components: {OnHitEffect: {flashColor: '#f00'}, MeshRenderer: {}}");
    const SpriteRenderer& overlay = *sprite.Child(0).Get<SpriteRenderer>();
    // Gives the components a frame to start before they are asked to flash.
    Step();
    for (Object* object : {&sprite, &mesh}) object->Get<OnHitEffect>()->Flash();
    // Half of the flash is left here: the overlay's alpha is 0.4 out of 0.8, and the mesh's green
    // is midway between 0 in red and 1 in white. By 0.35 seconds both must be back at rest.
    RunFor(0.15f);
    EXPECT_NEAR(overlay.color.a, 0.4f, 0.01f);
    EXPECT_NEAR(mesh.Get<MeshRenderer>()->material->tint.g, 0.5f, 0.01f);
    RunFor(0.2f);
    EXPECT_FALSE(overlay.visible);
    EXPECT_EQ(mesh.Get<MeshRenderer>()->material->tint, kWhite);

    sprite.Child(0).Get<FlashSprite>()->SetFadeIn(1);
    RunFor(0.5f);
    EXPECT_NEAR(overlay.color.a, 0.65f, 0.01f);
}

TEST_F(EffectsTest, NamedBurstsAndRandomCycles) {
    Object& dust = Build(R"(
      - components: {ParticleController: {_effectName: Dust}, ParticleSystem: {sprite: effects/dot, playOnEnable: false, bursts: [[0, 2.2]]}}
      - {name: Trigger, position: [3, 0], components: {ParticleTrigger: {_effectName: Dust}}}
      - name: Cycle
        components: {RandomParticleActivator: {ParticlesToActivate: [./A, ./B], AmountAtOnce: 5, ActivationTimeMinMax: [1, 1]}}
        children: [&a {name: A, components: {ParticleSystem: {sprite: effects/dot, playOnEnable: false, loop: true, rate: 5}}}, {<<: *a, name: B}])");
    Step();
    EXPECT_EQ(dust.Get<ParticleSystem>()->ParticleCount(), 0);
    // Activation is what fires the trigger, and the burst must be there at once, with no step in
    // between.
    FindNamed("Trigger", Search::WithInactive)->SetActive(true);
    // A burst size of 2.2 comes out as 3 particles, and they appear at the trigger's x of 3, not
    // where the particle system stands.
    EXPECT_EQ(dust.Get<ParticleSystem>()->ParticleCount(), 3);
    EXPECT_EQ(dust.Get<ParticleSystem>()->ParticlePosition(0).x, 3);
    // Five at once are asked for but two exist, so both must be running.
    for (const char* name : {"A", "B"}) EXPECT_TRUE(FindNamed(name)->Get<ParticleSystem>()->IsEmitting());
}

TEST_F(EffectsTest, TheBladeSmoothsLongStrokesAndShrinksAway) {
    Object& object = Build(R"(
      components: {LineRenderer: {}, BladeVisualiser: {m_useHeadObject: true, m_headObject: ./Head, m_headSprite: ./Head}}
      children: [{name: Head, components: {SpriteRenderer: {}, FadeSprite: {m_fadeSpeed: 10}, RotateWithBladeDirection: {}}}])");
    BladeVisualiser& blade = *object.Get<BladeVisualiser>();
    for (const Vec3& point : {Vec3(0, 0, 0), {0, 0, 1}, {1, 1, 0}, {1, 2, 0}, {0, 3, 0}}) blade.AddPosition(point);
    // The stroke is worked out in the frames that follow, not while points are being added; five
    // inputs then become more than 20 smoothed points.
    EXPECT_EQ(blade.CurrentPoints(), 1);
    Step(5);
    EXPECT_GT(blade.CurrentPoints(), 20);
    // The farthest input lies 3 from the origin, so a limit of 4 catches a smoothed curve that
    // swings far outside its stroke.
    for (const Vec3& point : object.Get<LineRenderer>()->points) EXPECT_LT(Length(point), 4);
    EXPECT_EQ(object.Child(0).Position(), Vec3(0, 3, 0));
    // The last part of the stroke runs from (1, 2) to (0, 3), up and to the left, at 135 degrees.
    // The head is mirrored for a leftward stroke, which takes off 180 and leaves -45, read back as
    // 315.
    EXPECT_EQ(object.Child(0).LocalScale().x, -1);
    EXPECT_NEAR(object.Child(0).Euler().z, 315, 0.01f);
    RunFor(0.3f);
    EXPECT_TRUE(object.Get<LineRenderer>()->points.empty());
    EXPECT_FALSE(object.Child(0).Get<FadeSprite>()->Visible());
}

TEST_F(EffectsTest, LinesAndTrailsFadeAfterTheirDelay) {
    Object& line = Build("components: {LineRenderer: {}, FadingLineRenderer: {alphaGradient: [[0, '#fff0']]}}");
    // Held by Ref because the trail destroys itself when it has faded; the Ref then tests false,
    // where a plain reference would dangle.
    const Ref<Object> trail = Build("components: {TrailRenderer: {}, FadingTrailRenderer: {DestroyOnFinish: true}}");
    // A delay of 0.5 seconds and a fade at 2 per second end at 1 second. The checks at 0.4, 0.8
    // and 1.2 seconds therefore fall before, during and after the fade.
    line.Get<FadingLineRenderer>()->CreateLine(kZero, kUp, 0.5f, 2);
    line.Get<FadingLineRenderer>()->StartFading();
    trail->Get<FadingTrailRenderer>()->SetActive(0.5f, 2);
    trail->Get<FadingTrailRenderer>()->StartFading();
    RunFor(0.4f);
    EXPECT_EQ(line.Get<LineRenderer>()->StartColor().a, 1);
    RunFor(0.4f);
    EXPECT_LT(line.Get<LineRenderer>()->StartColor().a, 0.4f);
    EXPECT_LT(trail->Get<TrailRenderer>()->StartColor().a, 0.4f);
    RunFor(0.4f);
    EXPECT_FALSE(line.Get<FadingLineRenderer>()->Active);
    EXPECT_FALSE(trail);
}

TEST_F(EffectsTest, SmallComponentsDoWhatTheySayAfterHalfASecond) {
    // Each row holds the components to build, the path of the value to watch and its expected size
    // after half a second. A turn of 90 degrees a second gives 45, or 315 about the opposite axis.
    // A fade from 0.25 to 0.75 seconds is half done, and one that lasts 2 seconds has 0.75 left.
    // The parallax offset is 0.1 * 2 * 0.5 = 0.1.
    const std::tuple<const char*, const char*, float> cases[] = {
        {"AutoRotate: {Speed: [0, 0, 90]}", "Object.rotation.z", 45},
        {"RotateSelf: {up: [0, 0, -1], speed: 90}", "Object.rotation.z", 315},
        {"StayUpright: {Up: [-1, 0, 0]}", "Object.rotation.z", 90},
        {"ScaleOverTime: {scaleDuration: 2, reverseScales: true}", "Object.scale.x", 0.25f},
        {"SpriteRenderer: {}, SelfDestruction: {isFadingOut: true, startFadeTime: 0.25, destructionTime: 0.75}",
         "SpriteRenderer.color.a", 0.5f},
        {"SpriteRenderer: {}, FlashSprites: {spritesToFlash: [.], flashAmount: 4, flashFrequency: 0.1}",
         "SpriteRenderer.visible", 0},
        {"MeshRenderer: {}, ScrollMaterialUV: {ShouldScroll: true, scrollSpeed: [0, 2]}",
         "MeshRenderer.material.textureOffset.y", 1},
        {"Parallax_Manager: {Speed: [0, 0.1], Layers: [{ScrollSpeed: 2, LayerMaterial: {}}]}",
         "Parallax_Manager.Layers.0.LayerMaterial.textureOffset.y", 0.1f},
        {"LineRenderer: {}, WorldPointsToLine: {line: ., worldPoints: [., .]}", "LineRenderer.points", 2},
        {"MeshRenderer: {}, Body3D: {}, DestroyedEnemy: {explosionPosition: ., fadeOutDuration: 2}",
         "MeshRenderer.material.color.a", 0.75f},
        {"EnemyEye: {theEye: ., isUsingBlink: true, blinkMinDelay: 0.29, blinkMaxDelay: 0.29, blinkDuration: 1}",
         "Object.scale.y", 0.783f},
        {"TurnMeOffAndroid: {turnMeOffObject: .}", "Object.active", 0},
    };
    for (const auto& [components, watched, expected] : cases) {
        Object& object = Build(fmt::format("components: {{{}}}", components));
        RunFor(0.5f);
        const std::string_view path = watched;
        Entity* holder = &object;
        // The first part of the path names a component type. "Object" matches no component here,
        // so the holder stays the object itself. The added dot keeps a type from matching a longer
        // name that starts the same way.
        for (const auto& component : object.Components()) {
            if (path.starts_with(TypeOf(*component).name + ".")) holder = component.get();
        }
        const Value value = Place(*holder).Find(path.substr(path.find('.') + 1)).value().Get();
        // A flag counts as 1 when true and 0 when false; that is set first so it stands if the
        // conversion leaves the number alone.
        float number = value == Value(true);
        Convert(value, number);
        EXPECT_NEAR(number, expected, 0.01f) << components;
    }
}

TEST_F(EffectsTest, AFlightAnnouncesItsArrivalOnceAndParametersGlide) {
    // The object starts inactive and the test never switches it on directly, so Activate has to
    // get it moving.
    Object& object = Build(R"(
      active: false
      components: {MoveToPoint: {acceleration: 4}, Animator: {states: {Idle: {}}},
                   AnimatorHelper: {FloatBlendDuration: 1, BlendCurve: [[0, 0], [1, 1]]}})");
    int arrivals = 0;
    object.Get<MoveToPoint>()->OnPointReached.Subscribe(&listener, [&] { ++arrivals; });
    object.Get<MoveToPoint>()->Activate(kZero, kUp);
    object.Get<AnimatorHelper>()->Set2Floats("A", "B", 2, -4);
    RunFor(0.6f);
    EXPECT_EQ(object.Position(), kUp);
    // The curve is a straight line over one second, so after 0.6 seconds B has covered 0.6 of the
    // way to -4.
    EXPECT_NEAR(object.Get<Animator>()->GetFloat("B"), -2.4f, 0.01f);
    // Keeps running well past the arrival, so that a second announcement would be counted.
    RunFor(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(object.Get<Animator>()->GetFloat("A"), 2);
}

}  // namespace
}  // namespace vmag
