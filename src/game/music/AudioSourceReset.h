#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// Restores the present screen's mix when sound has moved to another device. The music plays on by itself.
class AudioSourceReset : public Component {
public:
    void ResetAudio();

    static void Describe(Type<AudioSourceReset>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vmag
