/*
 * Runs the menu's window for one stage, where the player picks a difficulty and a starting weapon
 * and begins the level. ToggleWindowActive opens it for a stage index, and each choice of
 * difficulty is passed to LevelLoader, which then supplies the reward amounts. DifficultyBtn
 * reports its clicks through Instance, while StartCoreButton reads the weapon rules and prices
 * afresh each frame. The weapon chooser is a panel of its own that is closed whenever the window
 * is opened or closed.
 */
#include "game/menu/LevelDetailWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/armory/ArmoryHandler.h"
#include "game/armory/WeaponLevelControl.h"
#include "game/hud/StageRewardItem.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/LevelObject.h"
#include "game/loot/CurrencyControl.h"
#include "game/menu/MainMenuController.h"
#include "game/menu/MenuWidgets.h"
#include "game/music/GameSoundManager.h"
#include "game/player/InputHandler.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {

REGISTER_TYPE(DifficultyBtn);
REGISTER_TYPE(LevelDetailWindow);
REGISTER_TYPE(StartCoreButton);

void DifficultyBtn::Describe(Type<DifficultyBtn>& type) {
    type.Field("difficultyID", &DifficultyBtn::difficultyID);
    type.Field("theButton", &DifficultyBtn::theButton).Required();
    type.Field("selectGlow", &DifficultyBtn::selectGlow).Required();
    type.Field("lockImage", &DifficultyBtn::lockImage);
    type.Operation("Initialize", &DifficultyBtn::Initialize);
    type.Operation("OnButtonClicked", &DifficultyBtn::OnButtonClicked);
    type.Operation("OnButtonSelected", &DifficultyBtn::OnButtonSelected);
}

void DifficultyBtn::Initialize(bool hasUnlocked) {
    theButton->interactable = hasUnlocked;
    SetShown(lockImage, !hasUnlocked);
}

void DifficultyBtn::OnButtonClicked() {
    LevelDetailWindow::Instance->SelectDifficulty(difficultyID);
    // The window lights buttons by their place in difficultyBtns, so difficultyID has to equal
    // that index; otherwise this line can leave two buttons lit.
    OnButtonSelected(true);
}

void LevelDetailWindow::CoreSelectRefs::Describe(Type<CoreSelectRefs>& type) {
    type.Field("coreSelectCoreImage", &CoreSelectRefs::coreSelectCoreImage);
}

void LevelDetailWindow::Describe(Type<LevelDetailWindow>& type) {
    type.Field("armoryHandler", &LevelDetailWindow::armoryHandler).Required();
    type.Field("windowObj", &LevelDetailWindow::windowObj).Required();
    type.Field("closeButton", &LevelDetailWindow::closeButton).Required();
    type.Field("levelTitle", &LevelDetailWindow::levelTitle).Required();
    type.Field("waveNumberText", &LevelDetailWindow::waveNumberText).Required();
    type.Field("difficultyBtns", &LevelDetailWindow::difficultyBtns);
    type.Field("rewardListTF", &LevelDetailWindow::rewardListTF).Required();
    type.Field("rewardItemTemplate", &LevelDetailWindow::rewardItemTemplate).Required();
    type.Field("playButton", &LevelDetailWindow::playButton).Required();
    type.Field("signInButton", &LevelDetailWindow::signInButton).Required();
    type.Field("coreSelectObj", &LevelDetailWindow::coreSelectObj).Required();
    type.Field("coreSelectDimmerObj", &LevelDetailWindow::coreSelectDimmerObj);
    type.Field("CoreRefs", &LevelDetailWindow::CoreRefs);
    type.State("selectedLevel", &LevelDetailWindow::selectedLevel);
    type.State("selectedDifficulty", &LevelDetailWindow::selectedDifficulty);
    type.State("selectedSpawnCore", &LevelDetailWindow::selectedSpawnCore);
    type.State("isOpen", &LevelDetailWindow::isOpen);
    type.State("loadStage", &LevelDetailWindow::loadStage);
    type.Operation("ToggleWindowActive", &LevelDetailWindow::ToggleWindowActive);
    type.Operation("SelectDifficulty", &LevelDetailWindow::SelectDifficulty);
    type.Operation("LoadRewardList", &LevelDetailWindow::LoadRewardList);
    type.Operation("StartLevel", &LevelDetailWindow::StartLevel);
    type.Operation("OpenSignIn", &LevelDetailWindow::OpenSignIn);
    type.Operation("SelectSpawnCoreUI", &LevelDetailWindow::SelectSpawnCoreUI);
    type.Operation("FinalizeSpawnSelection", &LevelDetailWindow::FinalizeSpawnSelection);
    type.Operation("SetSpawnWeapon", &LevelDetailWindow::SetSpawnWeapon);
    type.Operation("UpdateCoreSelectionUI", &LevelDetailWindow::UpdateCoreSelectionUI);
    type.Operation("CloseChooser", &LevelDetailWindow::CloseChooser);
}

