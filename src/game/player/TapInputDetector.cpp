/*
 * Watches a single finger each frame and counts its short touches until tapsRequired is reached,
 * then raises OnTap. OnFrame notes when a touch began and whether that was on the interface, and
 * passes releases outside it to EndTouch, which keeps the count between touches.
 */
#include "game/player/TapInputDetector.h"

#include "engine/platform/Input.h"
#include "engine/ui/HitTest.h"

namespace vmag {

REGISTER_TYPE(TapInputDetector);

void TapInputDetector::Describe(Type<TapInputDetector>& type) {
    type.Field("tapsRequired", &TapInputDetector::tapsRequired);
    type.Field("maxTimeBetweenTaps", &TapInputDetector::maxTimeBetweenTaps);
    type.Field("maxHoldTimePerTap", &TapInputDetector::maxHoldTimePerTap);
    type.Operation("SetMaxTapDuration", &TapInputDetector::SetMaxTapDuration);
    type.Operation("SetMaxTimeBetweenTaps", &TapInputDetector::SetMaxTimeBetweenTaps);
    type.Operation("SetTapsRequired", &TapInputDetector::SetTapsRequired);
}

void TapInputDetector::OnWake() {
    if (!Instance) Instance = this;
}

bool TapInputDetector::IsPointerOverUIObject() const {
    return std::ranges::any_of(HitTestAll(Input::PointerPosition()),
                               [this](Ref<Object> hit) { return &*hit != &Owner() && hit->layer != "Onboarding"; });
}

void TapInputDetector::OnFrame() {
    if (Input::TouchCount() != 1) return;
    const Touch& touch = *Input::FirstTouch();
    if (touch.phase == TouchPhase::Began) {
        // Remembered, because the button that was pressed may be gone by the release.
        m_beganOnInterface = IsPointerOverUIObject();
        currentTapStartTime = Clock::Time();
    } else if (touch.phase == TouchPhase::Ended && !m_beganOnInterface && !IsPointerOverUIObject()) {
        EndTouch(touch.position);
    }
}

void TapInputDetector::EndTouch(Vec2 position) {
    const float now = Clock::Time();
    const bool isTap = now - currentTapStartTime < maxHoldTimePerTap;
    if (isTap && validTaps < tapsRequired - 1) {
        ++validTaps;
        previousTapEndTime = now;
        return;
    }
    // A touch held too long also lands here and loses the count so far.
    validTaps = 0;
    // Gaps run from release to release, so the last tap's own hold is part of its gap: releases at
    // 1.0 and 1.2 are 0.2 apart and pass a limit of 0.25. With one tap required there is no
    // earlier release to compare.
    if (isTap && (tapsRequired == 1 || now - previousTapEndTime < maxTimeBetweenTaps)) OnTap.Raise(position);
}

}  // namespace vmag
