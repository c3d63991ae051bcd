/*
 * Registers the three pools and offers a shortcut to the effect pool that moves a copy before
 * activating it.
 */
#include "game/pools/Poolers.h"

namespace vmag {

REGISTER_TYPE(EffectPooler);
REGISTER_TYPE(EnemyPooler);
REGISTER_TYPE(PlayerPooler);

Ref<Object> PlayEffect(std::string_view tag, Vec3 position) {
    const Ref<Object> effect =
        EffectPooler::SharedInstance ? EffectPooler::SharedInstance->GetPooledObject(tag) : nullptr;
    if (!effect) return {};
    effect->SetPosition(position);
    effect->SetActive(true);
    return effect;
}

}  // namespace vmag