void LevelDetailWindow::OnWake() {
    // The first window stays in charge; a later one destroys its own object and leaves Instance
    // alone.
    if (Instance) return Destroy(Owner());
    Instance = this;
}

void LevelDetailWindow::OnEnable() {
    InputHandler::BackButtonPressed.Subscribe(this, &LevelDetailWindow::BackButtonPressed);
}

void LevelDetailWindow::OnDisable() {
    InputHandler::BackButtonPressed.Unsubscribe(this);
}

void LevelDetailWindow::OnStart() {
    if (!LevelLoader::IsLoadingNextLevel()) return;
    // The stage number serves as an index into Stages(). With 3 stages, coming from number 2 gives
    // 3, which has no entry, so the window stays closed.
    selectedLevel = LevelLoader::SelectedStage()->StageNumber + 1;
    // After the last stage this closes it, which brings the menu's music back.
    ToggleWindowActive(HasIndex(LevelLoader::Instance->Stages(), selectedLevel) ? selectedLevel : kClosed);
}

void LevelDetailWindow::OnFrame() {
    // Checked each frame because the sign-in can complete while the window is open.
    if (windowObj->IsActive()) ShowPlayOrSignIn();
}

void LevelDetailWindow::ShowPlayOrSignIn() {
    const auto hub = quillfortPlusSystem::Instance();
    // A missing service counts as not signed in, so the sign-in button shows.
    const bool validated = hub && hub->isUserValidated();
    SetShown(playButton, validated);
    SetShown(signInButton, !validated);
}

void LevelDetailWindow::ToggleWindowActive(int stageNum) {
    isOpen = HasIndex(LevelLoader::Instance->Stages(), stageNum);
    windowObj->SetActive(isOpen);
    CloseChooser();
    if (!isOpen) return GameSoundManager::SetMusicMenu();

    selectedLevel = stageNum;
    // Has to be set before SelectDifficulty, which reads the stage number from it. Closing returns
    // earlier and leaves the last stage in place.
    loadStage = LevelLoader::Instance->Stages()[stageNum];
    levelTitle->text = loadStage->Name;
    waveNumberText->text = fmt::format("{} x Waves", loadStage->Data ? Count(loadStage->Data->WavesInLevel) : 0);
    SelectDifficulty(0);
    ShowPlayOrSignIn();
}

void LevelDetailWindow::SelectDifficulty(int difficulty) {
    selectedDifficulty = difficulty;
    for (int i = 0; i < Count(difficultyBtns); ++i) difficultyBtns[i]->OnButtonSelected(i == difficulty);
    // Comes before LoadRewardList, since the reward getters are given neither stage nor difficulty
    // and rely on the loader's selection.
    LevelLoader::Instance->UpdateSelectedLevel(loadStage->StageNumber, difficulty);
    LoadRewardList();
}

void LevelDetailWindow::LoadRewardList() {
    for (const Ref<Object>& row : rewardListTF->Children()) DestroyNow(row);
    AddReward(static_cast<int>(RewardType::coin), LevelLoader::Instance->GetRewardCoinAmount(true));
    const int gems = LevelLoader::Instance->GetRewardGemAmount(true);
    // The coin row appears even for 0 coins, the gem row only for a positive amount.
    if (gems > 0) AddReward(static_cast<int>(RewardType::gem), gems);
}

void LevelDetailWindow::AddReward(int rewardType, int amount) {
    Spawn(*rewardItemTemplate, rewardListTF).Get<StageRewardItem>()->Initialize(rewardType, amount, false, false);
}

void LevelDetailWindow::StartLevel() {
    // A second press while the load is pending would play the sound again and load the scene
    // twice.
    if (startLevelRoutine.IsRunning()) return;
    GameSoundManager::PlayStartButtonSound();
    startLevelRoutine = Start(LoadLevelScene());
}

