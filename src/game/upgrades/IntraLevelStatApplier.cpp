/*
 * Pushes the stat holder's values into the health and the weapon holder, once at start and again
 * whenever OnLevelAction is raised. Each pass reads the stats anew by name and sends them all,
 * whichever one changed. The attributes go over as one bundle, the modifiers one by one.
 */
#include "game/upgrades/IntraLevelStatApplier.h"

#include "game/run/Health.h"
#include "game/upgrades/IntraLevelStatHolder.h"
#include "game/weapons/VMagIntraWeaponHolder.h"

namespace vmag {
namespace {

constexpr std::pair<std::string_view, TagName> kModifierStats[] = {
    {"Ricochet Level", TagName::Ricochet},
    {"Headshot", TagName::Headshot},
    {"BouncingBullet", TagName::Bounce},
    {"Pierce", TagName::Pierce},
};

}  // namespace

REGISTER_TYPE(IntraLevelStatApplier);

void IntraLevelStatApplier::Describe(Type<IntraLevelStatApplier>& type) {
    type.Field("statHolder", &IntraLevelStatApplier::statHolder);
    type.Field("playerHealth", &IntraLevelStatApplier::playerHealth);
    type.Field("weaponHolder", &IntraLevelStatApplier::weaponHolder);
    type.Operation("ApplyStats", &IntraLevelStatApplier::ApplyStats);
}

void IntraLevelStatApplier::OnStart() {
    // The holder sets Instance as it wakes, so it has to be awake before this starts.
    if (!statHolder) statHolder = IntraLevelStatHolder::Instance;
    IntraLevelStatHolder::OnLevelAction.Subscribe(this, &IntraLevelStatApplier::OnStatLevelled);
    ApplyStats();
}

void IntraLevelStatApplier::OnDisable() {
    IntraLevelStatHolder::OnLevelAction.Unsubscribe(this);
}

void IntraLevelStatApplier::ApplyStats() {
    // Handled before the weapon check, so a machine without a weapon holder still gets its maximum
    // health.
    if (playerHealth) playerHealth->UpdateMaxHealth(RoundToInt(statHolder->ValueOf("Health")));
    if (!weaponHolder) return;
    ApplyAttributes();
    ApplyModifiers();
}

void IntraLevelStatApplier::ApplyAttributes() {
    IntraLevelStatHolder& stats = *statHolder;
    // ValueOf gives 0 for a name it cannot find, so these strings must match a stat's name or
    // combined name to the letter.
    weaponHolder->UpdateWeaponStat({
        .baseDamge = stats.ValueOf("Base Damage"),
        .attackSpeed = stats.ValueOf("Attack Speed"),
        .critChance = stats.ValueOf("Crit Chance"),
        .critDamage = stats.ValueOf("Crit Damage"),
        .frontDamage = stats.ValueOf("Front Shot Damage"),
        .frontShotLevel = Round(stats.ValueOf("Front Shot Level")),
        .diagonalDamage = stats.ValueOf("Diagonal Shot Damage"),
        .diagonalShotLevel = Round(stats.ValueOf("Diagonal Shot Level")),
        .burstCount = stats.ValueOf("Burst Fire"),
        .furyLevel = stats.ValueOf("Fury"),
        .rageLevel = stats.ValueOf("Rage"),
    });
}

void IntraLevelStatApplier::ApplyModifiers() {
    for (const auto& [statName, tag] : kModifierStats) {
        // Only whole levels count: a stat at 0.9 comes to 0 and adds no modifier.
        const int level = TruncateToInt(statHolder->ValueOf(statName));
        if (level != 0) weaponHolder->modifierList.AddModifier({tag, level});
    }
    // After the loop, so that one update covers all the modifiers just added.
    weaponHolder->UpdateProjectileBehavior();
}

}  // namespace vmag
