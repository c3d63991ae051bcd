#pragma once

#include "engine/scene/Component.h"
#include "game/upgrades/IntraDeck.h"

namespace vmag {

// Keeps the cards taken in this run, and rebuilds the stats from them after each pick.
class IntraPlayerDeckHolder : public Component {
public:
    static inline Ref<IntraPlayerDeckHolder> Instance;

    IntraPlayerDeck playerDeck;

    const IntraPlayerDeck& PlayerDeck() const { return playerDeck; }
    // False once the card's limit is reached.
    bool CanShowCard(Ref<IntraCard> card) const;
    void AddCard(Ref<IntraCard> card);
    void OnCardAdded();

    static void Describe(Type<IntraPlayerDeckHolder>& type);

private:
    void OnWake() override { Instance = this; }
    void OnEnable() override;
    void OnDisable() override;
};

// The mutators that a level is authored with.
class IntraLevelMutatorHolder : public Component {
public:
    static inline Ref<IntraLevelMutatorHolder> Instance;

    std::vector<Mutators> currentMutators;

    bool CheckIfContainMutator(Mutators theMutator) const { return Contains(currentMutators, theMutator); }

    static void Describe(Type<IntraLevelMutatorHolder>& type);

private:
    void OnWake() override { Instance = this; }
};

}  // namespace vmag
