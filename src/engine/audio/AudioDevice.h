#pragma once

#include <AL/alc.h>

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioChannel.h"

namespace vmag {

// An open OpenAL device, which keeps a channel going for each voice that it is told about.
class AudioDevice {
public:
    // Both give null on failure.
    static std::unique_ptr<AudioDevice> OpenSpeakers();
    static std::unique_ptr<AudioDevice> OpenLoopback(int rate);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsConnected() const;
    void SetPaused(bool paused);
    // For a loopback device: mixes the next stretch of sound.
    void Render(std::span<float> stereo);

    void Prepare(const std::shared_ptr<const SoundData>& data) { BufferOf(data); }
    // Makes the channels match these voices, and reorders them by priority.
    void Play(std::vector<Voice>& voices);

private:
    AudioDevice(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {}
    static std::unique_ptr<AudioDevice> Open(ALCdevice* device, std::vector<ALCint> attributes);

    // 0 for a sound long enough to be streamed.
    ALuint BufferOf(const std::shared_ptr<const SoundData>& data);
    void DeleteUnusedBuffers();

    ALCdevice* m_device;
    ALCcontext* m_context;
    std::map<std::weak_ptr<const SoundData>, ALuint, std::owner_less<>> m_buffers;
    // By voice id.
    std::map<uint64_t, AudioChannel> m_channels;
};

}  // namespace vmag
