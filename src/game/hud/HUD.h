#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class Label;
class NumberLerpText;
class PlayerController;

// The top of the in-level display.
class HUD : public Component {
public:
    Ref<Animator> HUDAnimator;
    // Shows the run's purse.
    Ref<NumberLerpText> coinText;

    void DisableAnimator();

    static void Describe(Type<HUD>& type);

private:
    void OnFrame() override;

    int m_coins = 0;
};

// The button that switches between steering under the finger and steering at an offset from it.
class FollowModeUpdater : public Component {
public:
    Ref<Label> text;

    void UpdateFollowMode();

    static void Describe(Type<FollowModeUpdater>& type);

private:
    void OnStart() override;
    void ShowMode(bool offset);

    Ref<PlayerController> controller;
};

}  // namespace vmag
