/*
 * Steers the machine with one finger and leans its head. OnStart works out the steering limits
 * from the game's bounds. After that TrackTouch samples the touch once a frame, SteeringTarget
 * turns it into a point inside those limits, and Steer eases the object towards it. A chain or an
 * auto chomp suspends steering, and the tilt then eases back to 0 or follows the chomp's target.
 * mousePos, mousePosInitial and inChompChain are shared with the chomp methods, some of which run
 * from the input handler's events and so may come before OnFrame.
 */
#include "game/player/PlayerController.h"

#include <array>
#include <limits>

#include "engine/core/Value.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "game/effects/BladeVisualiser.h"
#include "game/music/GameSoundManager.h"
#include "game/music/MixManager.h"
#include "game/player/InputHandler.h"
#include "game/player/PlayerStats.h"
#include "game/player/TapInputDetector.h"
#include "game/run/GameManager.h"

// Set-up and steering; PlayerControllerChomp.cpp has the chomp chain.
namespace vmag {

namespace {

// Keeps the head clear of the finger in direct steering.
constexpr float kHeightAboveFinger = 0.5f;
constexpr float kPlayPlaneDistance = 10;

Vec3 ScreenToPlayPlane(Vec2 pixel) {
    return Camera::Main()->ScreenToWorld(Vec3(pixel, kPlayPlaneDistance));
}

}  // namespace

REGISTER_TYPE(PlayerController);

void PlayerController::Describe(Type<PlayerController>& type) {
    type.Field("inputHandler", &PlayerController::inputHandler);
    type.Field("controlEnabled", &PlayerController::controlEnabled);
    type.Field("lerpSpeed", &PlayerController::lerpSpeed);
    type.Field("minClamp", &PlayerController::minClamp);
    type.Field("offsetMovementPrefKey", &PlayerController::offsetMovementPrefKey);
    type.Field("yTopLimitPadding", &PlayerController::yTopLimitPadding);
    type.Field("yBottomLimitPadding", &PlayerController::yBottomLimitPadding);
    type.Field("xLimitsPadding", &PlayerController::xLimitsPadding);
    type.Field("xLimitsMaxHalfWidth", &PlayerController::xLimitsMaxHalfWidth);
    type.Field("yLimitsMaxHeight", &PlayerController::yLimitsMaxHeight);
    type.Field("useMovementOverextension", &PlayerController::useMovementOverextension);
    type.Field("overExtensionMaxSpeed", &PlayerController::overExtensionMaxSpeed);
    type.Field("overExtensionDistanceMultiplier", &PlayerController::overExtensionDistanceMultiplier);
    type.Field("vMagHead", &PlayerController::vMagHead);
    type.Field("maxTiltAngle", &PlayerController::maxTiltAngle);
    type.Field("tiltFactor", &PlayerController::tiltFactor);
    type.Field("tiltBackSpeed", &PlayerController::tiltBackSpeed);
    type.Field("useChompBlade", &PlayerController::useChompBlade);
    type.Field("chompBlade", &PlayerController::chompBlade);
    type.Field("bladeFollowTransform", &PlayerController::bladeFollowTransform);
    type.Field("chompBladePosition", &PlayerController::chompBladePosition);
    type.Field("chompButtonInitiate", &PlayerController::chompButtonInitiate);
    type.Field("chompDoubleTapInitiate", &PlayerController::chompDoubleTapInitiate);
    type.Field("chompDoubleTapTime", &PlayerController::chompDoubleTapTime);
    type.Field("onlyChompAtMaxCharge", &PlayerController::onlyChompAtMaxCharge);
    type.Field("afterInitialChompDelay", &PlayerController::afterInitialChompDelay);
    type.Field("chainMaxDuration", &PlayerController::chainMaxDuration);
    type.Field("chainTapTime", &PlayerController::chainTapTime);
    type.Field("chainTapDeadzone", &PlayerController::chainTapDeadzone);
    type.State("useOffsetMovement", &PlayerController::useOffsetMovement);
    type.State("startMoving", &PlayerController::startMoving);
    type.State("inChompChain", &PlayerController::inChompChain);
    type.Property("position", &PlayerController::Position, &PlayerController::SetPosition);
    type.Operation("ResetMovement", &PlayerController::ResetMovement);
    type.Operation("ChompCheck", &PlayerController::ChompCheck);
    type.Operation("EndChompChain", &PlayerController::EndChompChain);
    type.Operation("UpdateChompBlade", &PlayerController::UpdateChompBlade);
    type.Operation("EndChompBlade", &PlayerController::EndChompBlade);
    type.Operation("UpdateChompBladePosition", &PlayerController::UpdateChompBladePosition);
    type.Operation("SetChompBladePosition", &PlayerController::SetChompBladePosition);
    type.Operation("ToggleChompTrail", &PlayerController::ToggleChompTrail);
    type.Operation("ToggleChompAtMaxCharge", &PlayerController::ToggleChompAtMaxCharge);
    type.Operation("ToggleDoubleTapChomp", &PlayerController::ToggleDoubleTapChomp);
    type.Operation("ToggleChompButtonActivate", &PlayerController::ToggleChompButtonActivate);
    type.Operation("UpdateDeadZone", &PlayerController::UpdateDeadZone);
    type.Operation("UpdateChompTapTime", &PlayerController::UpdateChompTapTime);
    type.Operation("UpdateChainMaxDuration", &PlayerController::UpdateChainMaxDuration);
    type.Operation("UpdateDoubleTapWindow", &PlayerController::UpdateDoubleTapWindow);
    type.Rule(&PlayerController::CheckSettings);
}

void PlayerController::CheckSettings(Problems& problems) const {
    // In direct steering minClamp is the whole factor on lerpSpeed, so at 0 the head would stay
    // where it is.
    if (lerpSpeed <= 0 || minClamp <= 0) problems.push_back("the head moves only with lerpSpeed and minClamp above 0");
    if (yTopLimitPadding > 0) problems.push_back("a yTopLimitPadding above 0 lets the head leave the screen");
}

void PlayerController::OnWake() {
    // The other methods use this without a null test, so a PlayerStats has to sit on the same
    // object.
    playerStats = Get<PlayerStats>();
}

void PlayerController::OnStart() {
    GameSoundManager::PlayStartLevelSound();
    if (const auto mix = MixManager::Instance()) mix->SetMix_GamePlay();

    GameManager& game = *GameManager::Instance;
    game.SetBounds();
    // A half width of 0 becomes the largest float, which leaves the game's own bounds in force.
    // With bounds of -3 to 3, a half width of 2.5 and a padding of 0.2, the head may go from -2.3
    // to 2.3.
    const float sides = xLimitsMaxHalfWidth > 0 ? xLimitsMaxHalfWidth : std::numeric_limits<float>::max();
    minX = std::max(game.XBounds.x, -sides) + xLimitsPadding;
    maxX = std::min(game.XBounds.y, sides) - xLimitsPadding;
    // YBounds.y is the top. With bounds of -6 to 5 and a height limit of 9, the bottom is the
    // higher of -6 and 5 - 9 = -4, so -4 before the padding.
    const float bottom =
        yLimitsMaxHeight > 0 ? std::max(game.YBounds.x, game.YBounds.y - yLimitsMaxHeight) : game.YBounds.x;
    minY = bottom + yBottomLimitPadding;
    maxY = game.YBounds.y + yTopLimitPadding;

    useOffsetMovement = Preferences::GetInt(offsetMovementPrefKey) == 1;
    UpdateChompBladePosition();
}

void PlayerController::OnEnable() {
    if (!inputHandler) inputHandler = Find<InputHandler>();
    // Without a handler no press or release reaches the chomps, but steering still works, as
    // TrackTouch reads the touch itself.
    if (!inputHandler) return;
    inputHandler->OnPointerDown.Subscribe(this, &PlayerController::OnPointerDown);
    inputHandler->OnPointerHold.Subscribe(this, &PlayerController::OnPointerHold);
    inputHandler->OnPointerUp.Subscribe(this, &PlayerController::OnPointerUp);
}

void PlayerController::OnDisable() {
    // Makes the next TrackTouch anchor the drag afresh, so the head does not jump by whatever the
    // finger travelled while this was disabled.
    startedTouching = false;
    if (!inputHandler) return;
    inputHandler->OnPointerDown.Unsubscribe(this);
    inputHandler->OnPointerHold.Unsubscribe(this);
    inputHandler->OnPointerUp.Unsubscribe(this);
}

void PlayerController::OnFrame() {
    TrackTouch();
    directionToLean = {};
    distanceToLean = 0;
    const float easing = tiltBackSpeed * Clock::Delta();
    const bool busyChomping = inChompChain || playerStats->isChomping || playerStats->isAutoChomping;
    if (startMoving && controlEnabled && !busyChomping) {
        // With time stopped, Steer would still cut off a flight home and turn the head after a
        // moving finger, so it is skipped.
        if (Clock::Scale() > 0) Steer();
    } else if (playerStats->isLerpingChomp && playerStats->inAutoChompChain) {
        m_tilt = Lerp(m_tilt, TiltTowards(playerStats->desireChompPos), easing);
    } else {
        m_tilt = Lerp(m_tilt, 0, easing);
    }
    // A touch can cut the flight home short, and the guns must not be left pointing sideways.
    if (!playerStats->IsChomping()) Owner().SetEuler(Lerp(GameManager::GetMinAngle(Owner().Euler()), kZero, easing));

    ChompCheck();
    if (inChompChain) CheckChain();
    // CheckChain may just have ended the chain, hence the second test; EndChompChain has then
    // already added the blade's point for this frame.
    if (inChompChain) UpdateChompBlade();
}

void PlayerController::OnLateFrame() {
    // Written after OnFrame has turned the owner, so that turn does not carry over into the head's
    // angle.
    if (vMagHead) vMagHead->SetEuler({0, 0, m_tilt});
}

// Runs once a frame, for whichever comes first: this component's frame or the input handler's events.
void PlayerController::TrackTouch() {
    // exchange returns the frame of the previous call, so a second call in the same frame stops
    // here. The optional starts empty and equals no frame number, which lets the first call
    // through.
    if (std::exchange(m_trackedFrame, Clock::Frame()) == Clock::Frame()) return;
    const Touch* touch = Input::FirstTouch();
    if (!touch) {
        startedTouching = touchStartedOnUI = startMoving = false;
        return;
    }

    mousePos = touch->position;
    // A finger that was already down when control came back counts as a new touch.
    if (touch->phase == TouchPhase::Began || !startedTouching) {
        startedTouching = true;
        // Decided once, when the touch begins: a finger that slides onto a button goes on
        // steering, and one that began on a button does not start to steer by sliding off it.
        touchStartedOnUI = TapInputDetector::Instance && TapInputDetector::Instance->IsPointerOverUIObject();
        if (!touchStartedOnUI) {
            playerStats->StopPosLerping();
            AnchorDrag();
            startMoving = true;
        }
    }
    // touchStartedOnUI is left alone, so a release handled in this frame can still tell that its
    // touch belonged to the UI.
    if (!touch->IsDown()) startMoving = false;
}

void PlayerController::AnchorDrag() {
    mousePosInitial = mousePos;
    // During an auto chomp the head is away on a lunge, so the drag is measured from the place
    // saved before it.
    playerInitialPos = playerStats->isAutoChomping ? playerStats->locationBeforeChomp : Position();
}

void PlayerController::Steer() {
    // The finger takes over from a flight home.
    playerStats->StopPosLerping();

    const Vec3 head = Position();
    const Vec3 target = SteeringTarget();
    directionToLean = XY(target - head);
    distanceToLean = std::abs(directionToLean.x);
    if (Length(target) <= 0.01f) return;

    // A normalised vector has length 1, so in direct steering 1 - 1 = 0 is raised to minClamp.
    // With lerpSpeed 10, minClamp 0.5 and a frame of 0.02 s, the head covers 0.1 of the gap,
    // against 0.2 in offset steering.
    const float factor = useOffsetMovement ? 1 : Clamp(1 - Length(Normalized(head - target)), minClamp, 1);
    SetPosition(Lerp(head, target, factor * lerpSpeed * Clock::Delta()));
    // TiltTowards reads the position just set, so the lean shrinks as the head closes in.
    m_tilt = TiltTowards(target);
}

Vec3 PlayerController::SteeringTarget() {
    const Vec3 finger = ScreenToPlayPlane(mousePos);
    const Vec3 anchor = ClampVector(ScreenToPlayPlane(mousePosInitial));
    // Has to be stored before CalculateOverextensionMultiplier reads it below. Both ends are
    // clamped, so finger travel beyond the limits adds no reach.
    distanceFromInitialMousePos = std::abs(anchor.x - ClampVector(finger).x) * overExtensionDistanceMultiplier;
    if (!useOffsetMovement) return ClampVector({finger.x, finger.y + kHeightAboveFinger, 0});

    Vec3 target = playerInitialPos + Vec3(XY(finger - anchor), 0);
    // Stretches x about the world's middle, not about the anchor: a factor of 1.2 takes 1.5 to 1.8
    // and leaves 0 where it is. The clamp comes last, so the stretch cannot leave the steering
    // area.
    target.x *= CalculateOverextensionMultiplier();
    return ClampVector(target);
}

float PlayerController::CalculateOverextensionMultiplier() const {
    if (!useMovementOverextension) return 1;
    // The floor of 1 keeps short drags unscaled, and the root dampens long ones: a stored distance
    // of 4 at a speed of 0.5 gives the root of 2, about 1.41.
    return std::sqrt(std::max(1.f, distanceFromInitialMousePos * overExtensionMaxSpeed));
}

Vec3 PlayerController::ClampVector(Vec3 vector, bool toZero) const {
    const float y = Clamp(vector.y, minY, maxY);
    // With minY -4 and maxY 3, a y of 5 becomes 3, or 0 with toZero. z passes through unchanged.
    return {Clamp(vector.x, minX, maxX), toZero && y != vector.y ? 0 : y, vector.z};
}

std::optional<Vec2> PlayerController::SteeringSides() const {
    // Both are 0 until OnStart has run, and padding can also leave no room between them; neither
    // case gives usable sides.
    if (minX >= maxX) return std::nullopt;
    return Vec2{minX, maxX};
}

float PlayerController::TiltTowards(Vec3 target) const {
    // Positive when the target lies to the left. A head at 1 steered to 0.5, with a tiltFactor of
    // 1 and a maxTiltAngle of 30, leans by 15; a gap of 1 or more gives the full 30.
    return Clamp((Position().x - target.x) * tiltFactor, -1, 1) * maxTiltAngle;
}

void PlayerController::UpdateDeadZone(int choice) {
    // Entries 0 to 5 give 5 to 30 pixels in steps of 5; any other number gives 20.
    chainTapDeadzone = choice >= 0 && choice <= 5 ? 5.f * (choice + 1) : 20;
}

void PlayerController::UpdateChompTapTime(int choice) {
    // Entries 0 to 9 give 0.01 to 0.1 seconds; any other number gives 0.06.
    chainTapTime = choice >= 0 && choice <= 9 ? 0.01f * (choice + 1) : 0.06f;
}

void PlayerController::UpdateChainMaxDuration(int choice) {
    static constexpr std::array kDurations{0.3f, 0.5f, 0.75f, 1.f, 1.25f, 1.5f};
    // Unlike the two lists above, an entry out of range keeps the present duration.
    if (HasIndex(kDurations, choice)) chainMaxDuration = kDurations[choice];
}

void PlayerController::UpdateDoubleTapWindow(const std::string& text) {
    Convert(text, chompDoubleTapTime);
}

}  // namespace vmag
