/*
 * Registers the card schedule's fields and checks that its wave points are in order; equal
 * neighbours pass the check, as do an empty list and a single point.
 */
#include "game/upgrades/IntraLevelUpgradeCadence.h"

namespace vmag {

REGISTER_TYPE(IntraLevelUpgradeCadence);

void IntraLevelUpgradeCadence::Describe(Type<IntraLevelUpgradeCadence>& type) {
    type.Field("offerInitialUpgrade", &IntraLevelUpgradeCadence::offerInitialUpgrade);
    type.Field("upgradeWavePoints", &IntraLevelUpgradeCadence::upgradeWavePoints);
    type.Rule(&IntraLevelUpgradeCadence::Check);
}

void IntraLevelUpgradeCadence::Check(Problems& problems) const {
    if (!std::ranges::is_sorted(upgradeWavePoints)) problems.push_back("the wave points must rise");
}

}  // namespace vmag
