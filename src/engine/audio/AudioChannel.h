#pragma once

#include <AL/al.h>

#include <array>
#include <optional>

#include "engine/audio/SoundData.h"
#include "engine/audio/Voice.h"

namespace vmag {

void FillAudioBuffer(ALuint buffer, std::span<const int16_t> stereo, int rate);

// An OpenAL source that plays one voice from where its playhead is.
class AudioChannel {
public:
    // `buffer` holds the whole sound; with 0 the channel decodes it as it goes.
    AudioChannel(const Voice& voice, ALuint buffer);
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // Called every frame.
    void Follow(const Voice& voice);
    // Called every frame instead once the voice has gone. False when the channel has nothing left to play.
    bool RingOut();

private:
    // Enough sound is queued to bridge a scene load.
    static constexpr int kStreamBuffers = 16;
    static constexpr int kStreamBufferFrames = 8192;

    ALint Query(ALenum property) const;
    void SetPan(float pan);
    void Enqueue(ALuint buffer, bool loop);
    void Refill(bool loop);

    std::shared_ptr<const SoundData> m_data;
    ALuint m_source = 0;
    std::optional<SoundReader> m_stream;
    std::array<ALuint, kStreamBuffers> m_streamBuffers{};
    bool m_voiceEnded = false;
    int m_framesSilenced = 0;
};

}  // namespace vmag
