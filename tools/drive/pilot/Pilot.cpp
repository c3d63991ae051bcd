/*
 * Turns delayed glances into touches, one step for each call of Act. Act queues glances, waits out
 * any pause, then either picks an upgrade card or steers. Flight uses the oldest of the three
 * queued glances, which is where the reaction time comes from. Pressing and lifting go through
 * m_pressed, so it must match the state of the input feed.
 */
#include "drive/pilot/Pilot.h"

#include "drive/Driver.h"
#include "drive/pilot/Course.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/UiRect.h"
#include "game/hud/PausePanel.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStats.h"
#include "game/projectiles/ProjectileManager.h"
#include "game/run/GameManager.h"
#include "game/upgrades/IntraLevelUpgradeHandler.h"
#include "game/upgrades/IntraLevelUpgradeItem.h"
#include "game/upgrades/IntraLevelUpgradeScreen.h"

namespace vmag {
namespace {

// It looks every tenth of a second and acts on the glance before last: a reaction time of 0.2 to 0.3 s.
constexpr int kFramesPerGlance = 6;
constexpr size_t kGlancesKept = 3;
constexpr int kFramesToReadCards = 60;
constexpr int kFramesPerTap = 5;
// How far from the place it means the finger lands.
constexpr float kClumsiness = 0.08f;
constexpr float kHeadAboveFinger = 0.5f;

Vec2 ToScreen(Vec2 point) {
    return XY(Camera::Main()->WorldToScreen(Vec3(point, 0)));
}

bool IsLevelRunning() {
    return GameManager::Instance && PlayerStats::Instance && ProjectileManager::Instance &&
           !GameManager::Instance->isGameOver && !(PausePanel::Instance && PausePanel::Instance->IsOpen);
}

}  // namespace

Rect SteeringField(const PlayerController& controller) {
    const GameManager& game = *GameManager::Instance;
    const Vec3 lowest = controller.ClampVector(Vec3(game.XBounds.x, game.YBounds.x, 0));
    const float right = controller.ClampVector(Vec3(game.XBounds.y, 0, 0)).x;
    // How much further than its usual padding the controller's clamp lifts the bottom. With a
    // lower bound of -5, padding 0.5 and a clamped y of -4, this is 0.5 and the field starts at
    // -3.4.
    const float raised = lowest.y - (game.YBounds.x + controller.yBottomLimitPadding);
    return Rect::FromCorners({lowest.x, game.YBounds.x + 1.1f + raised}, {right, game.YBounds.y - 2});
}

void Pilot::Act() {
    if (!IsLevelRunning()) {
        // Old glances and positions would give false courses and speeds in the next level.
        // Resetting the frame count makes the first running frame take a glance.
        m_glances.clear();
        m_sight = {};
        m_frame = 0;
        return Lift();
    }
    // With CardsOnly the queue stays empty, so Fly is never reached.
    if (m_frame++ % kFramesPerGlance == 0 && m_duties == Duties::Everything) {
        m_glances.push_back(m_sight.Look());
        if (m_glances.size() > kGlancesKept) m_glances.pop_front();
    }
    // A pause of 5 skips four calls and acts on the fifth. Glances are taken above this line, so
    // they stay current during a pause.
    if (m_pause > 0 && --m_pause > 0) return;

    if (const auto upgrades = IntraLevelUpgradeHandler::Instance; upgrades && upgrades->CurrentlyUpgrading()) {
        return PickCard(*upgrades->upgradeScreen);
    }
    // The first free call after the cards close only lifts, then flight resumes.
    if (std::exchange(m_readCards, false)) return Lift();
    if (m_glances.size() == kGlancesKept) Fly(*PlayerStats::Instance->Get<PlayerController>());
}

// It takes any card, as a newcomer would.
void Pilot::PickCard(IntraLevelUpgradeScreen& screen) {
    // The first call with cards open lifts the finger and waits; the next one taps. A held finger
    // skips the exchange, so the flag is set again below.
    if (m_pressed || !std::exchange(m_readCards, true)) {
        m_readCards = true;
        m_pause = kFramesToReadCards;
        return Lift();
    }
    auto offers = screen.upgradeButtons;
    std::erase_if(offers, [](const Ref<IntraLevelUpgradeItem>& offer) { return !offer->Owner().IsActive(); });
    if (offers.empty()) return;
    Press(UiRect::Of(offers[m_random.Range(0, Count(offers))]->Owner()).ScreenCenter());
    // Press and release fall in the same call. If the cards are still open after the pause, it
    // taps again.
    InputFeed::Release();
    m_pressed = false;
    m_pause = kFramesToReadCards / 2;
}

void Pilot::Fly(PlayerController& controller) {
    const PlayerStats& stats = *PlayerStats::Instance;
    if (stats.IsChomping() || stats.isAutoChomping) return Lift();

    const Glance& seen = m_glances.front();
    // Requiring m_pressed lets the finger come down again after the pause; the delayed glance may
    // still say ready, and would otherwise keep it lifted.
    if (m_pressed && seen.chompReady) {
        m_pause = kFramesPerTap;
        return Lift();
    }

    const Vec2 head = XY(stats.Position());
    if (!m_pressed) {
        m_course = m_steered = head;
        Vec2 finger = head - Vec2(0, kHeadAboveFinger);
        // If the interface has something under the finger, the press goes to the middle of the
        // field instead.
        if (HitTest(ToScreen(finger))) finger = SteeringField(controller).Center();
        // With offset movement the grip is the real distance between finger and head, so steering
        // starts without a jump.
        m_grip = controller.useOffsetMovement ? finger - head : Vec2(0, -kHeadAboveFinger);
        m_pause = kFramesPerTap;
        return Press(ToScreen(finger));
    }
    // m_frame has already been advanced, so this is the call in which a glance was taken.
    if (m_frame % kFramesPerGlance == 1) {
        const Vec2 chosen =
            ChooseCourse(seen, Clock::Time() - seen.gameTime, head, m_course, SteeringField(controller));
        // Scatter is added only to a new choice, so a kept course does not jitter.
        if (chosen != m_course) m_course = chosen + m_random.InUnitDisc() * kClumsiness;
    }
    m_steered = MoveTowards(m_steered, m_course, kFingerSpeed / Driver::kFramesPerSecond);
    InputFeed::Move(glm::clamp(ToScreen(m_steered + m_grip), Vec2(0), Screen::Size()));
}

void Pilot::Press(Vec2 pixel) {
    InputFeed::Press(pixel);
    m_pressed = true;
}

void Pilot::Lift() {
    if (std::exchange(m_pressed, false)) InputFeed::Release();
}

}  // namespace vmag
