#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Button;
class DebugOption;

// The level's panel of cheats and tuning, which only development builds have.
class DebugPanelController : public Component {
public:
    bool ResetStoredOptions = false;
    bool disableOnReleaseBuild = true;
    Ref<Button> DebugPanelButton;
    Ref<Object> DebugPanel;
    Ref<Object> DebugOptionsHolder;
    float timeSlowDuringDebug = 0.1f;

    void ToggleDebugPanel();
    void KillAllEnemies();
    void ToggleChompArrowIndicator(bool on);
    void ToggleChompChargeEffect(bool on);
    // The speed that applies once the panel closes.
    void OnTimeSliderValueChange(float value) { desireGameSpeed = value; }

    // A text that is no number changes nothing.
    void UpdateBossKnockbackDist(const std::string& text) { Tune(bossKnockbackDistance, text); }
    void UpdateBossKnockbackSpeed(const std::string& text) { Tune(bossKnockbackSpeed, text); }
    void UpdateBossStunDuration(const std::string& text) { Tune(bossStunDuration, text); }
    void UpdateBossReturnSpeed(const std::string& text) { Tune(bossReturnSpeed, text); }
    void UpdateBossRotateAmount(const std::string& text) { Tune(bossRotateAmount, text); }
    void UpdateBossShouldRotate(bool rotate);

    void ResetProgress();
    void UnlockAll();
    void CompleteTutorial();

    static void Describe(Type<DebugPanelController>& type);

private:
    void OnStart() override;
    void OnDisable() override;
    void LoadDebugOptions();
    void SaveDebugOptions() const;
    void OnWaveChange();
    void Tune(std::optional<float>& setting, const std::string& text);
    // Hands the boss what has been entered so far.
    void UpdateBossValues();

    std::vector<Ref<DebugOption>> debugOptions;
    bool debugPanelOpen = false;
    float desireGameSpeed = 1;
    std::optional<float> bossKnockbackDistance;
    std::optional<float> bossKnockbackSpeed;
    std::optional<float> bossStunDuration;
    std::optional<float> bossReturnSpeed;
    std::optional<float> bossRotateAmount;
    std::optional<bool> bossShouldRotate;
};

}  // namespace vmag
