#include "game/enemies/EnemyShield.h"

#include "engine/render/ParticleSystem.h"
#include "game/pools/Poolers.h"

namespace vmag {

REGISTER_TYPE(EnemyShield);

void EnemyShield::Describe(Type<EnemyShield>& type) {
    type.Field("shieldParticle", &EnemyShield::shieldParticle).Required();
    type.Field("deactivationDelay", &EnemyShield::deactivationDelay);
}

void EnemyShield::OnEnable() {
    shieldParticle->Play();
}

// The wearer died during the fade. The pool may hand the bubble out again at once, so nothing may be left pending.
void EnemyShield::OnDisable() {
    if (!m_fading.IsRunning()) return;
    m_fading.Stop();
    Owner().SetActive(false);
}

void EnemyShield::DisableShield() {
    shieldParticle->Stop();
    m_fading = CallLater(deactivationDelay, &EnemyShield::DeactivateObject);
}

void EnemyShield::DeactivateObject() {
    Owner().SetActive(false);
    if (EffectPooler::SharedInstance) Owner().SetParent(EffectPooler::SharedInstance->Owner(), Keep::LocalPose);
}

}  // namespace vmag
