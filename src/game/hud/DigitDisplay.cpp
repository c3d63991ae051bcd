/*
 * Draws whole numbers with a row of digit sprites, and runs a damage total that fades out.
 * DisplayNum hides the whole row, then fills it from the units leftwards. DamageNumPop adds each
 * amount to its total and restarts the fade, and its OnFrame dims the digits until the timer runs
 * below zero and the total is cleared.
 */
#include "game/hud/DigitDisplay.h"

#include "engine/render/SpriteRenderer.h"

namespace vmag {
namespace {

constexpr int kLargestShown = 9999;

}  // namespace

REGISTER_TYPE(DamageNumPop);

void DigitDisplay::Describe(Type<DigitDisplay>& type) {
    type.Field("spriteRenders", &DigitDisplay::spriteRenders);
    type.Field("numbers", &DigitDisplay::numbers);
    type.Rule(&DigitDisplay::Check);
}

// DisplayNum picks slots and sprites by index with at(), which throws outside these counts.
void DigitDisplay::Check(Problems& problems) const {
    if (Count(spriteRenders) != kSlots) problems.push_back("spriteRenders needs four renderers");
    if (Count(numbers) != 10) problems.push_back("numbers needs a sprite for each digit");
}

int DigitDisplay::DigitCount(int value) {
    // Each comparison adds 0 or 1: 250 gives 3, and 12345 gives 4, the same as the 9999 shown for
    // it. A negative value counts as one digit and is shown as 0.
    return 1 + (value >= 10) + (value >= 100) + (value >= 1000);
}

float DigitDisplay::RandomAround(float reach) {
    static RandomGenerator random("damage numbers");
    return random.Range(-reach, reach);
}

void DigitDisplay::DisplayNum(int value, const std::vector<Ref<Sprite>>& digits, int lastSlot) {
    HideDigits();
    SetDigitAlpha(1);
    int rest = Clamp(value, 0, kLargestShown);
    // With 250 and lastSlot 3, slot 3 gets 0, slot 2 gets 5 and slot 1 gets 2, while slot 0 stays
    // hidden. A lastSlot below the digit count less one would run off the left end.
    for (int place = 0; place < DigitCount(value); ++place, rest /= 10) {
        SpriteRenderer& slot = *spriteRenders.at(lastSlot - place);
        slot.sprite = digits.at(rest % 10);
        slot.visible = true;
    }
}

void DigitDisplay::HideDigits() {
    for (const auto& slot : spriteRenders) {
        if (slot) slot->visible = false;
    }
}

void DigitDisplay::SetDigitAlpha(float alpha) {
    for (const auto& slot : spriteRenders) slot->SetAlpha(Clamp01(alpha));
}

void DamageNumPop::Describe(Type<DamageNumPop>& type) {
    type.Base<DigitDisplay>();
    type.Field("accumulativeNumber", &DamageNumPop::accumulativeNumber);
    type.Field("fadeOutTime", &DamageNumPop::fadeOutTime);
    type.State("currentValue", &DamageNumPop::currentValue);
    type.Operation("AddDamageAmount", &DamageNumPop::AddDamageAmount);
}

void DamageNumPop::AddDamageAmount(int newAmount) {
    if (!accumulativeNumber) return;
    currentValue += newAmount;
    fadeOutTimer = fadeOutTime;
    // Short totals keep to the middle of the row.
    DisplayNum(currentValue, numbers, DigitCount(currentValue) <= 2 ? kSlots - 2 : kSlots - 1);
}

void DamageNumPop::OnFrame() {
    // A total of 0 means idle, so the timer and the alpha are left alone.
    if (currentValue == 0) return;
    fadeOutTimer -= Clock::Delta();
    SetDigitAlpha(Ratio(fadeOutTimer, fadeOutTime));
    if (fadeOutTimer < 0) ResetDisplay();
}

void DamageNumPop::ResetDisplay() {
    HideDigits();
    currentValue = 0;
    fadeOutTimer = 0;
}

}  // namespace vmag
