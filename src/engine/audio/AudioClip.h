#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Ref.h"

namespace vmag {

struct SoundData;

// A recorded sound. The clip "effects/hit" is content/sound/effects/hit.ogg. Long ones are decoded as they play.
class AudioClip : public Asset {
public:
    // From interleaved mono or stereo samples.
    static std::unique_ptr<AudioClip> FromSamples(std::span<const int16_t> samples, int channels, int rate);
    // From the Vorbis stream of an Ogg file in memory, such as a video; null when it has none.
    static std::unique_ptr<AudioClip> FromVorbis(std::string bytes);
    // Logs an error for a missing or broken file, and gives a clip that plays nothing.
    static std::unique_ptr<AudioClip> FromFile(std::string path);

    float Length() const;
    // Samples are counted per channel.
    int SampleRate() const { return m_sampleRate; }

    // A clip is loaded when it is made. An unloaded one loads again when it is played.
    bool IsLoaded() const { return m_data != nullptr; }
    void Load();
    // A clip made from samples has nowhere to load from, and stays.
    void Unload();

    static void Describe(Type<AudioClip>& type);

private:
    friend class AudioSource;

    void Adopt(std::shared_ptr<const SoundData> data);

    std::string m_path;
    std::shared_ptr<const SoundData> m_data;
    int m_sampleCount = 0;
    int m_sampleRate = 0;
};

}  // namespace vmag
