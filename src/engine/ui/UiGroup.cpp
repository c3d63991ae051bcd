/*
 * Registers the group and the clip, and describes the group's settings by name.
 */
#include "engine/ui/UiGroup.h"

namespace vmag {

REGISTER_TYPE(UiGroup);
REGISTER_TYPE(UiClip);

void UiGroup::Describe(Type<UiGroup>& type) {
    type.Field("alpha", &UiGroup::alpha);
    type.Field("scale", &UiGroup::scale);
    type.Field("interactable", &UiGroup::interactable);
    type.Field("takesTouches", &UiGroup::takesTouches);
}

}  // namespace vmag
