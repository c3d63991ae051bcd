#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class AudioClip;
class AudioSource;
class Button;
class GameOverPanel;
class Image;
class Label;
class PlayerDeathSequence;

// Offers one revive for coins, counting down in real time from the moment its object is activated.
class RevivePanel : public Component {
public:
    static constexpr int kPrice = 100;

    Ref<PlayerDeathSequence> deathSequence;
    Ref<GameOverPanel> gameOverPanel;
    Ref<Button> reviveExitButton;
    // Greyed when the wallet cannot pay.
    Ref<Button> reviveCoinsButton;
    int ReviveTime = 6;
    int ExitButtonEnableTime = 3;
    Ref<Image> ReviveTimerImage;
    Ref<Label> ReviveTimerText;
    Ref<Label> ReviveTimerShadowText;
    Ref<Label> PlayerDefeatedByText;
    Ref<Label> PlayerDefeatedByShadowText;
    Ref<AudioClip> timerBeepClip;
    Ref<AudioSource> audioSource;

    void DoRevivePlayerCoins();
    void DoRevivePlayer();
    // Ends the run as a defeat.
    void DisableRevivePanel();
    void UpdateTimerText(int to);
    void PlayAudio();
    void SetDefeatedByText(const std::string& baseString);

    static void Describe(Type<RevivePanel>& type);

private:
    void OnEnable() override;
    void Check(Problems& problems) const;
    bool CanRevive() const { return deathSequence && Owner().IsActive(); }
    Routine Countdown();
};

}  // namespace vmag
