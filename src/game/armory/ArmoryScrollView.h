#pragma once

#include "engine/ui/Carousel.h"

namespace vmag {

class Animator;
class ArmoryCore;
class ArmoryHandler;
class ArmoryPanel;
class Button;
class Image;
class Scroller;
class Sprite;
class SpriteRenderer;

struct AScrollerItemData {
    std::string Message;
};

struct AScrollerContext {
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
};

// The armory's row of weapons, with a button for each beneath it. The selected weapon is the one the preview fires.
class ArmoryScrollView : public Carousel<AScrollerItemData, AScrollerContext> {
public:
    Ref<Scroller> scroller;
    Ref<Object> cellTemplate;
    int numberOfCells = 3;
    SceneEventOf<int> onSelectionChanged;
    // The core in the preview's head; optional.
    Ref<SpriteRenderer> previewCore;

    // These are by weapon id.
    std::vector<Ref<Object>> weapons;
    std::vector<Ref<Sprite>> previewCoreSprites;
    std::vector<Ref<Button>> navigationButtons;
    std::vector<Ref<Image>> navigationButtonIcons;
    std::vector<Ref<Image>> navigationButtonLocks;
    std::vector<Color> buttonActiveColors;
    std::vector<Color> buttonInactiveColors;
    std::vector<Ref<ArmoryPanel>> armoryPanels;
    std::vector<Ref<ArmoryCore>> armoryCores;

    Color buttonIconActiveColor;
    Color buttonIconInactiveColor;
    Color buttonIconLockedColor;

    // Selects a weapon and scrolls to it.
    void SelectCell(int index);
    void UpdateSelection(int index);
    void UpdateData(std::vector<AScrollerItemData> items);
    // The first follows a new selection; the second the cell at the centre, and it also shows the locks.
    void UpdateButtonColors();
    void UpdateButtonColors(int selectedID);
    // Shows the pictures and the preview afresh, as an evolution needs.
    void RefreshWeapons();

    static void Describe(Type<ArmoryScrollView>& type);

private:
    void OnStart() override;
    Ref<Object> CellTemplate() const override { return cellTemplate; }
    void SetUpPanels();
    void SetUpCores();
    void TintButton(int index, bool selected);
    void SwitchPreview();
};

// A place in the carousel. While it is at the centre, its weapon is the one whose figures show.
class ArmoryCell : public CarouselCell<AScrollerItemData, AScrollerContext> {
public:
    // Fills the handler's window instead of the cell's own panel.
    bool useStaticWindow = false;
    Ref<ArmoryHandler> aHandler;
    Ref<ArmoryPanel> aPanel;
    Ref<ArmoryScrollView> aScroller;
    // Its state "scroll" poses the cell from one end of the view to the other.
    Ref<Animator> animator;
    float inFrontDistance = 0.1f;

    void UpdatePosition(float position) override;
    void UpdateContent(const AScrollerItemData&) override {}
    bool CloseToCenter(float pos) const;

    static void Describe(Type<ArmoryCell>& type);

private:
    void OnEnable() override { UpdatePosition(currentPosition); }
    void ComeToFront();

    float currentPosition = 0;
};

// The weapon's picture inside a cell.
class ArmoryCore : public Component {
public:
    Ref<ArmoryCell> aCell;
    Ref<ArmoryHandler> aHandler;
    Ref<ArmoryScrollView> aScrollView;
    Ref<Image> coreImage;
    int WeaponID = -1;

    void SetupCore(int ID);
    void SelectCore();

    static void Describe(Type<ArmoryCore>& type);

private:
    void OnEnable() override;
};

}  // namespace vmag
