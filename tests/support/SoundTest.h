#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "support/SceneTest.h"

namespace vmag {

// A stretch of rendered sound.
struct Heard {
    std::vector<float> stereo;

    float Peak(int side = 0) const;
    // The amplitude of one frequency on the left side.
    float Level(float hertz) const;
    // The greatest step from one sample to the next on the left side, which a click or a gap makes large.
    float SharpestStep() const;
};

// A scene whose sound can be listened to.
class SoundTest : public SceneTest {
public:
    static constexpr float kToneLevel = 0.25f;

    Ref<AudioClip> Tone(float hertz, float seconds = 1);
    void StartRecording();
    // Runs for that long and gives what sounded, after three frames in which the latest changes settle.
    Heard Listen(float seconds = 0.2f);

    std::optional<AudioOutput> output;
};

}  // namespace vmag
