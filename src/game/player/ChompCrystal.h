#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class SpriteRenderer;

// One charge crystal on the machine's head. The Animator beside it has the state "CrystalCharged".
class ChompCrystal : public Component {
public:
    Ref<SpriteRenderer> chargedCrystal;

    float CurrentOpacity() const;
    void UpdateCrystalOpacity(float alpha);
    // Plays once until the crystal has been hidden again.
    void CrystalCharged();
    void SetIsCharged(bool charged);

    static void Describe(Type<ChompCrystal>& type);

private:
    bool hasAnimated = false;
};

}  // namespace vmag
