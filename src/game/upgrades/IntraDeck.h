#pragma once

#include "engine/core/Lists.h"
#include "game/upgrades/IntraCard.h"

namespace vmag {

// Cards in order; one may be there several times.
struct IntraDeck {
    std::string name = "New Deck";
    std::vector<Ref<IntraCard>> cards;

    void AddCard(Ref<IntraCard> card) { cards.push_back(card); }
    void RemoveCard(Ref<IntraCard> card) { Remove(cards, card); }
    int DeckSize() const { return Count(cards); }
    // None for a card that the deck does not have.
    Ref<IntraCard> GetCard(int id) const { return HasIndex(cards, id) ? cards[id] : nullptr; }
    Ref<IntraCard> GetCard(std::string_view cardName) const;
    // Fewer when the deck is smaller.
    std::vector<Ref<IntraCard>> GetRandomCards(int amount) const;
    int CopiesOf(Ref<IntraCard> card) const { return static_cast<int>(std::ranges::count(cards, card)); }

    static void Describe(Type<IntraDeck>& type);
};

// The cards taken in a run.
struct IntraPlayerDeck : IntraDeck {
    // Of all cards, in order, without the empty entries.
    std::vector<Ref<IntraCardEffect>> GetAllCardEffects() const;
    // Among those; none when there is no such effect.
    Ref<IntraCardEffect> GetCardEffect(int id) const;
    Ref<IntraCardEffect> GetCardEffect(std::string_view effectName) const;

    static void Describe(Type<IntraPlayerDeck>& type) { type.Base<IntraDeck>(); }
};

// A deck that levels can offer.
class IntraDeckStorage : public Asset {
public:
    IntraDeck storedDeck;

    static void Describe(Type<IntraDeckStorage>& type);
};

}  // namespace vmag
