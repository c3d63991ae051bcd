#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class Label;
class UiGroup;
class UiRect;

// The bolt bar: a slot for each bolt that the next card screen needs. It shows from the end of a wave until its bolt is
// in.
class IntraLevelUpgradeNotification : public Component {
public:
    // A bolt's arrival has been shown. One that arrives while the bar is switched off is announced when it is back.
    static inline Event<> OnBoltCompletedAnimation;

    Ref<UiRect> notificationRect;
    Ref<UiGroup> notificationGroup;
    Ref<Label> upgradeLevelText;
    float sizePerBolt = 100;
    // The fade-in and the wait before it count real time; the stay and the fade-out count game time.
    float initWaitDuration = 0.3f;
    float fadeDuration = 0.5f;
    float stayDuration = 0.5f;
    // Each slot has a light. Bolts beyond the last slot still count, and light that one again.
    std::vector<Ref<UiRect>> UpgradeSlots;
    std::vector<Ref<Animator>> UpgradeBolts;
    // Content sets it for a bar that starts hidden.
    bool hidingNotification = false;

    // The bolts needed.
    int waveAmount = 0;

    void InitializeNextUpgrade(int nextUpgradeWave, int currentUpgradeWave, int totalUpgrades);
    void ShowNotification();
    void HideNotification(bool resetAlpha);
    // Lights the slot of the bolt that has arrived and is about to be counted.
    void UpdateUpgradeStatus();
    bool FullBolts() const;
    // Where on the play plane a slot shows.
    Vec3 BoltWorldPosition(int slot) const;

    static void Describe(Type<IntraLevelUpgradeNotification>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine FadeIn();
    Routine FadeOut();
    void BeginStay();
    void Announce();
    void Check(Problems& problems) const;

    RoutineHandle m_fade;
    bool waitingForAnimation = false;
};

}  // namespace vmag
