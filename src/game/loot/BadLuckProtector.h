#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class VMagWeaponHolder;

// Guarantees the core gun a level-up drop after a number of kills drawn for each of its levels.
class BadLuckProtector : public Component {
public:
    // Kills since the level began, both ends included.
    struct DropThreshold {
        int min = 0;
        int max = 0;

        static void Describe(Type<DropThreshold>& type);
    };

    static inline Ref<BadLuckProtector> instance;

    bool EnableProtector = false;
    // The first is for weapon level 1.
    std::vector<DropThreshold> dropThresholds;

    // Counts a kill by the player; true when that enemy is to drop a level-up.
    bool OnEnemyKill();

    static void Describe(Type<BadLuckProtector>& type);

private:
    void OnWake() override;
    void OnStart() override;
    void Check(Problems& problems) const;

    std::vector<int> currentThresholds;
    Ref<VMagWeaponHolder> weaponHolder;
    int totalKillCount = 0;
};

}  // namespace vmag
