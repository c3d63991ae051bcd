#include "drive/pilot/Pilot.h"
#include "engine/content/Content.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/EnemyBoss.h"
#include "game/bosses/IRunnerBoss.h"
#include "game/bosses/IRunnerBossControl.h"
#include "game/effects/BackgroundScroller.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/player/PlayerController.h"
#include "game/run/GameManager.h"
#include "game/waves/P_PatternSpawner.h"
#include "game/waves/P_ScenePattern.h"
#include "game/waves/W_Wave.h"
#include "game/waves/W_WaveController.h"
#include "game/weapons/VMagWeaponHolder.h"
#include "support/QuietLevelTest.h"

namespace vmag {
namespace {

// What the shipped level gives a player on one screen shape, in units of the play plane.
struct Field {
    Vec2 size;
    // From the machine's head, where a run starts, up to the lowest enemy of a formation that has arrived, and down to
    // the lowest that it can steer.
    float roomAbove = 0;
    float roomBelow = 0;
    // The widest that enemies of that formation reach sideways, and how far the ground's tiles fall short of the sides
    // or of the bottom.
    float formationReach = 0;
    float bareGround = 0;
    // How far the machine can steer from the middle, and the sides between which the balance pilot steers it.
    float steeringReach = 0;
    Vec2 pilotSides;
    // How far from the middle a boss turns at the ends of its patrol.
    float patrolReach = 0;
    // Where the high ground that marks the field's edges begins, seen from the camera in the play plane, and how far
    // out it reaches there; none where nothing marks them.
    std::optional<Vec2> markedEdges;
    float markReach = 0;
};

class ScreenShapeTest : public SceneTest {
public:
    ~ScreenShapeTest() override { Screen::Reset(); }

    void LoadLevelAt(PixelSize window) {
        Screen::SetWindowSize(window);
        Screen::FitToWindow();
        for (const char* key : {"tutorialCompleted", "TutorialChargePickupComplete", "TutorialChompComplete"}) {
            Preferences::SetInt(key, 1);
        }
        QuietLevelTest::LoadLevel();
        Step(2);
        TakeWarnings();
    }

