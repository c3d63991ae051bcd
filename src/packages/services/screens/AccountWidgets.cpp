#include "packages/services/screens/AccountWidgets.h"

#include "backend/client/Backend.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Label.h"

namespace vmag {
namespace {

constexpr std::string_view kBannerState = "anim_notifications";

}  // namespace

REGISTER_TYPE(errorNotification);
REGISTER_TYPE(conditionCheck);
REGISTER_TYPE(SpinningWheelScript);
REGISTER_TYPE(CheckContainer);

void errorNotification::Describe(Type<errorNotification>& type) {
    type.Field("m_animator", &errorNotification::m_animator);
    type.State("m_playing", &errorNotification::m_playing);
    type.Operation("Play", &errorNotification::Play);
}

void errorNotification::Play() {
    if (!m_animator) m_animator = Get<Animator>();
    m_playing = true;
    Owner().SetActive(true);
    m_animator->Play(kBannerState);
}

void errorNotification::OnFrame() {
    if (!m_playing || !m_animator->IsInState(kBannerState) || m_animator->NormalizedTime() < 1) return;
    m_playing = false;
    Owner().SetActive(false);
}

void conditionCheck::Describe(Type<conditionCheck>& type) {
    type.Field("wrong", &conditionCheck::wrong).Required();
    type.Field("well", &conditionCheck::well).Required();
    type.Field("errorRed", &conditionCheck::errorRed).Required();
    type.Operation("setCondition", &conditionCheck::setCondition);
    type.Operation("setError", &conditionCheck::setError);
}

void conditionCheck::ShowOnly(Ref<Object> look) {
    for (const Ref<Object>& each : {wrong, well, errorRed}) each->SetActive(each == look);
}

void SpinningWheelScript::Describe(Type<SpinningWheelScript>& type) {
    type.Field("rotationSpeed", &SpinningWheelScript::rotationSpeed);
}

void CheckContainer::Describe(Type<CheckContainer>& type) {
    type.Field("text", &CheckContainer::text).Required();
}

void CheckContainer::OnStart() {
    std::optional<Credentials> stored = Credentials::FromJson(Backend::Current().plugin.getCredentials());
    if (stored) stored->password.clear();
    text->text = stored ? stored->ToJson() : "";
}

}  // namespace vmag
