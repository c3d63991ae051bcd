#pragma once

#include <vector>

#include "engine/core/Type.h"

namespace vmag {

enum class TagName {
    Accelerate,
    HeatSeek,
    Pierce,
    Explosive,
    Ricochet,
    Expand,
    Bounce,
    DelayExplode,
    SelfRotate,
    Headshot,
};

// A level of 0 counts as absent. Content: [name, level].
struct ModifierTag {
    TagName tagName = TagName::Accelerate;
    int tagLevel = 0;

    bool operator==(const ModifierTag&) const = default;

    static void Describe(Type<ModifierTag>& type);
};

// The special effects of a shot, in the order in which they were first added.
struct ModiferList {
    std::vector<ModifierTag> allTags;

    // Replaces the entry of the same name, if there is one.
    void AddModifier(ModifierTag newTag);
    void ApplyModifier(const ModiferList& otherList) { allTags = otherList.allTags; }
    // The tag's level, or 0.
    int IfContainsTag(TagName tagName) const;

    static void Describe(Type<ModiferList>& type);
};

}  // namespace vmag
