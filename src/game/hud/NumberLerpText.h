#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Label;

// Rolls the number on its object's label towards each new value.
class NumberLerpText : public Component {
public:
    // The share of the gap closed in a second of game time. At 0 the roll takes `changeTime` real seconds instead.
    float changeRate = 0;
    float changeTime = 0;
    bool staticChangeNumbers = false;
    bool useArcadeFormatting = false;
    std::string arcadeFormat = "000000.##";

    void SetNumberTo(float newNumber);
    // The zero-padded text of a number that is shown at once.
    static std::string FormattedNumber(float number);

    static void Describe(Type<NumberLerpText>& type);

private:
    void OnFrame() override;
    void Show(std::string text);

    float changeTimer = 0;
    float desireNumber = 0;
    float currentNumber = 0;
};

}  // namespace vmag
