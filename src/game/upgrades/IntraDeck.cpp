/*
 * Looks up and draws cards from a deck, and gathers the effects of the cards a run has taken.
 * Lookups return null when nothing matches. Both effect lookups search the list that
 * GetAllCardEffects builds afresh, so an effect's id is its place in that list and can shift when
 * a card is removed.
 */
#include "game/upgrades/IntraDeck.h"

#include "engine/core/Random.h"

namespace vmag {

REGISTER_TYPE(IntraDeckStorage);

void IntraDeck::Describe(Type<IntraDeck>& type) {
    type.Field("name", &IntraDeck::name);
    type.Field("cards", &IntraDeck::cards);
}

Ref<IntraCard> IntraDeck::GetCard(std::string_view cardName) const {
    const auto card =
        std::ranges::find_if(cards, [&](Ref<IntraCard> each) { return each && each->Name() == cardName; });
    return card == cards.end() ? nullptr : *card;
}

std::vector<Ref<IntraCard>> IntraDeck::GetRandomCards(int amount) const {
    // Static, so all decks share one generator, which goes on from draw to draw.
    static RandomGenerator shuffler{"cards"};
    std::vector<Ref<IntraCard>> drawn = cards;
    shuffler.Shuffle(drawn);
    // The upper bound keeps resize from padding the hand with empty entries.
    drawn.resize(Clamp(amount, 0, DeckSize()));
    return drawn;
}

std::vector<Ref<IntraCardEffect>> IntraPlayerDeck::GetAllCardEffects() const {
    std::vector<Ref<IntraCardEffect>> effects;
    for (const Ref<IntraCard>& card : cards) {
        if (card) effects.insert(effects.end(), card->cardEffects.begin(), card->cardEffects.end());
    }
    // GetCardEffect by name dereferences the entries without a check, so empty ones must go here.
    std::erase(effects, nullptr);
    return effects;
}

Ref<IntraCardEffect> IntraPlayerDeck::GetCardEffect(int id) const {
    const std::vector<Ref<IntraCardEffect>> effects = GetAllCardEffects();
    return HasIndex(effects, id) ? effects[id] : nullptr;
}

Ref<IntraCardEffect> IntraPlayerDeck::GetCardEffect(std::string_view effectName) const {
    for (const Ref<IntraCardEffect>& effect : GetAllCardEffects()) {
        if (effect->Name() == effectName) return effect;
    }
    return {};
}

void IntraDeckStorage::Describe(Type<IntraDeckStorage>& type) {
    type.Field("storedDeck", &IntraDeckStorage::storedDeck);
}

}  // namespace vmag
