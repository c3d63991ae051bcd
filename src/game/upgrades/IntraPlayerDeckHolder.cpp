/*
 * Records each picked card and turns the whole deck into stat bonuses. The card screen calls
 * AddCard first and then raises its OnCardAdded event, which runs OnCardAdded here while the
 * component is enabled. IntraLevelMutatorHolder is separate and holds only a list to look mutators
 * up in.
 */
#include "game/upgrades/IntraPlayerDeckHolder.h"

#include "game/analytics/GameEvents.h"
#include "game/upgrades/IntraLevelStatHolder.h"
#include "game/upgrades/IntraLevelUpgradeScreen.h"
#include "packages/services/analytics/FirebaseAnalyticsManager.h"

namespace vmag {

REGISTER_TYPE(IntraPlayerDeckHolder);
REGISTER_TYPE(IntraLevelMutatorHolder);

void IntraPlayerDeckHolder::Describe(Type<IntraPlayerDeckHolder>& type) {
    type.State("playerDeck", &IntraPlayerDeckHolder::playerDeck);
    type.Operation("CanShowCard", &IntraPlayerDeckHolder::CanShowCard);
    type.Operation("AddCard", &IntraPlayerDeckHolder::AddCard);
    type.Operation("OnCardAdded", &IntraPlayerDeckHolder::OnCardAdded);
}

void IntraPlayerDeckHolder::OnEnable() {
    IntraLevelUpgradeScreen::OnCardAdded.Subscribe(this, &IntraPlayerDeckHolder::OnCardAdded);
}

void IntraPlayerDeckHolder::OnDisable() {
    IntraLevelUpgradeScreen::OnCardAdded.Unsubscribe(this);
}

bool IntraPlayerDeckHolder::CanShowCard(Ref<IntraCard> card) const {
    // A maxAmount of 0 means no limit. With 3, a card held twice may still be offered, and one
    // held three times may not.
    return card->maxAmount == 0 || playerDeck.CopiesOf(card) < card->maxAmount;
}

void IntraPlayerDeckHolder::AddCard(Ref<IntraCard> card) {
    playerDeck.AddCard(card);
    FirebaseAnalyticsManager::Instance()->EmitEvent(selected_upgrade{.upgrade_name = card->Name()});
}

void IntraPlayerDeckHolder::OnCardAdded() {
    IntraLevelStatHolder& stats = *IntraLevelStatHolder::Instance;
    // The loop below goes through all cards taken so far, so without the reset the earlier ones
    // would be counted again at each pick.
    stats.ResetStatBonuses();
    for (const Ref<IntraCardEffect>& any : playerDeck.GetAllCardEffects()) {
        const auto effect = any.As<IntraCardEffectStat>();
        if (!effect) continue;
        if (effect->effectBaseValue) {
            stats.UpdateBaseValueEffect(effect->statName, effect->statEffect);
        } else {
            stats.UpdateStatBonus(effect->statName, effect->statEffect);
        }
    }
    // Raised last, so listeners find the stats complete.
    IntraLevelStatHolder::OnLevelAction.Raise();
}

void IntraLevelMutatorHolder::Describe(Type<IntraLevelMutatorHolder>& type) {
    type.Field("currentMutators", &IntraLevelMutatorHolder::currentMutators);
    type.Operation("CheckIfContainMutator", &IntraLevelMutatorHolder::CheckIfContainMutator);
}

}  // namespace vmag
