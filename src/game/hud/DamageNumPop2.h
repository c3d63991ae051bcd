#pragma once

#include "game/hud/DigitDisplay.h"

namespace vmag {

// The damage number of a boss hit: it shrinks into place, rises, fades and goes back to the pool.
class DamageNumPop2 : public DigitDisplay {
public:
    Ref<Object> numberTransform;
    bool isShowNumber = false;
    std::vector<Ref<Sprite>> critNumbers;
    Vec2 randomPosRange{0};
    float startScale = 2;
    float shrinkTime = 0.2f;
    float fadeOutTime = 1;
    float fadeOutDelayTime = 0.3f;
    float critFadeOutTime = 1.3f;
    float moveUpSpeed = 0.5f;
    bool useCritSprite = false;
    Ref<SpriteRenderer> critSprite;
    float critScale = 1.3f;
    float critRotationMax = 5;

    void PopDamage(Ref<Object> enemy, int newAmount, bool isCritDamage);

    static void Describe(Type<DamageNumPop2>& type);

private:
    void OnDisable() override { ResetDisplay(); }
    Routine Live();
    Routine Shrink();
    void FadeOut(float secondsLeft);
    void MoveUp();
    void ResetDisplay();

    Ref<Object> targetEnemy;
    Vec3 offPosition = kZero;
    bool isCrit = false;
    RoutineHandle m_life;
};

}  // namespace vmag
