#pragma once

#include "game/hud/DigitDisplay.h"

namespace vmag {

class Animator;
class SoundCue;

// The damage number of an enemy hit. Its animation gives it its look, and ends by deactivating the object.
class DamageNumPop3 : public DigitDisplay {
public:
    Ref<Object> numbersTransform;
    // Gets the bool "IsCrit" and the trigger "PopDamage".
    Ref<Animator> animator;
    // How far each further digit shifts the row to the right.
    float numberOff = 0.1f;
    std::vector<Ref<Sprite>> critNumbers;
    Vec2 randomPosRange{0};
    Ref<SpriteRenderer> critSprite;
    float critRotationMax = 5;
    Ref<Object> headShotIcon;
    bool useHeadshotSound = false;
    Ref<SoundCue> headshotSound;

    void PopDamage(Ref<Object> enemy, int newAmount, bool isCritDamage, bool isHeadshot);

    static void Describe(Type<DamageNumPop3>& type);

private:
    void OnFrame() override { FollowEnemy(); }
    void OnDisable() override;
    void FollowEnemy();
    void ShiftRow(int extraDigits);

    // None for a critical number, which stays where it popped.
    Ref<Object> targetEnemy;
    Vec3 offPosition = kZero;
    std::vector<Vec3> startPos;
};

}  // namespace vmag
