#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class AudioMixer;

// Applies the player's sound switches as its scene wakes, so that a muted game is silent before the menu too.
class SavedSoundSwitches : public Component {
public:
    Ref<AudioMixer> mixer;

    static void Describe(Type<SavedSoundSwitches>& type);

private:
    void OnWake() override;
};

}  // namespace vmag
