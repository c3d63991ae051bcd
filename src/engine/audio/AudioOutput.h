#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace vmag {

class AudioDevice;
struct SoundData;
struct Voice;

// Makes the sources heard for as long as it lives; the frame loop feeds it. There is one at most, and it may come
// and go at any time: without one, sources play just the same, in silence and at next to no cost.
class AudioOutput {
public:
    enum class Kind {
        Speakers,
        // Mixes each frame's length of sound into memory.
        Recording,
    };
    static constexpr int kRecordingRate = 44100;

    // Raised when sound has moved to another device because the last one went away.
    static Event<> DeviceChanged;

    // Stays silent when there is no device.
    explicit AudioOutput(Kind kind);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    static AudioOutput* Current();

    // Holds all sound while the game stands still.
    void SetSuspended(bool suspended);

    // What was recorded since it was last taken: interleaved stereo, -1..1.
    std::vector<float> TakeRecording();
    // Takes the recording and writes it as a WAV file.
    bool SaveRecording(const std::string& path);

    // Decodes a sound now, so that its first play does not have to.
    void Prepare(const std::shared_ptr<const SoundData>& data);
    // Ends a frame of that length, after which these voices sound.
    void Update(float seconds, std::vector<Voice>& voices);

private:
    void Record(float seconds);
    void ReplaceLostDevice(float seconds);

    Kind m_kind;
    std::unique_ptr<AudioDevice> m_device;
    std::vector<float> m_recording;
    double m_framesOwed = 0;
    bool m_deviceLost = false;
    float m_secondsToRetry = 0;
};

}  // namespace vmag
