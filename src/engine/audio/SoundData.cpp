/*
 * Turns Ogg Vorbis bytes or raw 16-bit samples into shared, read-only sound data, and reads that
 * data back piece by piece as interleaved stereo. Vorbis sounds stay compressed in memory and are
 * decoded as they are read, while raw ones are copied out of their array. Each reader has its own
 * position and decoder, so several can read one sound at once. A decoder only views the bytes, so
 * they must stay in place for as long as it lives.
 */
#include "engine/audio/SoundData.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <limits>

namespace vmag {
namespace {

// A stream that failed to open leaves the counts at zero, and a failed length query leaves a
// negative one, so both end as null here.
std::shared_ptr<const SoundData> IfPlayable(SoundData data) {
    const bool playable = (data.channels == 1 || data.channels == 2) && data.rate > 0 && data.frames > 0;
    return playable ? std::make_shared<const SoundData>(std::move(data)) : nullptr;
}

std::vector<int16_t> MonoToStereo(const std::vector<int16_t>& mono) {
    std::vector<int16_t> stereo(mono.size() * 2);
    // Each mono sample fills two neighbours: {5, 7} becomes {5, 5, 7, 7}.
    for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = mono[i / 2];
    return stereo;
}

}  // namespace

// An Ogg Vorbis file in memory.
class SoundReader::Decoder {
public:
    explicit Decoder(std::string_view bytes) : m_bytes(bytes) {
        // The library keeps this pointer and hands it to the callbacks, which is why a decoder
        // cannot be copied. There is no close callback, since the bytes are not ours to free.
        m_open = ov_open_callbacks(this, &m_file, nullptr, 0, {ReadBytes, SeekBytes, nullptr, TellBytes}) == 0;
    }
    ~Decoder() {
        // A failed open has already cleaned up after itself.
        if (m_open) ov_clear(&m_file);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Chained streams are refused, since their format can change on the way.
    void ReadFormat(SoundData& data) {
        if (!m_open || ov_streams(&m_file) != 1) return;
        data.channels = ov_info(&m_file, 0)->channels;
        data.rate = static_cast<int>(ov_info(&m_file, 0)->rate);
        // Longer streams are cut to what an int can count.
        data.frames = static_cast<int>(std::min<int64_t>(ov_pcm_total(&m_file, 0), std::numeric_limits<int>::max()));
    }

    void Seek(int frame) { ov_pcm_seek(&m_file, frame); }

    size_t ReadSome(std::span<int16_t> out) {
        constexpr int kBigEndian = std::endian::native == std::endian::big;
        // Starts as a hole so that the loop runs at least once. A hole is a gap in the data, after
        // which decoding can go on.
        long bytes = OV_HOLE;
        while (bytes == OV_HOLE) {
            bytes = ov_read(&m_file, reinterpret_cast<char*>(out.data()), static_cast<int>(out.size_bytes()),
                            kBigEndian, sizeof(int16_t), /*sgned=*/1, nullptr);
        }
        // Other errors are negative and count as zero samples, which callers take for the end.
        return std::max(bytes, 0L) / sizeof(int16_t);
    }

private:
    static size_t ReadBytes(void* out, size_t size, size_t count, void* self) {
        auto& decoder = *static_cast<Decoder*>(self);
        // The copy stops at the end of the bytes and throws if it starts beyond it, so SeekBytes
        // must keep the offset within them.
        const size_t copied = decoder.m_bytes.copy(static_cast<char*>(out), size * count, decoder.m_offset);
        decoder.m_offset += copied;
        return copied / size;
    }

    static int SeekBytes(void* self, ogg_int64_t offset, int origin) {
        auto& decoder = *static_cast<Decoder*>(self);
        // The offset becomes absolute here: 0 from SEEK_END is the size of the bytes, which is
        // still a valid place.
        if (origin == SEEK_CUR) offset += decoder.m_offset;
        if (origin == SEEK_END) offset += std::ssize(decoder.m_bytes);
        if (offset < 0 || offset > std::ssize(decoder.m_bytes)) return -1;
        decoder.m_offset = offset;
        return 0;
    }

    static long TellBytes(void* self) { return static_cast<Decoder*>(self)->m_offset; }

    std::string_view m_bytes;
    int64_t m_offset = 0;
    OggVorbis_File m_file{};
    bool m_open = false;
};

std::shared_ptr<const SoundData> SoundData::FromVorbis(std::string bytes) {
    SoundData data;
    data.vorbis = std::move(bytes);
    // The temporary decoder is gone before the data moves on. It must be, since moving a short
    // string would leave its view dangling.
    SoundReader::Decoder(data.vorbis).ReadFormat(data);
    return IfPlayable(std::move(data));
}

std::shared_ptr<const SoundData> SoundData::FromSamples(std::span<const int16_t> samples, int channels, int rate) {
    // An incomplete last frame is dropped: 7 stereo samples give 3 frames, of which 6 samples are
    // kept.
    const int frames = channels > 0 ? static_cast<int>(samples.size()) / channels : 0;
    return IfPlayable({channels, rate, frames, {}, {samples.begin(), samples.begin() + frames * channels}});
}

SoundReader::SoundReader(const SoundData& data, int firstFrame) : m_data(data) {
    if (!data.vorbis.empty()) m_decoder = std::make_unique<Decoder>(data.vorbis);
    if (firstFrame > 0) Seek(firstFrame);
}

SoundReader::~SoundReader() = default;

// One call of ReadSome may give less than was asked, so this goes on until the buffer is full.
// With 2 frames left, a looped read of 5 takes those 2 and then 3 from the start.
std::vector<int16_t> SoundReader::Read(int frames, bool loop) {
    std::vector<int16_t> samples(static_cast<size_t>(frames) * m_data.channels);
    size_t filled = 0;
    while (filled < samples.size()) {
        const std::span rest = std::span(samples).subspan(filled);
        size_t count = ReadSome(rest);
        if (count == 0 && loop) {
            Seek(0);
            count = ReadSome(rest);
        }
        // Nothing even after the rewind means that there is nothing to loop, and going on would
        // never end.
        if (count == 0) break;
        filled += count;
    }
    samples.resize(filled);
    return m_data.channels == 1 ? MonoToStereo(samples) : samples;
}

void SoundReader::Seek(int frame) {
    if (m_decoder) m_decoder->Seek(frame);
    // Clamped to the end, so that the subtraction in ReadSome cannot wrap around. Frame 10 of a
    // stereo sound is sample 20.
    m_nextSample = static_cast<size_t>(std::min(frame, m_data.frames)) * m_data.channels;
}

size_t SoundReader::ReadSome(std::span<int16_t> out) {
    if (m_decoder) return m_decoder->ReadSome(out);
    const size_t count = std::min(out.size(), m_data.samples.size() - m_nextSample);
    std::copy_n(m_data.samples.data() + m_nextSample, count, out.data());
    m_nextSample += count;
    return count;
}

}  // namespace vmag
