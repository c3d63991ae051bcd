/*
 * Turns an Ogg Theora file held in memory into RGBA pictures. On construction Demuxer collects the
 * packets of the Theora stream; the first three are headers that set up the decoder, and each
 * later one is a frame. Seek feeds packets to the decoder in order, and ReadPixels converts
 * whatever picture the decoder holds, so a Seek must come first. Damage found on the way is thrown
 * as VideoError.
 */
#include "engine/video/TheoraDecoder.h"

#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace vmag {
namespace {

constexpr size_t kHeaderPackets = 3;
constexpr unsigned kMaxSide = 4096;

using Packet = std::vector<uint8_t>;

bool StartsTheora(const ogg_page& page) {
    constexpr char kSignature[] = "\x80theora";
    return ogg_page_bos(&page) && page.body_len >= 7 && std::memcmp(page.body, kSignature, 7) == 0;
}

// Takes the packets of the first Theora stream out of an Ogg file.
class Demuxer {
public:
    explicit Demuxer(std::string_view file) {
        const auto size = static_cast<long>(file.size());
        ogg_sync_init(&m_sync);
        // libogg keeps its own copy of the bytes, so the view is not needed after the constructor.
        if (char* buffer = ogg_sync_buffer(&m_sync, size)) {
            std::ranges::copy(file, buffer);
            ogg_sync_wrote(&m_sync, size);
        }
    }

    ~Demuxer() {
        if (m_stream) ogg_stream_clear(&*m_stream);
        ogg_sync_clear(&m_sync);
    }

    std::vector<Packet> ReadPackets() {
        std::vector<Packet> packets;
        ogg_page page;
        while (const int result = ogg_sync_pageout(&m_sync, &page)) {
            if (result < 0) continue;
            if (!m_stream && StartsTheora(page)) ogg_stream_init(&m_stream.emplace(), ogg_page_serialno(&page));
            // Pages of other streams, such as the sound, carry another serial number and are
            // refused here.
            if (!m_stream || ogg_stream_pagein(&*m_stream, &page) != 0) continue;

            ogg_packet packet;
            while (const int status = ogg_stream_packetout(&*m_stream, &packet)) {
                // A gap cannot be passed over, since later frames build on earlier ones.
                if (status < 0) throw VideoError("part of the video is damaged");
                packets.emplace_back(packet.packet, packet.packet + packet.bytes);
            }
            // Only pages of the chosen stream get this far, so the end of the sound does not stop
            // the reading.
            if (ogg_page_eos(&page)) return packets;
        }
        throw VideoError(m_stream ? "the video is cut short" : "not an Ogg Theora file");
    }

private:
    ogg_sync_state m_sync;
    std::optional<ogg_stream_state> m_stream;
};

uint8_t ToChannel(int fixedPoint) {
    return static_cast<uint8_t>(std::clamp(fixedPoint >> 8, 0, 255));
}

}  // namespace

struct TheoraDecoder::State {
    State() {
        th_info_init(&info);
        th_comment_init(&comment);
    }

    ~State() {
        // This call and the next accept null, so the state is also freed properly when the
        // constructor throws halfway.
        th_decode_free(decoder);
        th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
    }

    // The result borrows the bytes in packets. libtheora wants the first header marked as the
    // beginning of the stream.
    ogg_packet PacketAt(size_t index) {
        return {
            .packet = packets[index].data(), .bytes = static_cast<long>(packets[index].size()), .b_o_s = index == 0};
    }

    std::vector<Packet> packets;
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    int frame = -1;
};

TheoraDecoder::TheoraDecoder(std::string_view file) : m_state(std::make_unique<State>()) {
    State& state = *m_state;
    state.packets = Demuxer(file).ReadPackets();
    if (state.packets.size() <= kHeaderPackets) throw VideoError("the video has no frames");
    for (size_t i = 0; i < kHeaderPackets; ++i) {
        ogg_packet packet = state.PacketAt(i);
        // Zero means that a frame came where a header was due, so it is an error as well.
        if (th_decode_headerin(&state.info, &state.comment, &state.setup, &packet) <= 0) {
            throw VideoError("the video's header is damaged");
        }
    }
    if (state.info.frame_width > kMaxSide || state.info.frame_height > kMaxSide) {
        throw VideoError("the video is too large");
    }
    state.decoder = th_decode_alloc(&state.info, state.setup);
    if (!state.decoder) throw VideoError("the video's format is not supported");
}

TheoraDecoder::~TheoraDecoder() = default;

int TheoraDecoder::Width() const {
    return static_cast<int>(m_state->info.pic_width);
}

int TheoraDecoder::Height() const {
    return static_cast<int>(m_state->info.pic_height);
}

int TheoraDecoder::FrameCount() const {
    return static_cast<int>(m_state->packets.size() - kHeaderPackets);
}

int TheoraDecoder::Frame() const {
    return m_state->frame;
}

double TheoraDecoder::FramesPerSecond() const {
    return static_cast<double>(m_state->info.fps_numerator) / m_state->info.fps_denominator;
}

void TheoraDecoder::Seek(int frame) {
    State& state = *m_state;
    // The constructor has refused files without frames, so the upper bound is at least 0.
    frame = std::clamp(frame, 0, FrameCount() - 1);
    if (frame < state.frame) state.frame = -1;  // the first frame is a key frame
    // No frame may be skipped, because each can build on the one before: going from frame 4 to 7
    // decodes 5, 6 and 7. Frame 0 is packet 3.
    while (state.frame < frame) {
        ogg_packet packet = state.PacketAt(kHeaderPackets + ++state.frame);
        if (th_decode_packetin(state.decoder, &packet, nullptr) < 0) throw VideoError("a frame is damaged");
    }
}

// Theora's colours are BT.601 in studio range.
void TheoraDecoder::ReadPixels(std::vector<uint8_t>& pixels) const {
    th_ycbcr_buffer planes;
    th_decode_ycbcr_out(m_state->decoder, planes);
    // 1 where the colour planes have half the resolution, else 0. With a shift of 1, pixels 4 and
    // 5 share colour sample 2.
    const int chromaShiftX = planes[1].width < planes[0].width;
    const int chromaShiftY = planes[1].height < planes[0].height;
    // The decoded frame can be larger than the picture, which starts at this offset inside it.
    const auto left = static_cast<int>(m_state->info.pic_x);
    const auto top = static_cast<int>(m_state->info.pic_y);
    const int right = left + Width();

    pixels.resize(static_cast<size_t>(Width()) * Height() * 4);
    uint8_t* out = pixels.data();
    for (int y = top; y < top + Height(); ++y) {
        const uint8_t* lumaRow = planes[0].data + y * planes[0].stride;
        const uint8_t* blueRow = planes[1].data + (y >> chromaShiftY) * planes[1].stride;
        const uint8_t* redRow = planes[2].data + (y >> chromaShiftY) * planes[2].stride;
        for (int x = left; x < right; ++x) {
            // Fixed point with 8 fraction bits, where 128 rounds to the nearest. White, 235, gives
            // 298 * 219 + 128 = 65390, which ToChannel turns into 255. Luma below 16 comes out
            // negative and is clamped to 0.
            const int luma = 298 * (lumaRow[x] - 16) + 128;
            const int blue = blueRow[x >> chromaShiftX] - 128;
            const int red = redRow[x >> chromaShiftX] - 128;
            *out++ = ToChannel(luma + 409 * red);
            *out++ = ToChannel(luma - 100 * blue - 208 * red);
            *out++ = ToChannel(luma + 516 * blue);
            *out++ = 255;
        }
    }
}

}  // namespace vmag
