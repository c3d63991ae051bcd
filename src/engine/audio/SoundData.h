#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vmag {

// What a clip holds in memory. Voices share it, so it outlives a clip that is unloaded in mid-play.
struct SoundData {
    int channels = 0;
    int rate = 0;
    int frames = 0;
    // One of the two is filled.
    std::string vorbis;
    std::vector<int16_t> samples;

    // Both give null for anything but a mono or stereo sound of some length.
    static std::shared_ptr<const SoundData> FromVorbis(std::string bytes);
    static std::shared_ptr<const SoundData> FromSamples(std::span<const int16_t> samples, int channels, int rate);
};

// Reads a sound as interleaved stereo. The data must outlive it.
class SoundReader {
public:
    SoundReader(const SoundData& data, int firstFrame);
    ~SoundReader();

    // Gives fewer frames than asked for only at the end, which a loop never reaches.
    std::vector<int16_t> Read(int frames, bool loop);

private:
    friend struct SoundData;
    class Decoder;

    void Seek(int frame);
    size_t ReadSome(std::span<int16_t> out);

    const SoundData& m_data;
    std::unique_ptr<Decoder> m_decoder;
    size_t m_nextSample = 0;
};

}  // namespace vmag
