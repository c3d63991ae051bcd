#pragma once

#include "engine/physics/Collider.h"

namespace vmag {

// Hurts the machine at intervals for as long as it touches this object's collider, invincible or not.
class DamageArea : public Component, public ContactListener {
public:
    int damageAmount = 1;
    float damageIntervalTime = 0.05f;

    static void Describe(Type<DamageArea>& type);

private:
    void OnEnable() override { isPlayerInZone = false; }
    void OnFrame() override;
    void OnContactEnter(Collider& other) override { OnContactStay(other); }
    void OnContactStay(Collider& other) override;
    void OnContactExit(Collider& other) override;
    void Tick();

    float damageIntervalTimer = 0;
    bool isPlayerInZone = false;
};

}  // namespace vmag
