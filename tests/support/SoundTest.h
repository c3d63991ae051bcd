#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "support/SceneTest.h"
#include "support/TemporaryFolder.h"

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

// Makes speakers write into a file through the sound library's own file output, at the recording rate in stereo
// floats. While unplugged, a device that opens is lost as soon as it mixes, since its file takes no sound; once another
// is plugged in, the next device to open writes into a file that can be read back. Made before the process first uses
// the library, which reads its settings only then.
class UnpluggedSpeakers {
public:
    // Only a process that runs a single test, as each one under ctest, has the library still unused. In a process that
    // runs more, the current test runs again in a process of its own, whose result counts, and this gives false.
    static bool RunsHere();

    UnpluggedSpeakers();
    void Unplug();
    void PlugInAnother();
    // What the device plugged in has written so far.
    Heard Written() const;

private:
    TemporaryFolder m_folder;
};

// A scene whose sound can be listened to.
class SoundTest : public SceneTest {
public:
    static constexpr float kToneLevel = 0.25f;

    Ref<AudioClip> Tone(float hertz, float seconds = 1);
    void StartRecording();
    // Runs for that long and gives what sounded, after three frames in which the latest changes settle.
    Heard Listen(float seconds = 0.2f);
    // Steps frames at the pace of the wall clock, which a device's own mixing follows, until the condition holds.
    [[nodiscard]] bool RunInRealTimeUntil(const std::function<bool()>& condition, float seconds);

    std::optional<AudioOutput> output;
};

}  // namespace vmag
