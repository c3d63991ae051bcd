#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// Starts the music again and restores the present screen's mix when sound has moved to another device.
class AudioSourceReset : public Component {
public:
    void ResetAudio();

    static void Describe(Type<AudioSourceReset>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vmag
