/*
 * Describes the upgrade cards, their effects and their skins to the type system, and derives the
 * names of cards and effects. A name is cut from the asset's own name at each call, so renaming an
 * asset also changes the name by which the decks' lookups find it.
 */
#include "game/upgrades/IntraCard.h"

#include "engine/render/Sprite.h"

namespace vmag {
namespace {

// An asset's name begins with the path of its table.
std::string KeyOf(const Asset& asset) {
    // "cards/run/Agility" gives "Agility". Without a slash, rfind returns npos, and adding 1 wraps
    // to 0, so the whole name stays.
    return asset.name.substr(asset.name.rfind('/') + 1);
}

}  // namespace

REGISTER_TYPE(IntraCardEffectStat);
REGISTER_TYPE(IntraCardEffectMutator);
REGISTER_TYPE(IntraCard);
REGISTER_TYPE(IntraCardSkinHolder);

std::string IntraCardEffect::Name() const {
    return KeyOf(*this);
}

void IntraCardEffectStat::Describe(Type<IntraCardEffectStat>& type) {
    type.Field("statName", &IntraCardEffectStat::statName).Required();
    type.Field("statEffect", &IntraCardEffectStat::statEffect);
    type.Field("effectBaseValue", &IntraCardEffectStat::effectBaseValue);
}

void IntraCardEffectMutator::Describe(Type<IntraCardEffectMutator>& type) {
    type.Field("Mutator", &IntraCardEffectMutator::Mutator);
}

void IntraCard::Describe(Type<IntraCard>& type) {
    type.Field("description", &IntraCard::description);
    type.Field("maxAmount", &IntraCard::maxAmount);
    type.Field("cardSprite", &IntraCard::cardSprite);
    type.Field("frameSprite", &IntraCard::frameSprite);
    type.Field("cardEffects", &IntraCard::cardEffects);
    type.Property("Name", &IntraCard::Name);
    type.Operation("SetDescription", &IntraCard::SetDescription);
    type.Operation("SetMaxAmount", &IntraCard::SetMaxAmount);
}

std::string IntraCard::Name() const {
    return KeyOf(*this);
}

void IntraCardSkinHolder::Describe(Type<IntraCardSkinHolder>& type) {
    type.Field("CardSkin", &IntraCardSkinHolder::CardSkin);
}

}  // namespace vmag
