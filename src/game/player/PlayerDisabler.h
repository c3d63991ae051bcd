#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class Collider;
class Health;
class PlayerController;
class PlayerStats;
class VMagIntraWeaponHolder;

// The switch for the machine's parts. What is left unset is taken from the controller's object.
class PlayerDisabler : public Component {
public:
    static inline Ref<PlayerDisabler> Instance;

    Ref<PlayerController> playerController;
    Ref<Object> playerTransform;
    Ref<Health> playerHealth;
    Ref<Collider> playerCollider;
    Ref<VMagIntraWeaponHolder> playerWeapons;
    Ref<PlayerStats> playerStats;
    Ref<Animator> playerAnimator;
    Ref<Object> playerChompIndicator;

    void RetrievePlayerScripts();
    // The machine comes back invincible for a moment.
    void SetPlayerActive(bool active, bool checkForMissileWave);
    // With the check, the guns are not switched on during a missile wave.
    void SetPlayerWeaponsActive(bool active, bool missileWaveCheck);
    void SetPlayerInputActive(bool active);

    static void Describe(Type<PlayerDisabler>& type);

private:
    void OnStart() override;
};

}  // namespace vmag
