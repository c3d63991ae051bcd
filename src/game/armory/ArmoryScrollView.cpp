/*
 * Runs the row of weapons: it builds the cells, keeps the selected index in the shared context,
 * and lets the rest of the screen follow it. Two paths meet here. A selection, from a click or
 * from the scroller, goes through UpdateSelection and changes the active panel, the button tints
 * and the preview. A position report goes to the cells, and the one near the centre recolours the
 * buttons, shows its weapon's figures and moves in front of its siblings. Cores are the pictures,
 * and take their sprite from the handler by weapon id.
 */
#include "game/armory/ArmoryScrollView.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scroller.h"
#include "game/armory/ArmoryHandler.h"
#include "game/armory/ArmoryPanel.h"
#include "game/armory/WeaponLevelControl.h"
#include "game/menu/MenuWidgets.h"
#include "game/weapons/VMagWeaponHolder.h"

namespace vmag {
namespace {

constexpr float kScrollSeconds = 0.35f;

// Shortens the list but never lengthens it, since growing it would add empty references that the
// callers go on to use. With a count of 3, five finds become three and two stay two.
template <class T>
std::vector<Ref<T>> FirstUnder(const Object& container, int count, Search search) {
    auto found = container.GetAllInChildren<T>(search);
    found.resize(std::min(Count(found), count));
    return found;
}

// The part must sit under an ArmoryCell, as the result of the search is used unchecked.
int CellIndexOf(const Component& part) {
    return part.Owner().GetInParents<ArmoryCell>()->Index();
}

}  // namespace

REGISTER_TYPE(ArmoryScrollView);
REGISTER_TYPE(ArmoryCell);
REGISTER_TYPE(ArmoryCore);

void ArmoryScrollView::Describe(Type<ArmoryScrollView>& type) {
    type.Base<CarouselBase>();
    type.Field("scroller", &ArmoryScrollView::scroller).Required();
    type.Field("cellTemplate", &ArmoryScrollView::cellTemplate).Required();
    type.Field("numberOfCells", &ArmoryScrollView::numberOfCells);
    type.Field("onSelectionChanged", &ArmoryScrollView::onSelectionChanged);
    type.Field("weapons", &ArmoryScrollView::weapons);
    type.Field("previewCore", &ArmoryScrollView::previewCore);
    type.Field("previewCoreSprites", &ArmoryScrollView::previewCoreSprites);
    type.Field("navigationButtons", &ArmoryScrollView::navigationButtons);
    type.Field("navigationButtonIcons", &ArmoryScrollView::navigationButtonIcons);
    type.Field("navigationButtonLocks", &ArmoryScrollView::navigationButtonLocks);
    type.Field("buttonActiveColors", &ArmoryScrollView::buttonActiveColors);
    type.Field("buttonInactiveColors", &ArmoryScrollView::buttonInactiveColors);
    type.Field("buttonIconActiveColor", &ArmoryScrollView::buttonIconActiveColor);
    type.Field("buttonIconInactiveColor", &ArmoryScrollView::buttonIconInactiveColor);
    type.Field("buttonIconLockedColor", &ArmoryScrollView::buttonIconLockedColor);
    type.State("armoryPanels", &ArmoryScrollView::armoryPanels);
    type.State("armoryCores", &ArmoryScrollView::armoryCores);
    type.Operation("SelectCell", &ArmoryScrollView::SelectCell);
    type.Operation("RefreshWeapons", &ArmoryScrollView::RefreshWeapons);
}

// The order matters. The data comes before the panels and cores, which are looked up under the
// cell container, and the first selection comes last because it activates a panel from the sorted
// list. The selected index starts at -1, so selecting 0 counts as a change.
void ArmoryScrollView::OnStart() {
    std::vector<AScrollerItemData> items;
    for (int i = 0; i < numberOfCells; ++i) items.push_back({fmt::format("Weapon Cell {0}", i)});
    context.OnCellClicked = [this](int index) { SelectCell(index); };
    UpdateData(std::move(items));
    scroller->onPositionChanged.Subscribe(this, &ArmoryScrollView::UpdatePosition);
    scroller->onSelectionChanged.Subscribe(this, &ArmoryScrollView::UpdateSelection);
    SetUpPanels();
    SetUpCores();
    SelectCell(0);
}

void ArmoryScrollView::UpdateData(std::vector<AScrollerItemData> items) {
    SetItems(std::move(items));
    scroller->SetItemCount(Count(Items()));
}

// Each panel gets its id from its cell before the sort, which relies on it. Sorting makes the
// place in the list equal to the weapon id as long as each cell has a panel, and UpdateSelection
// indexes the list that way.
void ArmoryScrollView::SetUpPanels() {
    armoryPanels = FirstUnder<ArmoryPanel>(*cellContainer, numberOfCells, Search::ActiveOnly);
    for (const auto& panel : armoryPanels) panel->SetupPanel(CellIndexOf(*panel));
    std::ranges::sort(armoryPanels, {}, [](const auto& panel) { return panel->WeaponID; });
    // The first weapon's panel is drawn last, on top.
    for (const auto& panel : armoryPanels) panel->Owner().SetSiblingIndex(0);
}

// Inactive cores are included, so a hidden picture is also up to date when it appears. Running
// this again is harmless to the ids and fetches the sprites anew, which RefreshWeapons relies on
// after an evolution.
void ArmoryScrollView::SetUpCores() {
    armoryCores = FirstUnder<ArmoryCore>(*cellContainer, numberOfCells, Search::WithInactive);
    for (const auto& core : armoryCores) core->SetupCore(CellIndexOf(*core));
}

// The selection is recorded before the scroll starts, so when the scroller reports the same index,
// UpdateSelection finds nothing new and the listeners are not told twice.
void ArmoryScrollView::SelectCell(int index) {
    if (!HasIndex(Items(), index) || index == context.SelectedIndex) return;
    UpdateSelection(index);
    scroller->ScrollTo(index, kScrollSeconds, Ease::OutCubic);
}

// The exchange stores the new index before anything reads it, as the button colours and the
// preview take it from the context. An armory without panels has an empty list, hence the index
// check.
void ArmoryScrollView::UpdateSelection(int index) {
    if (std::exchange(context.SelectedIndex, index) == index) return;
    Refresh();
    UpdateButtonColors();
    if (HasIndex(armoryPanels, index)) armoryPanels[index]->SetActive();
    onSelectionChanged.Raise(index);
    SwitchPreview();
}

void ArmoryScrollView::RefreshWeapons() {
    SetUpCores();
    SwitchPreview();
}

void ArmoryScrollView::SwitchPreview() {
    if (previewCore) previewCore->sprite = AtClamped(previewCoreSprites, context.SelectedIndex);
    const auto holder = Find<VMagWeaponHolder>();
    if (holder && HasIndex(weapons, context.SelectedIndex)) holder->SwitchToNewWeapon(weapons[context.SelectedIndex]);
}

void ArmoryScrollView::TintButton(int index, bool selected) {
    navigationButtons[index]->Get<Image>()->color = (selected ? buttonActiveColors : buttonInactiveColors).at(index);
}

// Leaves the icons of the selected and the locked weapons alone. Going from 0 to 1 with 2 locked,
// icon 0 turns inactive at once, icon 1 waits until its cell nears the centre, and icon 2 keeps
// its locked colour.
void ArmoryScrollView::UpdateButtonColors() {
    for (int i = 0; i < Count(navigationButtons); ++i) {
        const bool selected = i == context.SelectedIndex;
        TintButton(i, selected);
        if (selected || WeaponLevelControl::Instance()->IsWeaponLocked(i)) continue;
        navigationButtonIcons.at(i)->color = buttonIconInactiveColor;
    }
}

// A lock outranks the selection for the icon only: a locked weapon at the centre has the selected
// button tint but the locked icon colour. The lists of icons, locks and colours must each cover
// every button, because `at` throws beyond the end.
void ArmoryScrollView::UpdateButtonColors(int selectedID) {
    for (int i = 0; i < Count(navigationButtons); ++i) {
        const bool locked = WeaponLevelControl::Instance()->IsWeaponLocked(i);
        const Color openColor = i == selectedID ? buttonIconActiveColor : buttonIconInactiveColor;
        SetShown(navigationButtonLocks.at(i), locked);
        TintButton(i, i == selectedID);
        navigationButtonIcons.at(i)->color = locked ? buttonIconLockedColor : openColor;
    }
}

void ArmoryCell::Describe(Type<ArmoryCell>& type) {
    type.Field("useStaticWindow", &ArmoryCell::useStaticWindow);
    type.Field("aHandler", &ArmoryCell::aHandler);
    type.Field("aPanel", &ArmoryCell::aPanel);
    type.Field("aScroller", &ArmoryCell::aScroller);
    type.Field("animator", &ArmoryCell::animator);
    type.Field("inFrontDistance", &ArmoryCell::inFrontDistance);
    type.State("currentPosition", &ArmoryCell::currentPosition);
    type.Operation("CloseToCenter", &ArmoryCell::CloseToCenter);
}

bool ArmoryCell::CloseToCenter(float pos) const {
    return pos >= 0.5f - inFrontDistance && pos <= 0.5f + inFrontDistance;
}

// The position is kept so that OnEnable can pose the cell again. Coming to the front is repeated
// with each report inside the central range, not just on entering it.
void ArmoryCell::UpdatePosition(float position) {
    currentPosition = position;
    if (Index() >= 0 && CloseToCenter(position)) ComeToFront();
    if (!animator) return;
    if (animator->IsActiveAndEnabled()) animator->PlayAt("scroll", position);
    // With the speed at zero the pose changes only when a new position arrives, never with time.
    animator->speed = 0;
}

void ArmoryCell::ComeToFront() {
    FindUnlessSet(aScroller)->UpdateButtonColors(Index());
    if (useStaticWindow) {
        FindUnlessSet(aHandler)->UpdateStaticWindow(Index());
    } else if (aPanel) {
        aPanel->RefreshAllValues();
    }
    Owner().SetSiblingIndex(Owner().Parent()->ChildCount() - 1);
}

void ArmoryCore::Describe(Type<ArmoryCore>& type) {
    type.Field("aCell", &ArmoryCore::aCell);
    type.Field("aHandler", &ArmoryCore::aHandler);
    type.Field("aScrollView", &ArmoryCore::aScrollView);
    type.Field("coreImage", &ArmoryCore::coreImage).Required();
    type.Field("WeaponID", &ArmoryCore::WeaponID);
    type.Operation("SelectCore", &ArmoryCore::SelectCore);
}

// A core without an id takes that of its cell. One that has an id keeps it and fetches its sprite
// again; with neither id nor cell, -1 is passed on and the picture stays as it is.
void ArmoryCore::OnEnable() {
    if (!aCell) aCell = Owner().GetInParents<ArmoryCell>();
    SetupCore(WeaponID == -1 && aCell ? aCell->Index() : WeaponID);
}

void ArmoryCore::SetupCore(int ID) {
    WeaponID = ID;
    if (ID != -1) coreImage->sprite = FindUnlessSet(aHandler)->WeaponSprite(ID);
}

void ArmoryCore::SelectCore() {
    FindUnlessSet(aScrollView)->SelectCell(WeaponID);
}

}  // namespace vmag
