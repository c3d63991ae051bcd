/*
 * Owns the sound device and passes the frame's voices on to it, for speakers or for a recording in
 * memory. Update is the heartbeat: it first records the past frame or looks after a lost device,
 * then has the device play the voices. The device may be null at any time, so each use of it is
 * tested.
 */
#include "engine/audio/AudioOutput.h"

#include <bit>
#include <stdexcept>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFiles.h"

namespace vmag {
namespace {

constexpr float kRetrySeconds = 3;

AudioOutput* g_current = nullptr;

std::string EncodeWav(const std::vector<float>& stereo, uint32_t rate) {
    constexpr uint32_t kFloatFormat = 3, kChannels = 2, kFrameBytes = kChannels * sizeof(float);
    const auto dataBytes = static_cast<uint32_t>(stereo.size() * sizeof(float));
    std::string wav;
    // Writes the lowest byte first, as WAV files have it: put(16, 4) gives the bytes 16, 0, 0, 0.
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>(value >> 8 * i);
    };
    wav += "RIFF";
    // The size leaves out the first 8 of the header's 44 bytes, hence 36.
    put(36 + dataBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(kFloatFormat, 2);
    put(kChannels, 2);
    put(rate, 4);
    put(rate * kFrameBytes, 4);
    put(kFrameBytes, 2);
    put(8 * sizeof(float), 2);
    wav += "data";
    put(dataBytes, 4);
    for (float sample : stereo) put(std::bit_cast<uint32_t>(sample), 4);
    return wav;
}

}  // namespace

Event<> AudioOutput::DeviceChanged;

AudioOutput::AudioOutput(Kind kind) : m_kind(kind) {
    // Thrown before g_current is set; the destructor does not run then, so the existing output
    // stays current.
    if (g_current) throw std::logic_error("there is an audio output already");
    m_device = kind == Kind::Speakers ? AudioDevice::OpenSpeakers() : AudioDevice::OpenLoopback(kRecordingRate);
    if (!m_device) Log::Info("There is no sound device; the game runs silent");
    g_current = this;
}

AudioOutput::~AudioOutput() {
    g_current = nullptr;
}

AudioOutput* AudioOutput::Current() {
    return g_current;
}

void AudioOutput::SetSuspended(bool suspended) {
    if (m_device && m_kind == Kind::Speakers) m_device->SetPaused(suspended);
}

std::vector<float> AudioOutput::TakeRecording() {
    return std::exchange(m_recording, {});
}

bool AudioOutput::SaveRecording(const std::string& path) {
    return Files::WriteAtomically(path, EncodeWav(TakeRecording(), kRecordingRate));
}

void AudioOutput::Prepare(const std::shared_ptr<const SoundData>& data) {
    if (m_device) m_device->Prepare(data);
}

void AudioOutput::Update(float seconds, std::vector<Voice>& voices) {
    // Recording comes before Play, so the frame that has ended is mixed with the voices as they
    // were last set.
    if (m_kind == Kind::Recording) Record(seconds);
    if (m_kind == Kind::Speakers) ReplaceLostDevice(seconds);
    if (m_device) m_device->Play(voices);
}

void AudioOutput::Record(float seconds) {
    m_framesOwed += static_cast<double>(seconds) * kRecordingRate;
    const auto frames = static_cast<size_t>(m_framesOwed);
    // The fraction is carried over, or the recording would fall behind: 1/144 of a second is
    // 306.25 frames, so 306 are mixed and 0.25 is owed.
    m_framesOwed -= static_cast<double>(frames);
    // The new samples are zeros, so without a device the recording still grows by the right
    // length, in silence.
    m_recording.resize(m_recording.size() + 2 * frames);
    if (m_device) m_device->Render(std::span(m_recording).last(2 * frames));
}

void AudioOutput::ReplaceLostDevice(float seconds) {
    if (m_device && !m_device->IsConnected()) {
        m_device.reset();
        m_deviceLost = true;
    }
    // This runs down while a device works too, so a loss is usually answered at once, and only
    // failed attempts wait 3 seconds.
    m_secondsToRetry -= seconds;
    if (!m_deviceLost || m_secondsToRetry > 0) return;
    m_secondsToRetry = kRetrySeconds;
    m_device = AudioDevice::OpenSpeakers();
    m_deviceLost = !m_device;
    if (m_device) DeviceChanged.Raise();
}

}  // namespace vmag
