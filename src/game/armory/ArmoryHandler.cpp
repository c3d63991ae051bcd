/*
 * Runs the weapon shop and the notice of a newly unlocked weapon, both on the state kept by
 * WeaponLevelControl. UpdateStaticWindow chooses ActiveWeapon and fills the window; a purchase
 * then goes through BuyLevels or BuyEvolutions, raises an event and, if wanted, is reported under
 * that weapon's name. Both components bring the locks in line through FollowProgress, which
 * reports an unlocking just once. CheckWeaponUnlock must therefore run before CheckWeaponUnlocks
 * or UpdateStaticWindow if the notice is to appear.
 */
#include "game/armory/ArmoryHandler.h"

#include "backend/client/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/armory/WeaponLevelControl.h"
#include "game/levels/LevelLoader.h"
#include "game/loot/CurrencyControl.h"
#include "game/menu/MenuWidgets.h"

namespace vmag {
namespace {

// Locks or unlocks a weapon by the completed stages, and says whether it has only now become unlocked.
bool FollowProgress(int weaponID) {
    WeaponLevelControl& rules = *WeaponLevelControl::Instance();
    // Without a loader no stage counts as completed.
    const int completed = LevelLoader::Instance ? LevelLoader::Instance->levelCompleted : 0;
    const bool wasLocked = rules.IsWeaponLocked(weaponID);
    // Weapon 0 is open whatever its UnlockAtStage says. For another with UnlockAtStage 3, 2
    // completed stages leave it locked and 3 open it.
    const bool reached = weaponID == 0 || completed >= rules.Weapons[weaponID].UnlockAtStage;
    if (reached && wasLocked) rules.UnlockWeapon(weaponID);
    // The lock follows progress both ways: if the completed stages drop, the weapon closes again,
    // and a later unlocking is reported anew.
    if (!reached && !wasLocked) rules.LockWeapon(weaponID);
    return reached && wasLocked;
}

}  // namespace

REGISTER_TYPE(ArmoryHandler);
REGISTER_TYPE(WeaponUnlockNotice);

void ArmoryHandler::Describe(Type<ArmoryHandler>& type) {
    type.Base<WeaponDisplay>();
    type.State("ActiveWeapon", &ArmoryHandler::ActiveWeapon);
    type.Field("WeaponAmount", &ArmoryHandler::WeaponAmount);
    // Content knows this field and the next by other names than the code does, so renaming the
    // members must leave these strings alone.
    type.Field("weaponUpgradeCostText", &ArmoryHandler::weaponLevelCostText);
    type.Field("weaponUpgradeButton", &ArmoryHandler::weaponLevelButton);
    type.Field("weaponProgressImage", &ArmoryHandler::weaponProgressImage);
    type.Field("weaponNameImage", &ArmoryHandler::weaponNameImage);
    type.Field("weaponTitleText", &ArmoryHandler::weaponTitleText);
    type.Field("weaponROFText", &ArmoryHandler::weaponROFText);
    type.Field("weaponLockedText", &ArmoryHandler::weaponLockedText);
    type.Field("reachLevelText", &ArmoryHandler::reachLevelText);
    type.Field("reachLevelTextShadow", &ArmoryHandler::reachLevelTextShadow);
    type.Field("maxedNotice", &ArmoryHandler::maxedNotice);
    type.Field("WeaponTitles", &ArmoryHandler::WeaponTitles);
    type.Field("WeaponNames", &ArmoryHandler::WeaponNames);
    type.Field("WeaponSprites", &ArmoryHandler::WeaponSprites);
    type.Field("EvolvedSprites", &ArmoryHandler::EvolvedSprites);
    type.Field("CornerLights", &ArmoryHandler::CornerLights);
    type.Field("reachLevelColors", &ArmoryHandler::reachLevelColors);
    type.Field("reachLevelShadowColors", &ArmoryHandler::reachLevelShadowColors);
    type.Field("SpawnCosts", &ArmoryHandler::SpawnCosts);
    type.Field("weaponAnalyticNames", &ArmoryHandler::weaponAnalyticNames);
    type.Field("useFirebaseAnalytics", &ArmoryHandler::useFirebaseAnalytics);
    type.Field("weaponAnalyticEvolveEventTag", &ArmoryHandler::weaponAnalyticEvolveEventTag);
    type.Field("weaponAnalyticLevelIdentifier", &ArmoryHandler::weaponAnalyticLevelIdentifier);
    type.Field("weaponAnalyticEvolveIdentifier", &ArmoryHandler::weaponAnalyticEvolveIdentifier);
    type.Field("weaponSelectionKeys", &ArmoryHandler::weaponSelectionKeys);
    type.Field("onBought", &ArmoryHandler::onBought);
    type.Field("onEvolved", &ArmoryHandler::onEvolved);
    type.Operation("CheckWeaponUnlocks", &ArmoryHandler::CheckWeaponUnlocks);
    type.Operation("UpdateStaticWindow", &ArmoryHandler::UpdateStaticWindow);
    type.Operation("UpdateWeaponLevel", &ArmoryHandler::UpdateWeaponLevel);
    type.Operation("UpdateWeaponEvolution", &ArmoryHandler::UpdateWeaponEvolution);
    type.Operation("UpdateSpawnWeapon", &ArmoryHandler::UpdateSpawnWeapon);
    type.Rule(&ArmoryHandler::Check);
}

void ArmoryHandler::Check(Problems& problems) const {
    if (weaponLockedImage && !weaponLockedImage->takesTouches) {
        problems.push_back("the lock overlay must take touches, or a locked weapon can be upgraded");
    }
    // The purchase methods look the name up with at(ActiveWeapon), so a short list would otherwise
    // show only when something is bought. Without analytics the names are not used.
    if (useFirebaseAnalytics && Count(weaponAnalyticNames) < WeaponAmount) {
        problems.push_back("every weapon needs an analytics name");
    }
}

void ArmoryHandler::CheckWeaponUnlocks() {
    for (int id = 0; id < WeaponAmount; ++id) FollowProgress(id);
}

void ArmoryHandler::UpdateStaticWindow(int weaponID) {
    WeaponLevelControl& rules = *WeaponLevelControl::Instance();
    // Comes before the texts are filled in, because the one about the next evolution depends on
    // whether the weapon is locked.
    CheckWeaponUnlocks();
    ActiveWeapon = weaponID;
    if (weaponNameImage) weaponNameImage->sprite = WeaponNames.at(weaponID);
    if (weaponTitleText) weaponTitleText->text = WeaponTitles.at(weaponID);
    UpdateText(weaponROFText, rules.GetWeaponROF(weaponID));
    UpdateText(weaponLockedText, fmt::format("Win Level {} to unlock", rules.Weapons[weaponID].UnlockAtStage));
    ShowValues(true);
    UpdateReachLevelText(weaponID, rules.LevelCap(weaponID));
    SetShown(maxedNotice, rules.IsWeaponCompletelyMax(weaponID));
}

void ArmoryHandler::UpdateReachLevelText(int weaponID, int wantedLevel) {
    if (!reachLevelText || !reachLevelTextShadow) return;
    WeaponLevelControl& rules = *WeaponLevelControl::Instance();
    // The hint makes sense only for a weapon that is open and still has an evolution ahead.
    const bool shown = !rules.IsWeaponLocked(weaponID) && !rules.IsWeaponAtMaxEvolution(weaponID);
    SetShown(reachLevelTextShadow, shown);
    if (!shown) return;
    reachLevelText->text = fmt::format("REACH LEVEL {0} TO EVOLVE CORE", wantedLevel);
    reachLevelText->color = reachLevelColors.at(weaponID);
    reachLevelTextShadow->text = reachLevelText->text;
    reachLevelTextShadow->color = reachLevelShadowColors.at(weaponID);
}

Ref<Sprite> ArmoryHandler::WeaponSprite(int weaponID) const {
    const int evolution = WeaponLevelControl::Instance()->GetWeaponEvolution(weaponID);
    // Entry 0 belongs to evolution 1, so evolution 2 takes entry 1. Evolution 0 would need entry
    // -1 and gets the plain sprite, as does a weapon without evolved sprites. The first test
    // guards the indexing in the second.
    const bool evolved = HasIndex(EvolvedSprites, weaponID) && HasIndex(EvolvedSprites[weaponID], evolution - 1);
    return evolved ? EvolvedSprites[weaponID][evolution - 1] : WeaponSprites.at(weaponID);
}

void ArmoryHandler::UpdateWeaponLevel(int byAmount) {
    const auto price = BuyLevels(byAmount);
    // No price means that nothing was bought, so neither the event nor the report follows.
    if (!price) return;
    onBought.Raise();
    if (!useFirebaseAnalytics) return;
    const std::string& name = weaponAnalyticNames.at(ActiveWeapon);
    AnalyticsService::LogSpendCurrency(name + weaponAnalyticLevelIdentifier,
                                       CurrencyControl::Instance()->CoinAnalyticTag, *price);
    // The level is read after the purchase, so the report carries the new one.
    AnalyticsService::LogLevelUp(name, WeaponLevelControl::Instance()->GetWeaponLevel(ActiveWeapon));
}

// Works like UpdateWeaponLevel, but the price is reported under the gem tag, and the evolution
// reached goes out as an event of its own.
void ArmoryHandler::UpdateWeaponEvolution(int byAmount) {
    const auto price = BuyEvolutions(byAmount);
    if (!price) return;
    onEvolved.Raise();
    if (!useFirebaseAnalytics) return;
    const std::string& name = weaponAnalyticNames.at(ActiveWeapon);
    const int64_t evolution = WeaponLevelControl::Instance()->GetWeaponEvolution(ActiveWeapon);
    AnalyticsService::LogSpendCurrency(name + weaponAnalyticEvolveIdentifier,
                                       CurrencyControl::Instance()->GemAnalyticTag, *price);
    AnalyticsService::LogEvent(weaponAnalyticEvolveEventTag, {{"character", name}, {"evolution", evolution}});
}

// Sells the choice of the spawn weapon and says whether it went through. If the coins do not
// suffice, nothing changes.
bool ArmoryHandler::UpdateSpawnWeapon(int ID) {
    CurrencyControl& wallet = *CurrencyControl::Instance();
    const int price = SpawnCosts.at(ID);
    if (!wallet.HasEnoughCoins(price)) return false;
    WeaponLevelControl::Instance()->SetSpawnWeaponID(ID);
    wallet.RemoveCoins(price);
    // Raised after the payment, so a listener that reads the wallet finds the reduced sum.
    onBought.Raise();
    // The selection keys begin with ID 1, whose key is entry 0, so ID 0 goes unreported.
    // SpawnCosts does have an entry for ID 0.
    if (ID > 0 && useFirebaseAnalytics) {
        AnalyticsService::LogSpendCurrency(weaponSelectionKeys.at(ID - 1), wallet.CoinAnalyticTag, price);
    }
    return true;
}

void WeaponUnlockNotice::WeaponInfo::Describe(Type<WeaponInfo>& type) {
    type.Field("weaponName", &WeaponInfo::weaponName);
    type.Field("weaponSprite", &WeaponInfo::weaponSprite);
}

void WeaponUnlockNotice::Describe(Type<WeaponUnlockNotice>& type) {
    type.Field("freeWeaponCount", &WeaponUnlockNotice::freeWeaponCount);
    type.Field("allWeapons", &WeaponUnlockNotice::allWeapons);
    // DisplayWindow uses the three required widgets without testing them; coreShadow may be
    // missing.
    type.Field("unlockNoticeWindow", &WeaponUnlockNotice::unlockNoticeWindow).Required();
    type.Field("weaponNameText", &WeaponUnlockNotice::weaponNameText).Required();
    type.Field("coreImage", &WeaponUnlockNotice::coreImage).Required();
    type.Field("coreShadow", &WeaponUnlockNotice::coreShadow);
    type.Operation("CheckWeaponUnlock", &WeaponUnlockNotice::CheckWeaponUnlock);
    type.Operation("DisplayWindow", &WeaponUnlockNotice::DisplayWindow);
}

void WeaponUnlockNotice::CheckWeaponUnlock() {
    for (int id = 0; id < Count(WeaponLevelControl::Instance()->Weapons); ++id) {
        if (FollowProgress(id)) DisplayWindow(id);
    }
}

void WeaponUnlockNotice::DisplayWindow(int weaponID) {
    // allWeapons leaves out the first freeWeaponCount weapons: with 1 free weapon, ID 3 is entry
    // 2. An ID without an entry opens no window, though its lock has already been lifted.
    if (!HasIndex(allWeapons, weaponID - freeWeaponCount)) return;
    const WeaponInfo& weapon = allWeapons[weaponID - freeWeaponCount];
    weaponNameText->text = weapon.weaponName;
    coreImage->sprite = weapon.weaponSprite;
    if (coreShadow) coreShadow->sprite = weapon.weaponSprite;
    // Comes last, so the window appears with its text and pictures already set.
    unlockNoticeWindow->SetActive(true);
}

}  // namespace vmag
