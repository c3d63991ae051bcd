#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

// A gun on a body segment. It rises into place once, and fires while its segment lets it.
class Turret : public Component {
public:
    // A tag of the player pool.
    PoolTag<PlayerPooler> projectileName;
    std::vector<Ref<Object>> shootPoints;
    int turretDamage = 0;
    // After a pause, the first shot comes this much earlier than `shootDelay`.
    float initialDelay = 0;
    float shootDelay = 0;
    bool isAimTop = true;
    bool isFiring = false;
    // How far it rises along its own axes, and in how many seconds.
    Vec3 desireOffset = kZero;
    float movingDelay = 0;

    void SetFiring(bool fire);
    virtual void FireProjectiles();

    static void Describe(Type<Turret>& type);

private:
    void OnFrame() override;
    void Rise();

    float shootTimer = 0;
    float movingTimer = 0;
};

}  // namespace vmag
