/*
 * Fits interface rectangles to the usable part of the screen and refits them when it changes.
 * SafeArea compares the area on each frame and raises a static event, so panels can react without
 * a reference to the watcher. SafeAreaPanel turns the area into anchors, and SafeAreaExclusion
 * shifts or stretches its own element to counter such a fit.
 */
#include "game/scenes/SafeArea.h"

#include "engine/platform/Screen.h"

namespace vmag {

REGISTER_TYPE(SafeArea);

void SafeArea::OnWake() {
    m_safeArea = Screen::SafeArea();
}

void SafeArea::OnFrame() {
    if (std::exchange(m_safeArea, Screen::SafeArea()) != Screen::SafeArea()) OnSafeAreaChanged.Raise(m_safeArea);
}

REGISTER_TYPE(SafeAreaPanel);

void SafeAreaPanel::Describe(Type<SafeAreaPanel>& type) {
    type.Field("m_ignoreHorizontalSafeArea", &SafeAreaPanel::m_ignoreHorizontalSafeArea);
    type.Field("m_ignoreVerticalSafeArea", &SafeAreaPanel::m_ignoreVerticalSafeArea);
    type.Field("m_onPanelRefreshed", &SafeAreaPanel::m_onPanelRefreshed);
}

void SafeAreaPanel::OnWake() {
    RefreshPanel(Screen::SafeArea());
}

void SafeAreaPanel::RefreshPanel(Rect area) {
    // Anchors are fractions of the screen: 50 of 1000 pixels gives 0.05.
    const Vec2 low = area.Min() / Screen::Size();
    const Vec2 high = area.Max() / Screen::Size();
    Area().SetAnchors({m_ignoreHorizontalSafeArea ? 0 : low.x, m_ignoreVerticalSafeArea ? 0 : low.y},
                      {m_ignoreHorizontalSafeArea ? 1 : high.x, m_ignoreVerticalSafeArea ? 1 : high.y});
    m_onPanelRefreshed.Raise();
}

REGISTER_TYPE(SafeAreaExclusion);

void SafeAreaExclusion::Describe(Type<SafeAreaExclusion>& type) {
    type.Field("m_adjustMethod", &SafeAreaExclusion::m_adjustMethod);
}

void SafeAreaExclusion::OnWake() {
    // Later updates start from these values, so they must be read before the first adjustment, or
    // the shifts would add up.
    m_originalOffsetMin = Area().OffsetMin();
    m_originalOffsetMax = Area().OffsetMax();
    m_originalPosition = Area().AnchoredPosition();
    SafeArea::OnSafeAreaChanged.Subscribe(this, &SafeAreaExclusion::UpdateExclusion);
    UpdateExclusion(Screen::SafeArea());
}

void SafeAreaExclusion::UpdateExclusion(Rect area) {
    const Vec2 farInsets = Screen::Size() - area.Max();
    if (m_adjustMethod == AdjustMethod::Stretch) {
        Area().SetOffsets(m_originalOffsetMin - area.Min(), farInsets - m_originalOffsetMax);
    } else {
        // Insets of 100 on the near side and 40 on the far side move the element by -30.
        Area().SetAnchoredPosition(m_originalPosition - (area.Min() - farInsets) * 0.5f);
    }
}

}  // namespace vmag
