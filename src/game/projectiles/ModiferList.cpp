/*
 * Stores a shot's modifiers in a small list that is searched by name.
 */
#include "game/projectiles/ModiferList.h"

namespace vmag {

void ModifierTag::Describe(Type<ModifierTag>& type) {
    type.Field("tagName", &ModifierTag::tagName).Required();
    type.Field("tagLevel", &ModifierTag::tagLevel).Required();
}

void ModiferList::Describe(Type<ModiferList>& type) {
    type.Field("allTags", &ModiferList::allTags);
}

void ModiferList::AddModifier(ModifierTag newTag) {
    const auto entry = std::ranges::find(allTags, newTag.tagName, &ModifierTag::tagName);
    if (entry == allTags.end()) {
        allTags.push_back(newTag);
    } else {
        *entry = newTag;
    }
}

// Reads to the end, so the last entry wins if content lists a name twice: Pierce 1 followed by
// Pierce 3 gives 3.
int ModiferList::IfContainsTag(TagName tagName) const {
    int level = 0;
    for (const ModifierTag& tag : allTags) {
        if (tag.tagName == tagName) level = tag.tagLevel;
    }
    return level;
}

}  // namespace vmag
