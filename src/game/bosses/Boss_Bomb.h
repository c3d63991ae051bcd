#pragma once

#include "engine/physics/Collider.h"

namespace vmag {

// A boss's bomb. Shots wear it down; the machine's head, which hits for over 900, sets it off.
class Boss_Bomb : public Component, public ContactListener {
public:
    bool IgnoreProjectiles = false;
    int attackDamage = 10;
    // A template, made where a shot strikes.
    Ref<Object> explosionRadioObject;

    void TakeDamage(int damageAmount);
    // However strong the shot, this never counts as the head's hit.
    void TakeShot(int damageAmount);

    static void Describe(Type<Boss_Bomb>& type);

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnContactEnter(Collider& other) override;
};

}  // namespace vmag
