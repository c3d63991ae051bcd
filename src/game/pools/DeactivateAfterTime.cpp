/*
 * Counts game time from each activation and deactivates its object once the span is exceeded.
 */
#include "game/pools/DeactivateAfterTime.h"

#include "game/pools/Poolers.h"

namespace vmag {

REGISTER_TYPE(DeactivateAfterTime);

void DeactivateAfterTime::Describe(Type<DeactivateAfterTime>& type) {
    type.Field("DeactivateTime", &DeactivateAfterTime::DeactivateTime);
    type.Field("UnParentOnDeactivation", &DeactivateAfterTime::UnParentOnDeactivation);
    type.Field("UseEffectOnDeactivate", &DeactivateAfterTime::UseEffectOnDeactivate);
    type.Field("EffectTag", &DeactivateAfterTime::EffectTag);
    type.Field("TriggerEventOnDeactivate", &DeactivateAfterTime::TriggerEventOnDeactivate);
    type.Field("EventToTrigger", &DeactivateAfterTime::EventToTrigger);
}

void DeactivateAfterTime::OnFrame() {
    timer += Clock::Delta();
    if (timer <= DeactivateTime) return;

    // The event and the effect come first, while the object is still active and in its place.
    if (TriggerEventOnDeactivate) EventToTrigger.Raise();
    if (UseEffectOnDeactivate) PlayEffect(EffectTag, Position());
    Owner().SetActive(false);
    // Back under the effect pool's owner, an effect copy no longer counts as held by another
    // parent in the pool's search.
    if (UnParentOnDeactivation && EffectPooler::SharedInstance)
        Owner().SetParent(EffectPooler::SharedInstance->Owner());
}

}  // namespace vmag
