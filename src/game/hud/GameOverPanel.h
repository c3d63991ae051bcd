#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class AudioSource;
class Button;
class Image;
class Label;
class SoundCue;
class SoundCueTrigger;
class Sprite;
class UiInput;

// The end of a run, won or lost. A won run's purse was banked with the win, and a lost one's is banked as this opens on
// it; its buttons bank what came in since.
class GameOverPanel : public Component {
public:
    // The wait before the panel opens after a win without an outro.
    float victoryDelay = 0;
    float countingDuration = 0;

    // The panel is authored as a victory; a defeat changes these.
    Ref<Image> MainPanelImage;
    Ref<Sprite> DefeatWindowSprite;
    Ref<Image> DefeatCornerLight;
    Ref<Button> NextLevelButton;
    Ref<Label> PlayersBeatText;
    SceneEvent onDefeat;

    Ref<Label> PlayerDefeatedByText;
    Ref<Label> PlayerDefeatedByShadowText;
    std::vector<std::string> DefeatStrings;
    Ref<Label> StageNameText;
    Ref<Label> timeText;
    Ref<Label> timeShadowText;
    Ref<Label> coinAmountText;
    Ref<Label> coinAmountShadowText;
    Ref<Label> gemAmountText;
    Ref<Label> gemAmountShadowText;

    Ref<SoundCue> VictoryAudio;
    Ref<SoundCue> DefeatAudio;
    Ref<SoundCueTrigger> timeAudio;
    Ref<SoundCueTrigger> timeFinishAudio;
    Ref<AudioSource> totalAudio;
    Ref<AudioSource> scoreAudio;

    // A win in less than `bonusPointsTime` earns a share of the cap.
    int bonusPointsCap = 0;
    float bonusPointsTime = 0;

    Ref<UiInput> eventSystem;
    Ref<Object> adRewardsWindow;
    Ref<Object> rewardListPanel;
    Ref<Object> rewardItemTemplate;
    Ref<Object> m_congratsBox;

    bool Victory = false;
    int score = 0;
    int totalScore = 0;
    // Game seconds since the level began.
    float bonusPointsTimer = 0;

    // Call it right after activating the object.
    void Initialize(bool isLevelComplete, int finalScore, bool applyCurrency);
    void OnAdRewardFinished(int coinAmount, int gemAmount);
    // `baseString` names what dealt the last blow.
    void SetDefeatedByText(const std::string& baseString);
    std::string DefeatedByLine(std::string_view baseString) const;

    // The steps of the opening animation.
    void PlayOpenAudio();
    void StartCountingTime();
    void StartCountingScore();
    void StartCountingTotal();
    void EnableUIInput();

    void OnPlayAgainBtnClicked();
    void OnBackMenuBtnClicked();
    void OnNextStageBtnClicked();
    void OnAdRewardConfirmBtnClicked();
    void OnBackToArmoryBtnClicked() { OnBackMenuBtnClicked(); }

    static void Describe(Type<GameOverPanel>& type);

private:
    void OnFrame() override;
    void Check(Problems& problems) const;
    void MarkMilestones(const std::string& stageName);
    void ShowDefeat();
    void CountTime();
    void BankAndLoad(const std::string& scene);
    void ShowTotals();

    // The game time at which the level began; components are made with their scene.
    double m_levelStart = Clock::PreciseTime();
    float cTimeTimer = 0;
    bool countingTime = false;
    int adCoins = 0;
    int adGems = 0;
    // What the bonus has banked already, which the totals show with the run's purse.
    int m_claimedCoins = 0;
    int m_claimedGems = 0;
};

// The box that greets the last stage's win, and hides itself.
class CongratsPanel : public Component {
private:
    void OnStart() override;
};

}  // namespace vmag
