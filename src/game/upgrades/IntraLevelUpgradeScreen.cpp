/*
 * Runs one card offer from draw to pick. ShuffleOfferedCards draws into shuffledCards,
 * OpenUpgradeScreen puts those cards on the buttons, and a tapped item calls AddCard with its
 * index. That index is shared by upgradeButtons, shuffledCards and each item's upgradeID. A pick
 * goes into the player's deck and is announced through OnCardAdded; closing is a separate call,
 * which fades the screen and then switches it off.
 */
#include "game/upgrades/IntraLevelUpgradeScreen.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiGroup.h"
#include "game/run/AppFocusHandler.h"
#include "game/upgrades/IntraLevelUpgradeDetailDisplay.h"
#include "game/upgrades/IntraLevelUpgradeHandler.h"
#include "game/upgrades/IntraLevelUpgradeItem.h"
#include "game/upgrades/IntraPlayerDeckHolder.h"

namespace vmag {
namespace {

// Takes out the cards that the player already holds as often as they allow.
void CheckForMaxAmounts(IntraDeck& deck) {
    std::erase_if(deck.cards, [](Ref<IntraCard> card) { return !IntraPlayerDeckHolder::Instance->CanShowCard(card); });
}

}  // namespace

REGISTER_TYPE(IntraLevelUpgradeScreen);

void IntraLevelUpgradeScreen::Describe(Type<IntraLevelUpgradeScreen>& type) {
    type.Field("upgradeButtons", &IntraLevelUpgradeScreen::upgradeButtons);
    type.Field("upgradePopup", &IntraLevelUpgradeScreen::upgradePopup);
    type.Field("upgradeAmountText", &IntraLevelUpgradeScreen::upgradeAmountText).Required();
    type.Field("upgradeGroup", &IntraLevelUpgradeScreen::upgradeGroup).Required();
    type.Field("screenAnimator", &IntraLevelUpgradeScreen::screenAnimator).Required();
    type.Field("openCloseDuration", &IntraLevelUpgradeScreen::openCloseDuration);
    type.State("shuffledCards", &IntraLevelUpgradeScreen::shuffledCards);
    type.Operation("AddCard", &IntraLevelUpgradeScreen::AddCard);
    type.Operation("UpgradeSelected", &IntraLevelUpgradeScreen::UpgradeSelected);
    type.Rule(&IntraLevelUpgradeScreen::Check);
}

void IntraLevelUpgradeScreen::Check(Problems& problems) const {
    for (int i = 0; i < Count(upgradeButtons); ++i) {
        const Ref<IntraLevelUpgradeItem> item = upgradeButtons[i];
        // AddCard uses the tapped item's upgradeID to index both the offer and the buttons, so a
        // mismatch would take a different card from the one shown.
        if (!item || item->upgradeID != i || !item->Get<Button>()) {
            problems.push_back(fmt::format("card button {0} needs a Button and the upgradeID {0}", i));
        }
    }
}

bool IntraLevelUpgradeScreen::ShuffleOfferedCards() {
    // A copy, so taking out full cards leaves the run's deck whole.
    IntraDeck allCards = IntraLevelUpgradeHandler::Instance->unifiedUpgradeDeck;
    CheckForMaxAmounts(allCards);
    shuffledCards = allCards.GetRandomCards(Count(upgradeButtons));
    return !shuffledCards.empty();
}

void IntraLevelUpgradeScreen::OpenUpgradeScreen() {
    // Cuts a closing fade short, and rewinds the opening.
    Owner().SetActive(false);
    upgradeGroup->alpha = 0;
    upgradeGroup->takesTouches = true;
    upgradeAmountText->text = fmt::format("Level {0}.", IntraLevelUpgradeHandler::Instance->TotalUpgradeOffered());
    SetupUpgradeButtons();
    // CloseUpgradeScreen turns it off, and without it nothing would raise the alpha from 0.
    screenAnimator->SetEnabled(true);
    Owner().SetActive(true);
    AppFocusHandler::AddToOpen(this, true, true);
}

void IntraLevelUpgradeScreen::SetupUpgradeButtons() {
    const IntraPlayerDeck& taken = IntraPlayerDeckHolder::Instance->PlayerDeck();
    for (int i = 0; i < Count(upgradeButtons); ++i) {
        IntraLevelUpgradeItem& item = *upgradeButtons[i];
        // A short offer leaves buttons over: with 2 cards and 3 buttons the last is hidden.
        item.Active = HasIndex(shuffledCards, i);
        item.Owner().SetActive(item.Active);
        item.Get<Button>()->interactable = true;
        if (item.Active) item.ShowCard(*shuffledCards[i], taken.CopiesOf(shuffledCards[i]));
    }
}

void IntraLevelUpgradeScreen::AddCard(int cardID) {
    const Ref<IntraCard> card = shuffledCards.at(cardID);
    // Locked before the pick is handed on, so a second tap cannot take the same card twice.
    ButtonNotInteractable(cardID);
    IntraPlayerDeckHolder::Instance->AddCard(card);
    // Raised after the card is in the deck, because IntraPlayerDeckHolder rebuilds the stats from
    // the deck when it hears this.
    OnCardAdded.Raise();
    if (upgradePopup) upgradePopup->ShowUpgradePopup(card);
}

void IntraLevelUpgradeScreen::ButtonNotInteractable(int butNum) {
    upgradeButtons.at(butNum)->Get<Button>()->interactable = false;
}

void IntraLevelUpgradeScreen::UpgradeSelected(std::string_view statName) {
    IntraLevelUpgradeHandler::Instance->UpgradeStat(statName);
    OnCardAdded.Raise();
}

void IntraLevelUpgradeScreen::CloseUpgradeScreen() {
    AppFocusHandler::RemoveFromOpen(this);
    // The opening animation drives the same alpha and would work against the fade.
    screenAnimator->SetEnabled(false);
    for (const Ref<IntraLevelUpgradeItem>& item : upgradeButtons) item->Active = false;
    // Play goes on under the fade, so the finger must reach the machine.
    upgradeGroup->takesTouches = false;
    StopRoutines();
    Start(UpdateAlpha(0));
}

Routine IntraLevelUpgradeScreen::UpdateAlpha(float toAlpha) {
    const float fromAlpha = upgradeGroup->alpha;
    // A duration of 0 skips the loop, and with it the division.
    for (float timer = 0; timer < openCloseDuration; timer += Clock::RealDelta()) {
        upgradeGroup->alpha = Lerp(fromAlpha, toAlpha, timer / openCloseDuration);
        co_await NextFrame();
    }
    // The last step of the loop falls short of the target, so it is set outright, which also makes
    // the exact comparison below hold.
    upgradeGroup->alpha = toAlpha;
    if (toAlpha == 0) Owner().SetActive(false);
}

}  // namespace vmag
