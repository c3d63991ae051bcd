#include "engine/audio/AudioChannel.h"

#include <AL/alext.h>

#include "engine/core/Math.h"

namespace vmag {

void FillAudioBuffer(ALuint buffer, std::span<const int16_t> stereo, int rate) {
    alBufferData(buffer, AL_FORMAT_STEREO16, stereo.data(), static_cast<ALsizei>(stereo.size_bytes()), rate);
}

AudioChannel::AudioChannel(const Voice& voice, ALuint buffer) : m_data(voice.data) {
    const int firstFrame = TruncateToInt(voice.frame);
    alGenSources(1, &m_source);
    if (buffer != 0) {
        alSourcei(m_source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(m_source, AL_SAMPLE_OFFSET, firstFrame);
        return;
    }
    m_stream.emplace(*m_data, firstFrame);
    alGenBuffers(kStreamBuffers, m_streamBuffers.data());
    for (ALuint streamBuffer : m_streamBuffers) Enqueue(streamBuffer, voice.loop);
}

AudioChannel::~AudioChannel() {
    alDeleteSources(1, &m_source);
    if (m_stream) alDeleteBuffers(kStreamBuffers, m_streamBuffers.data());
}

void AudioChannel::Follow(const Voice& voice) {
    m_voiceEnded = voice.ended;
    m_framesSilenced = 0;
    const bool held = voice.paused || voice.mix.pitch <= 0;
    alSourcef(m_source, AL_GAIN, voice.mix.gain);
    if (!held) alSourcef(m_source, AL_PITCH, voice.mix.pitch);
    SetPan(voice.mix.pan);

    // Read before the refill: a stream that stops after it would replay the buffers it still holds.
    const ALint state = Query(AL_SOURCE_STATE);
    if (m_stream) {
        Refill(voice.loop);
    } else {
        alSourcei(m_source, AL_LOOPING, voice.loop);
    }

    const bool ranDry = state == AL_STOPPED && m_stream && Query(AL_BUFFERS_QUEUED) > 0;
    if (held) {
        if (state == AL_PLAYING) alSourcePause(m_source);
    } else if (state == AL_INITIAL || state == AL_PAUSED || ranDry) {
        alSourcePlay(m_source);
    }
}

bool AudioChannel::RingOut() {
    constexpr int kSilencingFrames = 4;
    if (Query(AL_SOURCE_STATE) != AL_PLAYING) return false;
    // The device runs a little behind the frames, so it still has a tail to play when the voice has ended.
    if (m_voiceEnded) return true;
    // A sound that is cut off would click, whereas the mixer smooths a change of gain.
    alSourcef(m_source, AL_GAIN, 0);
    return ++m_framesSilenced <= kSilencingFrames;
}

ALint AudioChannel::Query(ALenum property) const {
    ALint value = 0;
    alGetSourcei(m_source, property, &value);
    return value;
}

// A centred sound goes to the speakers untouched. Otherwise both its sides turn towards one of them; angles are
// counter-clockwise from the front.
void AudioChannel::SetPan(float pan) {
    constexpr float kSpeakerAngle = 30 * kDegToRad;
    const float side = -Sign(pan) * 3 * kSpeakerAngle;
    const ALfloat angles[] = {Lerp(kSpeakerAngle, side, std::abs(pan)), Lerp(-kSpeakerAngle, side, std::abs(pan))};
    alSourcei(m_source, AL_DIRECT_CHANNELS_SOFT, pan == 0);
    alSourcefv(m_source, AL_STEREO_ANGLES, angles);
}

void AudioChannel::Enqueue(ALuint buffer, bool loop) {
    const std::vector<int16_t> samples = m_stream->Read(kStreamBufferFrames, loop);
    if (samples.empty()) return;
    FillAudioBuffer(buffer, samples, m_data->rate);
    alSourceQueueBuffers(m_source, 1, &buffer);
}

void AudioChannel::Refill(bool loop) {
    for (ALint played = Query(AL_BUFFERS_PROCESSED); played > 0; --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        Enqueue(buffer, loop);
    }
}

}  // namespace vmag
