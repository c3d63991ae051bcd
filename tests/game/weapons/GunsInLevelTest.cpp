/*
 * Plays the level itself to check that upgrade cards and the chosen core weapon take effect in
 * actual shots and on the HUD.
 */
#include "game/projectiles/Projectile.h"
#include "game/upgrades/IntraLevelStatHolder.h"
#include "game/weapons/VMagIntraWeapon2.h"
#include "game/weapons/VMagIntraWeaponHolder.h"
#include "support/PlayedLevelTest.h"

namespace vmag {
namespace {

using GunsInLevelTest = PlayedLevelTest;

TEST_F(GunsInLevelTest, CardsReachTheShots) {
    StartAsVeteran();
    const VMagIntraWeapon2& gun = *Find<VMagIntraWeapon2>();
    // Taken before the cards, as the test asks only for a shorter delay and not for a particular
    // one.
    const float delayBefore = gun.shootDelay;
    for (const char* stat : {"Attack Speed", "Pierce", "Ricochet Level", "BouncingBullet", "Headshot"}) {
        ASSERT_TRUE(IntraLevelStatHolder::Instance->UpdateStatBonus(stat, 1)) << stat;
    }
    // The bonuses are stored first, and this event has the guns take them over. The wait after it
    // leaves time for a shot with the new modifiers.
    IntraLevelStatHolder::OnLevelAction.Raise();
    Play("wait 0.3");
    EXPECT_LT(gun.shootDelay, delayBefore);

    const std::vector<Ref<Projectile>> shots = FindAll<Projectile>();
    // Projectiles of others may be in flight too, so the first one of the player's is picked.
    const auto ours = std::ranges::find_if(shots, [](Ref<Projectile> shot) { return shot->isPlayerProjectile; });
    ASSERT_NE(ours, shots.end());
    for (const TagName tag : {TagName::Pierce, TagName::Ricochet, TagName::Bounce, TagName::Headshot}) {
        EXPECT_GT((*ours)->LevelOf(tag), 0);
    }
}

TEST_F(GunsInLevelTest, TheChosenCoreFiresAndShowsOnTheHud) {
    // Has to come before the start, which reads the choice and sets it back to 0.
    Play("set pref:P_SpawnWeaponID 1");
    StartAsVeteran();
    Play(R"(
        expect VMagLaserWeapon.isFiring == true
        expect pref:P_SpawnWeaponID == 0
        call VMagWeaponHolder.SetSuper true
        expect VMagWeaponUI.currentlyUpdatingSuper == true
        until GameManager.totalKills > 0 15)");
}

}  // namespace
}  // namespace vmag
