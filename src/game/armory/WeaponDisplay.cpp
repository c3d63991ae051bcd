/*
 * Shows one weapon's figures in optional widgets and charges the wallet for changes to them. A
 * subclass names the weapon through ShownWeapon and redraws in Refresh, for which ShowValues does
 * the common work. Figures are read afresh from WeaponLevelControl and not kept here. A purchase
 * pays first, then writes the new value, and then AfterChange redraws and updates the profile.
 */
#include "game/armory/WeaponDisplay.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/armory/WeaponLevelControl.h"
#include "game/levels/PlayerProfile.h"
#include "game/loot/CurrencyControl.h"
#include "game/loot/InventoryManager.h"
#include "game/menu/MenuWidgets.h"

namespace vmag {
namespace {

// Owning exactly the price is enough. Nothing is deducted when the answer is false.
bool Pay(std::string_view currency, int owned, int price) {
    if (owned < price) return false;
    InventoryManager::AddCurrency(currency, -price);
    return true;
}

}  // namespace

void WeaponDisplay::Describe(Type<WeaponDisplay>& type) {
    type.Field("weaponLevelText", &WeaponDisplay::weaponLevelText);
    type.Field("weaponEvolutionText", &WeaponDisplay::weaponEvolutionText);
    type.Field("weaponEvolutionCostText", &WeaponDisplay::weaponEvolutionCostText);
    type.Field("weaponDamageText", &WeaponDisplay::weaponDamageText);
    type.Field("weaponNextDamageText", &WeaponDisplay::weaponNextDamageText);
    type.Field("weaponLockedImage", &WeaponDisplay::weaponLockedImage);
    type.Field("weaponEvolveButton", &WeaponDisplay::weaponEvolveButton);
    type.Operation("CheckWeaponAtMaxLevel", &WeaponDisplay::CheckWeaponAtMaxLevel);
    type.Operation("ResetWeapon", &WeaponDisplay::ResetWeapon);
}

void WeaponDisplay::UpdateText(Ref<Label> textComponent, const std::string& toText) {
    if (!textComponent) return;
    textComponent->text = toText;
    if (textComponent->Owner().ChildCount() == 0) return;
    if (const auto shadow = textComponent->Owner().Child(0).Get<Label>()) shadow->text = toText;
}

void WeaponDisplay::ShowValues(bool hintAtEvolution) {
    WeaponLevelControl& rules = *WeaponLevelControl::Instance();
    const int id = ShownWeapon();
    const int level = rules.GetWeaponLevel(id);
    const int evolution = rules.GetWeaponEvolution(id);
    const int damage = rules.GetWeaponDamage(id);
    UpdateText(weaponLevelText, fmt::format("Level {}", level));
    UpdateText(weaponLevelCostText, fmt::format("x{}", rules.GetWeaponLevelCost(id)));
    UpdateText(weaponEvolutionText, fmt::format("Evolution {}", evolution));
    UpdateText(weaponEvolutionCostText, fmt::format("x{}", rules.GetWeaponEvolutionCost(id)));
    UpdateText(weaponDamageText, std::to_string(damage));

    if (!rules.IsWeaponAtMaxLevel(id)) {
        // GetWeaponDamageNextLevel gives a total, so the present damage is taken off. The
        // evolution call below gives the bonus alone and needs no subtraction.
        ShowGain(rules.GetWeaponDamageNextLevel(id) - damage);
    } else if (hintAtEvolution && rules.IsReadyToEvolve(id)) {
        ShowGain(rules.GetWeaponDamageNextEvolution(id));
    } else {
        ShowGain(std::nullopt);
    }

    if (weaponProgressImage) {
        // Evolving keeps the level, so the levels of earlier evolutions are taken off. With a
        // limit of 10, level 23 at evolution 2 leaves 3 and a fill of 0.3, level 30 fills the bar,
        // and evolving then empties it.
        const auto levelsInBand = static_cast<float>(level - evolution * rules.LevelLimit);
        weaponProgressImage->UpdateFill(Ratio(levelsInBand, static_cast<float>(rules.LevelLimit)));
    }
    SetShown(weaponLockedImage, rules.IsWeaponLocked(id));
    CheckWeaponAtMaxLevel();
}

// No value hides the hint, whereas a gain of 0 is still shown as (+0).
void WeaponDisplay::ShowGain(std::optional<int> gain) {
    SetShown(weaponNextDamageText, gain.has_value());
    if (!gain || !weaponNextDamageText) return;
    UpdateText(weaponNextDamageText->Get<Label>(), fmt::format("(+{0})", *gain));
    weaponNextDamageText->UpdateSubTextPosition();
}

// At the cap of both level and evolution neither button is shown, because IsReadyToEvolve is false
// there.
void WeaponDisplay::CheckWeaponAtMaxLevel() {
    WeaponLevelControl& rules = *WeaponLevelControl::Instance();
    SetShown(weaponLevelButton, !rules.IsWeaponAtMaxLevel(ShownWeapon()));
    SetShown(weaponEvolveButton, rules.IsReadyToEvolve(ShownWeapon()));
}

std::optional<int> WeaponDisplay::BuyLevels(int byAmount) {
    WeaponLevelControl& rules = *WeaponLevelControl::Instance();
    CurrencyControl& wallet = *CurrencyControl::Instance();
    // The price depends on the saved level, so it is read before the update. Afterwards the same
    // call would price the following level.
    const int price = rules.GetWeaponLevelCost(ShownWeapon());
    if (byAmount > 0 && !Pay(wallet.CoinSymbol, wallet.CoinCount(), price)) return std::nullopt;
    rules.UpdateWeaponLevel(ShownWeapon(), byAmount);
    AfterChange();
    return price;
}

// Follows the same course as BuyLevels, but in gems. The saved level stays as it is while its cap
// rises: with a limit of 10, level 10 at evolution 0 is capped, and at evolution 1 it has room up
// to 20, so the redraw brings the upgrade button back.
std::optional<int> WeaponDisplay::BuyEvolutions(int byAmount) {
    WeaponLevelControl& rules = *WeaponLevelControl::Instance();
    CurrencyControl& wallet = *CurrencyControl::Instance();
    const int price = rules.GetWeaponEvolutionCost(ShownWeapon());
    if (byAmount > 0 && !Pay(wallet.GemSymbol, wallet.GemCount(), price)) return std::nullopt;
    rules.UpdateWeaponEvolution(ShownWeapon(), byAmount);
    AfterChange();
    return price;
}

// Gives nothing back to the wallet and leaves the weapon's lock alone. Both values are written
// before the single redraw.
void WeaponDisplay::ResetWeapon() {
    WeaponLevelControl::Instance()->OverrideWeaponLevel(ShownWeapon(), 0);
    WeaponLevelControl::Instance()->OverrideWeaponEvolution(ShownWeapon(), 0);
    AfterChange();
}

void WeaponDisplay::AfterChange() {
    Refresh();
    PlayerProfile::Instance()->UpdateArmoryStats();
}

}  // namespace vmag
