#pragma once

#include <limits>

namespace vmag {

class AudioMixer;

// The player's two sound switches, as saved and as heard. Interface sounds follow the effects switch.
class SoundSettings {
public:
    // The mixer's own levels in decibels, taken from it before the first muting.
    static inline float DefaultMusicVol = std::numeric_limits<float>::lowest();
    static inline float DefaultSFXVol = std::numeric_limits<float>::lowest();
    static inline float DefaultUIVol = std::numeric_limits<float>::lowest();

    // A switch that was never saved is saved as on.
    static bool IsMusicOn();
    static bool IsSFXOn();
    // These only save; the mixer follows with the next Apply.
    static void SetMusicOn(bool on);
    static void SetSFXOn(bool on);

    static void Apply(AudioMixer& mixer, bool isMusicOn, bool isSFXOn);
    static void ApplySaved(AudioMixer& mixer) { Apply(mixer, IsMusicOn(), IsSFXOn()); }
};

}  // namespace vmag
