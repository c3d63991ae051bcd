/*
 * Polls the wallet each frame and rewrites the label only when the amount differs from the last
 * one shown; enabling the component refreshes it at once.
 */
#include "game/loot/CurrencyUI.h"

#include "engine/ui/Label.h"

namespace vmag {

REGISTER_TYPE(CurrencyUI);

void CurrencyUI::Describe(Type<CurrencyUI>& type) {
    type.Field("CurrencyType", &CurrencyUI::CurrencyType);
    type.State("currentValue", &CurrencyUI::currentValue);
}

void CurrencyUI::OnFrame() {
    if (Owned() != currentValue) UpdateText();
}

int CurrencyUI::Owned() const {
    if (CurrencyType == CurrencyControl::currencyType::Coin) return CurrencyControl::Instance()->CoinCount();
    if (CurrencyType == CurrencyControl::currencyType::Gem) return CurrencyControl::Instance()->GemCount();
    return 0;
}

void CurrencyUI::UpdateText() {
    if (!thisText) thisText = Get<Label>();
    // currentValue stays stale here, so OnFrame keeps retrying a changed amount until the label is
    // enabled.
    if (!thisText->IsEnabled()) return;
    currentValue = Owned();
    thisText->text = std::to_string(currentValue);
}

}  // namespace vmag
