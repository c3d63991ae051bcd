/*
 * Hands out voice ids and moves playheads by elapsed time, wrapping those that loop and ending the
 * others.
 */
#include "engine/audio/Voice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/SoundData.h"

namespace vmag {

uint64_t Voice::NextId() {
    static uint64_t last = 0;
    return ++last;
}

void Voice::Advance(float seconds) {
    if (!std::exchange(begun, true) || paused) return;
    if (delay > 0) {
        // Time left over from the delay is dropped, so the playhead first moves on the next call.
        delay = std::max(delay - seconds, 0.f);
        return;
    }
    // Half a second at pitch 2 and rate 44100 is 44100 frames.
    frame += static_cast<double>(seconds) * mix.pitch * data->rate;
    if (loop) frame = std::fmod(frame, data->frames);
    ended = frame >= data->frames;
}

}  // namespace vmag
