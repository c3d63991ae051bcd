/*
 * Shows how far the player has come on the stage map. Each LevelButton works out its own state
 * from LevelLoader as it starts, while the panel writes the progress text and lays a piece of road
 * between neighbouring buttons. The panel waits for LevelLoader to exist, but a button that starts
 * without one counts as locked. levelCompleted serves as both count and index: at 3, levelNum 0 to
 * 3 are within reach and road pieces 0 to 2 are solid.
 */
#include "game/menu/MainMenuMapPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/levels/LevelLoader.h"
#include "game/menu/LevelDetailWindow.h"
#include "game/menu/MenuWidgets.h"

namespace vmag {

REGISTER_TYPE(LevelButton);
REGISTER_TYPE(MainMenuMapPanel);

void LevelButton::Describe(Type<LevelButton>& type) {
    type.Field("levelNum", &LevelButton::levelNum);
    type.Field("stageText", &LevelButton::stageText).Required();
    type.Field("unlockTextMaterial", &LevelButton::unlockTextMaterial);
    type.Field("unlockTextColor", &LevelButton::unlockTextColor);
    type.Field("levelStateIcons", &LevelButton::levelStateIcons);
    type.Field("permaLocked", &LevelButton::permaLocked);
    type.Field("permaLockedImage", &LevelButton::permaLockedImage);
    type.Field("isBossLevel", &LevelButton::isBossLevel);
    type.Field("bossIconObject", &LevelButton::bossIconObject);
    type.Field("bossUnlockIcon", &LevelButton::bossUnlockIcon);
    type.State("levelState", &LevelButton::levelState);
    type.Operation("LoadLevel", &LevelButton::LoadLevel);
}

void LevelButton::OnStart() {
    // The state is worked out only here, so progress made later does not show until the button
    // starts anew.
    levelState = FindState();
    if (const auto button = Get<Button>(); button && levelState == LevelStates::locked) button->SetEnabled(false);
    ShowState();
}

LevelButton::LevelStates LevelButton::FindState() const {
    const auto loader = LevelLoader::Instance;
    // HasIndex guards the lookup below: a button numbered past the loader's stages stays locked
    // instead of reading out of range.
    if (permaLocked || !loader || loader->levelCompleted < levelNum || !HasIndex(loader->Stages(), levelNum)) {
        return LevelStates::locked;
    }
    // One entry above zero is enough: {0, 2, 0} counts as completed, while all zeros or an empty
    // list leave the stage merely unlocked.
    const bool won = std::ranges::any_of(loader->Stages()[levelNum]->CompleteTime, [](int wins) { return wins > 0; });
    return won ? LevelStates::completed : LevelStates::unlocked;
}

void LevelButton::ShowState() {
    stageText->text = std::to_string(levelNum + 1);
    SetShown(stageText, !permaLocked && !isBossLevel);
    SetShown(bossIconObject, !permaLocked && isBossLevel);
    SetShown(permaLockedImage, permaLocked);
    for (int i = 0; i < Count(levelStateIcons); ++i) {
        // The icons follow the enum's order: 0 locked, 1 unlocked, 2 completed. A permanently
        // locked stage shows none of them, only its own image.
        SetShown(levelStateIcons[i], !permaLocked && i == static_cast<int>(levelState));
    }
    if (levelState == LevelStates::locked) return;
    if (isBossLevel) {
        bossIconObject->sprite = bossUnlockIcon;
    } else {
        stageText->material = unlockTextMaterial;
        stageText->color = unlockTextColor;
    }
}

void LevelButton::LoadLevel() {
    // The state is checked here as well as on the Button, because LoadLevel is also registered as
    // an operation and a LevelButton may have no Button.
    if (levelState != LevelStates::locked) LevelDetailWindow::Instance->ToggleWindowActive(levelNum);
}

void MainMenuMapPanel::Describe(Type<MainMenuMapPanel>& type) {
    type.Field("mapProgressionText", &MainMenuMapPanel::mapProgressionText).Required();
    type.Field("mapLineTemplate", &MainMenuMapPanel::mapLineTemplate).Required();
    type.Field("buttonHolder", &MainMenuMapPanel::buttonHolder).Required();
    type.Field("lineSolidSprite", &MainMenuMapPanel::lineSolidSprite).Required();
    type.State("currentLevelButtons", &MainMenuMapPanel::currentLevelButtons);
    type.State("currentLines", &MainMenuMapPanel::currentLines);
    type.Operation("SetupMapLines", &MainMenuMapPanel::SetupMapLines);
}

const std::vector<Ref<LevelButton>>& MainMenuMapPanel::GetLevelButtons() {
    // The search is repeated until it finds something and then kept, so buttons added afterwards
    // are not seen. The order found is the order in which the road joins them.
    if (currentLevelButtons.empty()) currentLevelButtons = buttonHolder->GetAllInChildren<LevelButton>();
    return currentLevelButtons;
}

Routine MainMenuMapPanel::ShowProgress() {
    while (!LevelLoader::Instance) co_await NextFrame();
    mapProgressionText->text = fmt::format("Top Stage: {}/10", LevelLoader::Instance->levelCompleted);
    SetupMapLines();
}

void MainMenuMapPanel::SetupMapLines() {
    // The old pieces go first, so the method can be called again without doubling the road.
    for (const Ref<Object>& line : std::exchange(currentLines, {})) DestroyNow(line);
    // The buttons' places depend on the screen's shape.
    Canvas::LayOutAll();
    const auto& buttons = GetLevelButtons();
    // Ten buttons give nine pieces; one button or none gives no road.
    for (int i = 0; i + 1 < Count(buttons); ++i) {
        Object& line = DrawLine(buttons[i]->Owner().LocalPosition(), buttons[i + 1]->Owner().LocalPosition());
        line.name = fmt::format("Map Line {}", i);
        // Piece i leads from button i to i + 1, so with levelCompleted 2 pieces 0 and 1 are solid.
        if (i < LevelLoader::Instance->levelCompleted) line.GetInChildren<Image>()->sprite = lineSolidSprite;
        currentLines.push_back(line);
    }
}

Object& MainMenuMapPanel::DrawLine(Vec3 from, Vec3 to) const {
    Object& line = Spawn(*mapLineTemplate, buttonHolder);
    line.SetSiblingIndex(0);
    UiRect& area = UiRect::Of(line);
    // With the pivot at the corner, the piece both starts and turns at the point set as its
    // position.
    area.SetPivot({0, 0});
    area.SetHeight(Distance(from, to));
    line.SetLocalPosition(from);
    // The template already points up, so a heading of 90 needs no turn, and a heading of 0 turns
    // it by -90.
    line.SetLocalEuler({0, 0, Heading(XY(to - from)) - 90});
    return line;
}

}  // namespace vmag
