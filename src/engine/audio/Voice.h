#pragma once

#include <cstdint>
#include <memory>

namespace vmag {

struct SoundData;

// How a voice is to be heard, with its source's group and place already counted in.
struct VoiceMix {
    float gain = 1;
    float pitch = 1;
    float pan = 0;
    int priority = 0;
};

// One playing of a sound. Its playhead follows the real clock and not the device, so the game sees the same states
// with any output or none.
struct Voice {
    // A voice that jumps takes a new id, which makes the output start it afresh.
    uint64_t id = 0;
    std::shared_ptr<const SoundData> data;
    double frame = 0;
    float delay = 0;
    float volume = 1;
    bool loop = false;
    bool paused = false;
    // False until the end of the frame that started it, whose time had passed before it began.
    bool begun = false;
    bool ended = false;
    VoiceMix mix;

    static uint64_t NextId();
    void Advance(float seconds);
};

}  // namespace vmag
