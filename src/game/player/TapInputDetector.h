#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// Recognises series of quick taps of one finger outside the interface. Times are in game seconds.
class TapInputDetector : public Component {
public:
    static inline Ref<TapInputDetector> Instance;
    // With the screen position of the series' last release.
    static inline Event<Vec2> OnTap;

    int tapsRequired = 2;
    float maxTimeBetweenTaps = 0.25f;
    float maxHoldTimePerTap = 0.25f;

    void SetMaxTapDuration(float seconds) { maxHoldTimePerTap = seconds; }
    void SetMaxTimeBetweenTaps(float seconds) { maxTimeBetweenTaps = seconds; }
    void SetTapsRequired(int taps) { tapsRequired = taps; }
    // Tutorial overlays do not count, since they ask for the very touch that they cover.
    bool IsPointerOverUIObject() const;

    static void Describe(Type<TapInputDetector>& type);

private:
    void OnWake() override;
    void OnFrame() override;
    void EndTouch(Vec2 position);

    int validTaps = 0;
    float previousTapEndTime = 0;
    float currentTapStartTime = 0;
    bool m_beganOnInterface = false;
};

}  // namespace vmag