    Field Measure(PixelSize window) {
        LoadLevelAt(window);

        const GameManager& game = *GameManager::Instance;
        Field field;
        field.size = {game.XBounds.y - game.XBounds.x, game.YBounds.y - game.YBounds.x};
        const float head = QuietLevelTest::Head().y;
        const PlayerController& steering = *Find<PlayerController>();
        field.roomBelow = head - steering.ClampVector({0, -100, 0}).y;
        field.steeringReach = std::max(-steering.ClampVector({-100, 0, 0}).x, steering.ClampVector({100, 0, 0}).x);
        const Rect pilot = SteeringField(steering);
        field.pilotSides = {pilot.x, pilot.Max().x};

        // Level 1's second wave: two rows of swarmers that sway, whose lower row is the one that the machine faces.
        const Ref<W_Wave> wave = Content::FindAsset<W_Wave>("waves/ranks");
        const P_ScenePattern& formation = *P_PatternSpawner::Instance->SpawnPattern(wave->SuperEnemy);
        EXPECT_TRUE(RunUntil([&] { return formation.CompletedIntro; }, 10));
        float lowest = game.YBounds.y;
        for (int ID = 0; ID < Count(formation.patternEnemies); ++ID) {
            const Ref<IRunnerEnemy> enemy = formation.LivingEnemy(ID);
            if (!enemy) continue;
            lowest = std::min(lowest, enemy->Position().y);
            field.formationReach = std::max(field.formationReach, std::abs(enemy->Position().x));
        }
        field.roomAbove = lowest - head;

        const Object& ground = Find<BackgroundScroller>()->Owner();
        const Camera& camera = *Camera::Main();
        float lowestGround = std::numeric_limits<float>::max();
        for (const auto& tile : ground.GetAllInChildren<SpriteRenderer>()) {
            if (tile->order != 0) continue;
            const Vec2 halfView = camera.ViewSize(tile->Position().z - camera.Position().z) / 2.f;
            const Rect bounds = tile->Bounds();
            field.bareGround = std::max({field.bareGround, bounds.x + halfView.x, halfView.x - bounds.Max().x});
            lowestGround = std::min(lowestGround, bounds.y - (camera.Position().y - halfView.y));
        }
        field.bareGround = std::max(field.bareGround, lowestGround);
        for (const auto& tile : ground.GetAllInChildren<SpriteRenderer>()) {
            if (!tile->sprite || tile->sprite->name.find("_rim_") == std::string::npos) continue;
            // Into the play plane, along the line of sight.
            const float toPlayPlane = -camera.Position().z / (tile->Position().z - camera.Position().z);
            const float edge = tile->Position().x * toPlayPlane;
            const Rect bounds = tile->Bounds();
            field.markReach = std::max({field.markReach, -bounds.x * toPlayPlane, bounds.Max().x * toPlayPlane});
            const Vec2 edges = field.markedEdges.value_or(Vec2{0});
            field.markedEdges = Vec2{std::min(edges.x, edge), std::max(edges.y, edge)};
        }

        IRunnerBossControl::Instance->SelectNewBoss("BossCondor", true);
        const EnemyBoss& boss = *IRunnerBossControl::Instance->CurrentBoss->Get<EnemyBoss>();
        EXPECT_TRUE(RunUntil([&] { return boss.currentState == EnemyBoss::BossState::Patrol; }, 10));
        field.patrolReach = std::max(-boss.xMinValue, boss.xMaxValue);
        return field;
    }
};

// A wider screen shows more of the sides, not less of the sky, and a narrower one more ground below the machine: on
// either the machine has the room under the formations, below itself and beside them that the 9:16 screen that they
// are laid out for gives it, no more and no less, bosses patrol as far out as there, and the ground reaches the sides
// and the bottom. When the machine could steer 0.6 further out on a wider screen, past the formations' reach, it was
// cornered less often there and the late stages measured easier at 0.8 than on 9:16; with only the bosses patrolling
// further out, beyond its reach, harder.
TEST_F(ScreenShapeTest, EveryShapeKeepsTheRoomOfTheDefaultScreen) {
    const Field usual = Measure({540, 960});
    EXPECT_NEAR(usual.size.x, 5.6f, 0.05f);
    EXPECT_NEAR(usual.size.y, 10, 0.1f);
    EXPECT_GT(usual.roomAbove, 3);
    EXPECT_NEAR(usual.patrolReach, 0.9f, 0.01f);
    EXPECT_FALSE(usual.markedEdges);

    // The tallest picture, a tall phone, a phone a little wider, the widest picture, a window one pixel wider than
    // 9:16, and what a full screen gets on 16:9, 5:4 and 21:9 monitors.
    for (const PixelSize window : {PixelSize{960, 2658},
                                   {1080, 2400},
                                   {720, 1080},
                                   {1768, 2208},
                                   {541, 960},
                                   {1920, 1080},
                                   {1280, 1024},
                                   {3440, 1440}}) {
        SCOPED_TRACE(fmt::format("{}x{}", window.width, window.height));
        const Field field = Measure(window);
        EXPECT_GE(field.size.x, usual.size.x - 0.05f);
        EXPECT_GE(field.size.y, usual.size.y - 0.1f);
        // A narrower window is shown whole, without bars.
        if (window.width * 16 < window.height * 9) {
            EXPECT_NEAR(field.size.y / field.size.x, static_cast<float>(window.height) / window.width, 0.01f);
        }
        EXPECT_NEAR(field.roomAbove, usual.roomAbove, 0.1f);
        EXPECT_NEAR(field.roomBelow, usual.roomBelow, 0.1f);
        EXPECT_LT(field.formationReach, field.size.x / 2 - 0.3f);
        EXPECT_LE(field.bareGround, 0);
        EXPECT_NEAR(field.steeringReach, usual.steeringReach, 0.02f);
        EXPECT_NEAR(field.patrolReach, usual.patrolReach, 0.02f);
        // Where the picture shows more than the machine can reach, the ground says where it stops.
        if (field.size.x > 2 * 2.82f) {
            ASSERT_TRUE(field.markedEdges);
            EXPECT_NEAR(field.markedEdges->x, -2.82f, 0.01f);
            EXPECT_NEAR(field.markedEdges->y, 2.82f, 0.01f);
            EXPECT_GT(field.markReach, field.size.x / 2 + 0.5f);
        } else {
            EXPECT_FALSE(field.markedEdges);
        }
    }
}

// The balance pilot dodges between the sides where the machine stops, on every shape. When it took a wider screen's
// own sides for them, it chose dodges past where the machine stops and was hit there by the boss's shots and beams
// and the formations' fire, so the late stages measured harder at 0.8 than on 9:16.
TEST_F(ScreenShapeTest, ThePilotSteersWithinTheMachinesReach) {
    // 9:16, the tallest picture, the widest, and what a full screen gets on 16:9, 5:4 and 21:9 monitors.
    for (const PixelSize window :
         {PixelSize{540, 960}, {960, 2658}, {1768, 2208}, {1920, 1080}, {1280, 1024}, {3440, 1440}}) {
        SCOPED_TRACE(fmt::format("{}x{}", window.width, window.height));
        const Field field = Measure(window);
        EXPECT_NEAR(field.pilotSides.x, -field.steeringReach, 0.01f);
        EXPECT_NEAR(field.pilotSides.y, field.steeringReach, 0.01f);
    }
}

// What drops at the edge of a wider picture falls where the machine, steered to that side, takes it in. A core pulls
// from 1 away, and the head stops 2.47 from the middle, so one that fell at the edge of the widest picture, 4 out,
// could never be caught; a super, which pulls from 1.5, neither.
TEST_F(ScreenShapeTest, WhatDropsAtEitherEdgeFallsWithinTheMachinesReach) {
    // 9:16, the tallest picture, and what a full screen gets on 16:9 and 21:9 monitors.
    for (const PixelSize window : {PixelSize{540, 960}, {960, 2658}, {1920, 1080}, {3440, 1440}}) {
        for (const float side : {-1.f, 1.f}) {
            SCOPED_TRACE(fmt::format("{}x{} on the {}", window.width, window.height, side < 0 ? "left" : "right"));
            LoadLevelAt(window);
            const GameManager& game = *GameManager::Instance;
            PlayerController& steering = *Find<PlayerController>();
            const Vec3 head = steering.ClampVector({100 * side, QuietLevelTest::Head().y, 0});
            steering.SetPosition(head);
            const Vec3 edge{side < 0 ? game.XBounds.x : game.XBounds.y, head.y + 3, 0};

            const VMagWeaponHolder& guns = QuietLevelTest::The<VMagWeaponHolder>();
            Spawn(*Content::FindTemplate("pickups/core_red"), edge);
            EXPECT_TRUE(RunUntil([&] { return guns.currentWeaponID == 2; }, 6));
            W_WaveController::Instance->SpawnPowerup("Super Drop", edge);
            EXPECT_TRUE(RunUntil([&] { return guns.isSuper; }, 6));
            EXPECT_NEAR(QuietLevelTest::Head().x, head.x, 0.05f);
        }
    }
}

}  // namespace
}  // namespace vmag
