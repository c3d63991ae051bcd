#pragma once

#include "engine/core/Type.h"

namespace vmag {

// When a stage offers cards.
class IntraLevelUpgradeCadence : public Asset {
public:
    // One more card screen, as the level opens.
    bool offerInitialUpgrade = false;
    // The waves, counted from 0 and rising, at whose start a card screen opens.
    std::vector<int> upgradeWavePoints;

    static void Describe(Type<IntraLevelUpgradeCadence>& type);

private:
    void Check(Problems& problems) const;
};

}  // namespace vmag
