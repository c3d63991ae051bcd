#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace vmag {

class AudioSource;
class PopupManager;

// A banner that comes in, waits and goes out along curves, in game time.
class Popup : public Component {
public:
    struct PopupValue {
        bool InUse = false;
        float Multiplier = 1;
        Vec3 VectorMultiplier = kOne;
        Curve InCurve;
        Curve WaitCurve;
        Curve OutCurve;

        static void Describe(Type<PopupValue>& type);
    };

    std::string Name;
    Ref<AudioSource> AudioToPlay;
    bool UrgentPopup = false;
    float PopupInDuration = 0;
    float PopupWaitDuration = 0;
    float PopupOutDuration = 0;
    bool DontUsePositionOutCurve = false;
    // The position is an offset from the anchor in world units; the scale replaces the banner's own.
    PopupValue Position;
    PopupValue Scale;
    PopupValue Rotation;

    bool Active = false;

    // Starting a banner that is running makes it start over at double speed.
    void StartPopup();
    // Parks the banner at once when `cancelled`, and otherwise sends it into its out phase.
    void StopPopup(bool cancelled);

    static void Describe(Type<Popup>& type);

private:
    void OnWake() override;
    void OnDisable() override { StopPopup(true); }
    Vec3 Anchor() const;
    Routine PerformPopup();
    bool Advance();
    void Pose(Curve PopupValue::*phase, float normalizedTime);

    Ref<PopupManager> manager;
    float inTimer = 0;
    float waitTimer = 0;
    float outTimer = 0;
    Vec3 normalRot = kZero;
    Vec3 normalScale = kOne;
};

// Keeps one copy of each banner parked off screen, and shows them by name.
class PopupManager : public Component {
public:
    static inline Ref<PopupManager> SharedInstance;

    // Lets any new banner push all others out; otherwise only urgent ones push each other.
    bool UrgentPopupsOverrideAll = false;
    std::vector<Ref<Popup>> Popups;
    Ref<Object> NormalPopupPosition;
    Ref<Object> UrgentPopupPosition;
    Vec3 offScreenPos{0, -60000, 0};

    // Both ignore a name that no banner has.
    void PerformPopup(std::string_view popupName);
    void StopPopup(std::string_view popupName, bool cancelCompletely);
    Ref<Popup> FindPopup(std::string_view name) const;
    Vec3 OffScreen() const { return offScreenPos; }

    static void Describe(Type<PopupManager>& type);

private:
    bool StartsEarly() const override { return true; }
    void OnStart() override;

    std::vector<Ref<Popup>> activePopups;
};

}  // namespace vmag
