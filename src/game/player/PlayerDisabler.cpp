/*
 * Switches the machine's parts on and off together. On start it publishes itself through Instance
 * and fills unset references from the controller's object, which has to come before any switching.
 * SetPlayerActive covers the whole machine and ends with the guns, while SetPlayerInputActive
 * touches only the controller.
 */
#include "game/player/PlayerDisabler.h"

#include "engine/animation/Animator.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStats.h"
#include "game/run/Health.h"
#include "game/waves/P_Pattern.h"
#include "game/waves/W_Wave.h"
#include "game/waves/W_WaveController.h"
#include "game/weapons/VMagIntraWeaponHolder.h"

namespace vmag {

namespace {

// False when there is no wave controller, current wave or SuperEnemy, so the check then holds
// nothing back.
bool IsMissileWave() {
    const auto wave = W_WaveController::Instance ? W_WaveController::Instance->CurrentWave : nullptr;
    return wave && wave->SuperEnemy && wave->SuperEnemy->IsMissilePattern;
}

template <class T>
void FillIn(Ref<T>& part, const Object& head) {
    // A reference that is already set wins, so running this again only fills gaps.
    if (!part) part = head.GetInChildren<T>();
}

}  // namespace

REGISTER_TYPE(PlayerDisabler);

void PlayerDisabler::Describe(Type<PlayerDisabler>& type) {
    type.Field("playerController", &PlayerDisabler::playerController);
    type.Field("playerTransform", &PlayerDisabler::playerTransform);
    type.Field("playerHealth", &PlayerDisabler::playerHealth);
    type.Field("playerCollider", &PlayerDisabler::playerCollider);
    type.Field("playerWeapons", &PlayerDisabler::playerWeapons);
    type.Field("playerStats", &PlayerDisabler::playerStats);
    type.Field("playerAnimator", &PlayerDisabler::playerAnimator);
    type.Field("playerChompIndicator", &PlayerDisabler::playerChompIndicator);
    type.Operation("SetPlayerActive", &PlayerDisabler::SetPlayerActive);
    type.Operation("SetPlayerWeaponsActive", &PlayerDisabler::SetPlayerWeaponsActive);
    type.Operation("SetPlayerInputActive", &PlayerDisabler::SetPlayerInputActive);
}

void PlayerDisabler::OnStart() {
    Instance = this;
    RetrievePlayerScripts();
}

void PlayerDisabler::RetrievePlayerScripts() {
    if (!playerController) playerController = Find<PlayerController>();
    Object& head = playerController->Owner();
    if (!playerTransform) playerTransform = head;
    FillIn(playerHealth, head);
    FillIn(playerCollider, head);
    FillIn(playerWeapons, head);
    FillIn(playerStats, head);
    FillIn(playerAnimator, head);
}

void PlayerDisabler::SetPlayerActive(bool active, bool checkForMissileWave) {
    if (active) {
        playerController->ResetMovement();
        playerStats->SetInvincible();
    } else {
        playerStats->CancelChomp();
    }
    const Ref<Component> parts[] = {playerController, playerHealth,   playerCollider,
                                    playerWeapons,    playerAnimator, playerStats};
    for (const auto part : parts) {
        if (part) part->SetEnabled(active);
    }
    if (playerChompIndicator) playerChompIndicator->SetActive(active);
    // PlayerStats changes the loop only when the charge becomes full or stops being full. Without
    // this line, a machine switched back on with a charge that stayed full would be silent.
    playerStats->SetChargeLoopingSoundActive(active && playerStats->AtMaxChompCharge());
    // Must follow the loop above, because the guns may start only once playerStats is enabled.
    SetPlayerWeaponsActive(active, checkForMissileWave);
}

void PlayerDisabler::SetPlayerWeaponsActive(bool active, bool missileWaveCheck) {
    // Formations go on spawning, and asking for fire, while the machine is a wreck or in mid-chomp.
    const bool mayFire =
        playerStats->IsEnabled() && !playerStats->IsChomping() && !(missileWaveCheck && IsMissileWave());
    // Switching off always goes through. A refused switch-on makes no call, so the guns keep their
    // state.
    if (!active || mayFire) playerStats->SetGunsFiring(active);
}

void PlayerDisabler::SetPlayerInputActive(bool active) {
    // The controller is enabled for either value; only its flag follows the argument. After
    // SetPlayerActive(false) this turns the controller back on, so the order of the two calls
    // matters.
    playerController->SetEnabled(true);
    playerController->controlEnabled = active;
}

}  // namespace vmag
