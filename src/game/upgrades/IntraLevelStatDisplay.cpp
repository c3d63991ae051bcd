/*
 * Fills labels with the run's numbers. The stat display reads its value once, as it is enabled, so
 * a later change shows only at the next enabling. The health display listens for gains and losses
 * while it is enabled and rewrites its label at each.
 */
#include "game/upgrades/IntraLevelStatDisplay.h"

#include "engine/ui/Label.h"
#include "game/run/Health.h"
#include "game/upgrades/IntraLevelStatHolder.h"

namespace vmag {

REGISTER_TYPE(IntraLevelStatDisplay);
REGISTER_TYPE(IntraLevelHealthDisplay);

void IntraLevelStatDisplay::Describe(Type<IntraLevelStatDisplay>& type) {
    type.Field("statName", &IntraLevelStatDisplay::statName).Required();
    type.Field("extraKernel", &IntraLevelStatDisplay::extraKernel);
}

void IntraLevelStatDisplay::OnEnable() {
    Get<Label>()->text = ToText(IntraLevelStatHolder::Instance->ValueOf(statName)) + extraKernel;
}

void IntraLevelHealthDisplay::Describe(Type<IntraLevelHealthDisplay>& type) {
    type.Field("playerHealth", &IntraLevelHealthDisplay::playerHealth).Required();
}

void IntraLevelHealthDisplay::OnEnable() {
    // A new maximum is announced as a gain.
    playerHealth->OnHealthGain.Subscribe(this, &IntraLevelHealthDisplay::UpdateHealthUI);
    playerHealth->OnHealthLoss.Subscribe(this, &IntraLevelHealthDisplay::UpdateHealthUI);
    // Catches up with what changed while the display was off and not subscribed.
    UpdateHealthUI();
}

void IntraLevelHealthDisplay::OnDisable() {
    if (!playerHealth) return;
    playerHealth->OnHealthGain.Unsubscribe(this);
    playerHealth->OnHealthLoss.Unsubscribe(this);
}

void IntraLevelHealthDisplay::UpdateHealthUI() {
    // Health can fall below zero, but the label stops there: -15 of 120 reads "0/120".
    Get<Label>()->text = fmt::format("{0}/{1}", std::max(0, playerHealth->currentHealth), playerHealth->maxHealth);
}

}  // namespace vmag
