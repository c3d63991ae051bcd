/*
 * Makes clips from samples, Vorbis bytes or a file, and keeps their sound data in step with their
 * length and rate. Each way in ends in Adopt, which also has the current output, if any, prepare
 * the sound. Length and rate outlast Unload, so an unloaded clip can still tell them.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundData.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"

namespace vmag {
namespace {

std::unique_ptr<AudioClip> LoadFromContent(const std::string& name) {
    // The list is made once, at the first lookup, so files added later are not found. The binary
    // search needs it in ascending order.
    static const std::vector<std::string> kNames = Files::List(Files::ContentPath("sound"), ".ogg");
    if (!std::ranges::binary_search(kNames, name)) return nullptr;
    return AudioClip::FromFile(Files::ContentPath("sound/" + name + ".ogg"));
}

}  // namespace

REGISTER_TYPE(AudioClip);

void AudioClip::Describe(Type<AudioClip>& type) {
    type.Loader(LoadFromContent);
    type.Property("length", &AudioClip::Length);
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::span<const int16_t> samples, int channels, int rate) {
    auto clip = std::make_unique<AudioClip>();
    clip->Adopt(SoundData::FromSamples(samples, channels, rate));
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromVorbis(std::string bytes) {
    auto clip = std::make_unique<AudioClip>();
    clip->Adopt(SoundData::FromVorbis(std::move(bytes)));
    return clip->IsLoaded() ? std::move(clip) : nullptr;
}

std::unique_ptr<AudioClip> AudioClip::FromFile(std::string path) {
    auto clip = std::make_unique<AudioClip>();
    clip->m_path = std::move(path);
    clip->Load();
    return clip;
}

float AudioClip::Length() const {
    return Ratio(static_cast<float>(m_sampleCount), static_cast<float>(m_sampleRate));
}

void AudioClip::Load() {
    // Returns at once for a loaded clip, so it can be called before each play.
    if (m_data || m_path.empty()) return;
    Adopt(SoundData::FromVorbis(Files::Read(m_path).value_or("")));
    if (m_data) return;
    Log::Error("{} is missing, or is no mono or stereo Ogg Vorbis file", m_path);
    m_path.clear();  // so that it is not tried again at every play
}

void AudioClip::Unload() {
    // Drops the clip's own share only: a voice begun from it holds another, and plays on.
    if (!m_path.empty()) m_data.reset();
}

void AudioClip::Adopt(std::shared_ptr<const SoundData> data) {
    m_data = std::move(data);
    // After a failed decode the earlier length and rate stay.
    if (!m_data) return;
    m_sampleCount = m_data->frames;
    m_sampleRate = m_data->rate;
    if (AudioOutput* output = AudioOutput::Current()) output->Prepare(m_data);
}

}  // namespace vmag
