#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

// Hands a pooled effect back after a span of game time.
class DeactivateAfterTime : public Component {
public:
    float DeactivateTime = 1;
    bool UnParentOnDeactivation = false;
    bool UseEffectOnDeactivate = false;
    PoolTag<EffectPooler> EffectTag;
    bool TriggerEventOnDeactivate = false;
    SceneEvent EventToTrigger;

    static void Describe(Type<DeactivateAfterTime>& type);

private:
    void OnEnable() override { timer = 0; }
    void OnFrame() override;

    float timer = 0;
};

}  // namespace vmag
