/*
 * Keeps the on-screen chomp button in step with the player's charge. The side is chosen when the
 * component is enabled, so a changed preference shows only at the next enable, while the fill and
 * the pulse are read again from PlayerStats in each frame.
 */
#include "game/player/ChompButton.h"

#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/player/PlayerStats.h"

namespace vmag {

REGISTER_TYPE(ChompButton);

void ChompButton::Describe(Type<ChompButton>& type) {
    type.Field("playerStats", &ChompButton::playerStats);
    type.Field("chompButtonFillImage", &ChompButton::chompButtonFillImage);
    type.Field("chompFullChargePulse", &ChompButton::chompFullChargePulse);
    type.Field("buttonLayoutPrefKey", &ChompButton::buttonLayoutPrefKey);
    type.Field("leftSidePosition", &ChompButton::leftSidePosition);
    type.Field("rightSidePosition", &ChompButton::rightSidePosition);
}

void ChompButton::OnEnable() {
    if (!playerStats) playerStats = Find<PlayerStats>();
    const bool onRight = Preferences::GetInt(buttonLayoutPrefKey) != 0;
    UiRect::Of(Owner()).SetAnchoredPosition(onRight ? rightSidePosition : leftSidePosition);
}

void ChompButton::OnFrame() {
    // The stats and the fill image are both needed, and without either the pulse is left as it was
    // too. The pulse object itself is optional.
    if (!playerStats || !chompButtonFillImage) return;
    chompButtonFillImage->SetFillAmount(playerStats->ChompChargePercentage());
    if (chompFullChargePulse) chompFullChargePulse->SetActive(playerStats->AtMaxChompCharge());
}

}  // namespace vmag
