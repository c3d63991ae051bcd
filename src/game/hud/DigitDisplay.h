#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Sprite;
class SpriteRenderer;

// What the damage numbers share: four digit sprites in a row.
class DigitDisplay : public Component {
public:
    static constexpr int kSlots = 4;

    // From left to right.
    std::vector<Ref<SpriteRenderer>> spriteRenders;
    // By digit.
    std::vector<Ref<Sprite>> numbers;

    static void Describe(Type<DigitDisplay>& type);

protected:
    // Of the value as shown, which is 9999 at most.
    static int DigitCount(int value);
    static float RandomAround(float reach);

    // Shows the value opaque, with its units in `lastSlot`.
    void DisplayNum(int value, const std::vector<Ref<Sprite>>& digits, int lastSlot = kSlots - 1);
    void HideDigits();
    void SetDigitAlpha(float alpha);

private:
    void Check(Problems& problems) const;
};

// A running total of damage that fades when no more comes.
class DamageNumPop : public DigitDisplay {
public:
    bool accumulativeNumber = false;
    float fadeOutTime = 1;

    void AddDamageAmount(int newAmount);

    static void Describe(Type<DamageNumPop>& type);

private:
    void OnWake() override { ResetDisplay(); }
    void OnFrame() override;
    void ResetDisplay();

    int currentValue = 0;
    float fadeOutTimer = 0;
};

}  // namespace vmag
