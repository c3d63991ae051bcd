/*
 * Turns the frame's list of voices into OpenAL channels and buffers. Play runs each frame: it
 * picks the voices to be heard, lets the other channels ring out, and makes or updates one channel
 * per heard voice. Short sounds share one buffer among their channels, while long ones are
 * streamed by the channel itself.
 */
#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>

namespace vmag {
namespace {

constexpr size_t kMaxHeardVoices = 64;
// With room for the channels that are ringing out.
constexpr ALCint kMaxChannels = 3 * kMaxHeardVoices;
constexpr int kLongestUnstreamedSeconds = 10;

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenSpeakers() {
    return Open(alcOpenDevice(nullptr), {});
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int rate) {
    return Open(alcLoopbackOpenDeviceSOFT(nullptr),
                {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, rate});
}

// Takes over the device: it is closed here if no context can be made, and otherwise by the
// destructor. The 0 added last ends the attribute list.
std::unique_ptr<AudioDevice> AudioDevice::Open(ALCdevice* device, std::vector<ALCint> attributes) {
    if (!device) return nullptr;
    // The limiter keeps a pile-up of explosions from clipping.
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_STEREO_SOURCES, kMaxChannels, 0});
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    alcMakeContextCurrent(context);
    return std::unique_ptr<AudioDevice>(new AudioDevice(device, context));
}

AudioDevice::~AudioDevice() {
    // The channels go first, as OpenAL does not delete a buffer that a source still uses. Both
    // steps need the context, so it goes after them.
    m_channels.clear();
    for (const auto& [data, buffer] : m_buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

bool AudioDevice::IsConnected() const {
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(m_device, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

void AudioDevice::SetPaused(bool paused) {
    paused ? alcDevicePauseSOFT(m_device) : alcDeviceResumeSOFT(m_device);
}

void AudioDevice::Render(std::span<float> stereo) {
    if (!stereo.empty()) alcRenderSamplesSOFT(m_device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

void AudioDevice::Play(std::vector<Voice>& voices) {
    // The lowest numbers come first. Equal ones keep the caller's order, which settles who is
    // within the first 64.
    std::ranges::stable_sort(voices, {}, [](const Voice& voice) { return voice.mix.priority; });
    const std::span heard(voices.data(), std::min(voices.size(), kMaxHeardVoices));

    for (auto entry = m_channels.begin(); entry != m_channels.end();) {
        // RingOut must not run for a voice that is still heard, since it may turn the gain to 0;
        // the || sees to that.
        const bool inUse = std::ranges::find(heard, entry->first, &Voice::id) != heard.end() || entry->second.RingOut();
        entry = inUse ? std::next(entry) : m_channels.erase(entry);
    }
    for (const Voice& voice : heard) {
        // An ended voice gets no new channel, but an existing one is still told, so that it plays
        // its tail instead of being silenced.
        if (voice.ended && !m_channels.contains(voice.id)) continue;
        m_channels.try_emplace(voice.id, voice, BufferOf(voice.data)).first->second.Follow(voice);
    }
    DeleteUnusedBuffers();
}

ALuint AudioDevice::BufferOf(const std::shared_ptr<const SoundData>& data) {
    // The division gives whole seconds: at a rate of 44100, 440999 frames make 9 and get a buffer,
    // 441000 make 10 and are streamed.
    if (data->frames / data->rate >= kLongestUnstreamedSeconds) return 0;
    ALuint& buffer = m_buffers[data];
    if (buffer == 0) {
        alGenBuffers(1, &buffer);
        FillAudioBuffer(buffer, SoundReader(*data, 0).Read(data->frames, /*loop=*/false), data->rate);
    }
    return buffer;
}

void AudioDevice::DeleteUnusedBuffers() {
    std::erase_if(m_buffers, [](const auto& entry) {
        // A channel holds a share of its data, so a buffer does not expire while one plays it.
        const bool unused = entry.first.expired();
        if (unused) alDeleteBuffers(1, &entry.second);
        return unused;
    });
}

}  // namespace vmag
