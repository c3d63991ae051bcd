#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class BladeVisualiser;
class InputHandler;
class PlayerStats;

enum class ChompBladePosition { Head, Body, Tail };

// Turns one finger into the head's motion, and its releases and taps into chains of chomps.
class PlayerController : public Component {
public:
    Ref<InputHandler> inputHandler;
    bool controlEnabled = true;

    // Offset steering closes on its target at `lerpSpeed`, direct steering at `minClamp` times that.
    float lerpSpeed = 0;
    float minClamp = 0;
    std::string offsetMovementPrefKey;
    bool useOffsetMovement = false;
    // Both y margins are added to the play area's bounds, so the top one is negative.
    float yTopLimitPadding = 0;
    float yBottomLimitPadding = 0;
    float xLimitsPadding = 0;
    // The steering area is at most this far either side of the middle before its padding, 0 for no limit. A screen
    // wider than 9:16 shows more of the sides, but the machine dodges in no more room than the fight was made for.
    float xLimitsMaxHalfWidth = 0;
    // And it reaches at most this far down from the top of the screen before its padding, 0 for no limit. A screen
    // narrower than 9:16 shows more ground below, but the machine keeps as far from the formations as on 9:16.
    float yLimitsMaxHeight = 0;
    // In offset steering, a long sideways drag reaches further than the finger.
    bool useMovementOverextension = false;
    float overExtensionMaxSpeed = 1;
    float overExtensionDistanceMultiplier = 1;

    Ref<Object> vMagHead;
    float maxTiltAngle = 0;
    float tiltFactor = 0;
    float tiltBackSpeed = 0;

    bool useChompBlade = false;
    Ref<BladeVisualiser> chompBlade;
    Ref<Object> bladeFollowTransform;
    ChompBladePosition chompBladePosition = ChompBladePosition::Head;

    // Leaves chomping to the on-screen button alone.
    bool chompButtonInitiate = false;
    bool chompDoubleTapInitiate = false;
    float chompDoubleTapTime = 0.2f;
    bool onlyChompAtMaxCharge = false;
    float afterInitialChompDelay = 0.7f;
    // A chain ends when it has had no chomp for this long.
    float chainMaxDuration = 0.5f;
    // A press held this long, and within this many pixels, chomps without a release.
    float chainTapTime = 0.3f;
    float chainTapDeadzone = 1;

    // From the head to where it is being steered.
    Vec2 directionToLean;
    float distanceToLean = 0;
    bool startMoving = false;
    bool inChompChain = false;

    void ResetMovement() { startMoving = false; }
    float CalculateOverextensionMultiplier() const;
    // Into the steering area; with `toZero`, a y outside it becomes 0.
    Vec3 ClampVector(Vec3 vector, bool toZero = false) const;
    // The leftmost and rightmost that the head can be steered to, once the controller has started.
    std::optional<Vec2> SteeringSides() const;

    void OnPointerDown();
    void OnPointerHold();
    void OnPointerUp();
    void ChompCheck();
    void EndChompChain(bool stopLerping);
    // Ends the chain, and hands a finger that is already down back to steering and to the next release.
    void OnChompSequenceEnding();

    void UpdateChompBlade();
    void EndChompBlade() {}
    void SetChompBladePosition(int position);
    void UpdateChompBladePosition();

    // For tuning controls; whole numbers are the entries of a drop-down list.
    void ToggleChompTrail() { useChompBlade = !useChompBlade; }
    void ToggleChompAtMaxCharge() { onlyChompAtMaxCharge = !onlyChompAtMaxCharge; }
    void ToggleDoubleTapChomp() { chompDoubleTapInitiate = !chompDoubleTapInitiate; }
    void ToggleChompButtonActivate() { chompButtonInitiate = !chompButtonInitiate; }
    void UpdateDeadZone(int choice);
    void UpdateChompTapTime(int choice);
    void UpdateChainMaxDuration(int choice);
    void UpdateDoubleTapWindow(const std::string& text);

    static void Describe(Type<PlayerController>& type);

private:
    void OnWake() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void CheckSettings(Problems& problems) const;

    void TrackTouch();
    void AnchorDrag();
    void Steer();
    Vec3 SteeringTarget();
    float TiltTowards(Vec3 target) const;

    bool TakesChompInput();
    bool CanChainChomp() const;
    void CountDoubleTap();
    void ReleaseOutsideChain();
    void ReleaseInChain();
    void CheckChain();

    Ref<PlayerStats> playerStats;

    // Of `vMagHead` in the world, whichever way a lunge turns the object that carries it.
    float m_tilt = 0;
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    // The finger now and where the drag, or the chain press, began; in pixels.
    Vec2 mousePos;
    Vec2 mousePosInitial;
    Vec3 playerInitialPos;
    float distanceFromInitialMousePos = 0;
    bool startedTouching = false;
    bool touchStartedOnUI = false;
    std::optional<uint64_t> m_trackedFrame;

    // A press has armed the next release.
    bool isChompAvailable = false;
    bool canInitialChomp = false;
    float afterChompTimer = 0;
    bool startDoubleTap = false;
    int tapCount = 0;
    float lastTapTime = -1;

    // No press has come since the chain began.
    bool firstChomp = false;
    // A chain press is down, and whether it has chomped while held.
    bool hasTapped = false;
    bool chompedInChain = false;
    bool chompChainCancelled = false;
    float chainDurationTimer = 0;
    float chainTapTimer = 0;
    float chainChompDurationTimer = 0;
};

}  // namespace vmag
