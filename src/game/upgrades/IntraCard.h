#pragma once

#include "engine/core/Type.h"

namespace vmag {

class Sprite;

enum class Mutators { Bloodthirst, Agility, Dodge };

// What taking a card does.
class IntraCardEffect : public Asset {
public:
    std::string Name() const;
    virtual float GetEffect() const { return 0; }
    virtual std::string GetGenericTag() const { return {}; }
};

// Adds to a stat's bonus, or with `effectBaseValue` to its base.
class IntraCardEffectStat final : public IntraCardEffect {
public:
    std::string statName;
    float statEffect = 0;
    bool effectBaseValue = false;

    float GetEffect() const override { return statEffect; }
    std::string GetGenericTag() const override { return statName; }

    static void Describe(Type<IntraCardEffectStat>& type);
};

// Names a mutator. No rule of the game acts on one.
class IntraCardEffectMutator final : public IntraCardEffect {
public:
    Mutators Mutator = Mutators::Bloodthirst;

    static void Describe(Type<IntraCardEffectMutator>& type);
};

// An upgrade that lasts for a run.
class IntraCard : public Asset {
public:
    std::string description;
    // How many copies a run may take; 0 for any number.
    int maxAmount = 0;
    Ref<Sprite> cardSprite;
    Ref<Sprite> frameSprite;
    std::vector<Ref<IntraCardEffect>> cardEffects;

    // The title: the card's key in its table.
    std::string Name() const;
    const std::string& SetDescription(std::string to) { return description = std::move(to); }
    int SetMaxAmount(int to) { return maxAmount = to; }

    static void Describe(Type<IntraCard>& type);
};

// Named looks for a designer's card previews; the game does not read it.
class IntraCardSkinHolder : public Asset {
public:
    std::map<std::string, Ref<Sprite>> CardSkin;

    static void Describe(Type<IntraCardSkinHolder>& type);
};

}  // namespace vmag