Routine LevelDetailWindow::LoadLevelScene() {
    co_await NextFrame();
    // Cleared for the next visit to the menu, where OnStart would otherwise open the window at the
    // following stage.
    LevelLoader::Instance->isLoadingNextLevel = false;
    MainMenuController::LoadScene("SpaceShooterScene");
}

void LevelDetailWindow::OpenSignIn() {
    const auto hub = quillfortPlusSystem::Instance();
    if (!hub) return;
    hub->SetSkipLogin(true);
    hub->ShowLogin();
}

void LevelDetailWindow::SelectSpawnCoreUI(int ID) {
    selectedSpawnCore = ID;
    // Starts at 1, so entry 0 is never touched and ID 0 hides the images of all the others. With
    // ID 2 and four entries, 1 and 3 are hidden and 2 is shown.
    for (int i = 1; i < Count(CoreRefs); ++i) SetShown(CoreRefs[i].coreSelectCoreImage, i == ID);
}

// Without a cost check the weapon is set at once and the chooser closes. With one, the armory
// handler decides: when it returns false the chooser stays open, and the dimmer stays with it.
void LevelDetailWindow::FinalizeSpawnSelection(bool checkForCost) {
    if (!checkForCost) SetSpawnWeapon(selectedSpawnCore);
    if (!checkForCost || armoryHandler->UpdateSpawnWeapon(selectedSpawnCore)) coreSelectObj->SetActive(false);
    SetShown(coreSelectDimmerObj, coreSelectObj->IsActive());
}

void LevelDetailWindow::CloseChooser() {
    coreSelectObj->SetActive(false);
    SetShown(coreSelectDimmerObj, false);
}

void LevelDetailWindow::SetSpawnWeapon(int ID) {
    WeaponLevelControl::Instance()->SetSpawnWeaponID(ID);
}

void LevelDetailWindow::UpdateCoreSelectionUI(bool resetSelection) {
    // 0 means that no starting weapon has been bought, which StartCoreButton requires before it
    // offers one.
    if (resetSelection) SetSpawnWeapon(0);
}

void LevelDetailWindow::BackButtonPressed() {
    const auto menu = MainMenuController::Instance;
    if (!windowObj->IsActive() || (menu && menu->AreAccountScreensOpen())) return;
    // Recorded only for presses that are used here, not for those left to an account screen.
    m_backKeyFrame = Clock::Frame();
    // One press closes one layer: the chooser first, then at the next press the window, through
    // the close button so that its own handlers run.
    if (coreSelectObj->IsActive()) return CloseChooser();
    closeButton->onClick.Raise();
}

void StartCoreButton::Describe(Type<StartCoreButton>& type) {
    type.Field("weaponID", &StartCoreButton::weaponID);
    type.Field("button", &StartCoreButton::button).Required();
    type.Field("lockMark", &StartCoreButton::lockMark);
    type.Field("selectedMark", &StartCoreButton::selectedMark);
    type.Field("priceTag", &StartCoreButton::priceTag);
    type.Field("priceTexts", &StartCoreButton::priceTexts);
    type.Field("buyButton", &StartCoreButton::buyButton);
}

void StartCoreButton::OnLateFrame() {
    WeaponLevelControl& rules = *WeaponLevelControl::Instance();
    const bool locked = rules.IsWeaponLocked(weaponID);
    // Once weapon 2 is bought, IsSpawnWeapon(0) turns false: button 2 shows its mark and the
    // others lose their price tags.
    const bool selected = rules.IsSpawnWeapon(weaponID);
    // Once a weapon is paid for, no other is on offer: taking one would throw the coins away.
    const bool forSale = !locked && !selected && rules.IsSpawnWeapon(0);
    // The price is looked up in every case, so SpawnCosts needs an entry for this weaponID even
    // while the weapon is locked or already selected.
    const int price = LevelDetailWindow::Instance->armoryHandler->SpawnCosts.at(weaponID);

    button->SetEnabled(forSale);
    SetShown(lockMark, locked);
    SetShown(selectedMark, selected);
    SetShown(priceTag, forSale);
    for (const Ref<Label>& text : priceTexts) text->text = std::to_string(price);
    // Depends on the coins alone; whether the weapon is on offer shows in `button` and the price
    // tag.
    if (buyButton) buyButton->interactable = CurrencyControl::Instance()->HasEnoughCoins(price);
}

}  // namespace vmag
