#pragma once

#include "engine/ui/UiRect.h"

namespace vmag {

// Watches the part of the screen that nothing covers.
class SafeArea : public Component {
public:
    static inline Event<Rect> OnSafeAreaChanged;

private:
    void OnWake() override;
    void OnFrame() override;

    Rect m_safeArea;
};

// Anchors its rectangle to the safe area.
class SafeAreaPanel : public UiComponent {
public:
    bool m_ignoreHorizontalSafeArea = false;
    bool m_ignoreVerticalSafeArea = false;
    SceneEvent m_onPanelRefreshed;

    void RefreshPanel(Rect area);

    static void Describe(Type<SafeAreaPanel>& type);

private:
    void OnWake() override;
    void OnEnable() override { SafeArea::OnSafeAreaChanged.Subscribe(this, &SafeAreaPanel::RefreshPanel); }
    void OnDisable() override { SafeArea::OnSafeAreaChanged.Unsubscribe(this); }
};

// Undoes a safe-area panel's fit for one element inside it. It takes a screen pixel for a canvas unit.
class SafeAreaExclusion : public UiComponent {
public:
    enum class AdjustMethod { Position, Stretch };

    AdjustMethod m_adjustMethod = AdjustMethod::Position;

    void UpdateExclusion(Rect area);

    static void Describe(Type<SafeAreaExclusion>& type);

private:
    void OnWake() override;

    Vec2 m_originalOffsetMin;
    Vec2 m_originalOffsetMax;
    Vec2 m_originalPosition;
};

}  // namespace vmag
