/*
 * Rolls a label's number towards a target, or sets it at once when staticChangeNumbers is on.
 * SetNumberTo stores the target and restarts the timer, and OnFrame closes part of the remaining
 * gap until both numbers are equal.
 */
#include "game/hud/NumberLerpText.h"

#include "engine/core/Format.h"
#include "engine/ui/Label.h"

namespace vmag {

REGISTER_TYPE(NumberLerpText);

void NumberLerpText::Describe(Type<NumberLerpText>& type) {
    type.Field("changeRate", &NumberLerpText::changeRate);
    type.Field("changeTime", &NumberLerpText::changeTime);
    type.Field("staticChangeNumbers", &NumberLerpText::staticChangeNumbers);
    type.Field("useArcadeFormatting", &NumberLerpText::useArcadeFormatting);
    type.Field("arcadeFormat", &NumberLerpText::arcadeFormat);
    type.State("currentNumber", &NumberLerpText::currentNumber);
    type.Operation("SetNumberTo", &NumberLerpText::SetNumberTo);
}

std::string NumberLerpText::FormattedNumber(float number) {
    int zeros = 6;
    // Each bound passed drops a zero, down to two: 250 passes 10 and 100 and gets four, while
    // 10000 and above get two.
    for (float bound = 10; zeros > 2 && number >= bound; bound *= 10) --zeros;
    return std::string(zeros, '0') + fmt::to_string(number);
}

void NumberLerpText::SetNumberTo(float newNumber) {
    if (staticChangeNumbers) return Show(useArcadeFormatting ? FormattedNumber(newNumber) : fmt::to_string(newNumber));
    desireNumber = newNumber;
    changeTimer = 0;
}

void NumberLerpText::OnFrame() {
    if (staticChangeNumbers || currentNumber == desireNumber) return;
    changeTimer += Clock::RealDelta();
    const float step = changeRate != 0 ? changeRate * Clock::Delta() : Ratio(changeTimer, changeTime);
    // Rounding up keeps the shown number whole and a rising one moving: from 0 to 10, a step of
    // 0.02 gives 0.2, which becomes 1.
    currentNumber = std::ceil(Lerp(currentNumber, desireNumber, step));
    Show(useArcadeFormatting ? FormatNumber(currentNumber, arcadeFormat) : fmt::to_string(currentNumber));
}

void NumberLerpText::Show(std::string text) {
    Get<Label>()->text = std::move(text);
}

}  // namespace vmag
