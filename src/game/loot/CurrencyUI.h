#pragma once

#include "engine/scene/Component.h"
#include "game/loot/CurrencyControl.h"

namespace vmag {

class Label;

// Keeps the label beside it at the wallet's coins or gems.
class CurrencyUI : public Component {
public:
    CurrencyControl::currencyType CurrencyType = CurrencyControl::currencyType::Coin;

    static void Describe(Type<CurrencyUI>& type);

private:
    void OnEnable() override { UpdateText(); }
    void OnFrame() override;
    int Owned() const;
    void UpdateText();

    Ref<Label> thisText;
    int currentValue = 0;
};

}  // namespace vmag
