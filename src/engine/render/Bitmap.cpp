/*
 * Turns PNG and JPEG bytes into premultiplied pixels, and pixels into PNG files or raw bytes with
 * smaller copies. Decode reads the size from the header, turns down what is too large, and only
 * then runs the decoder that the header chose. Colours are premultiplied on the way in and made
 * straight again on the way out to a PNG.
 */
#include "engine/render/Bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace vmag {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Header {
    SDL_Surface* (*decoder)(SDL_RWops*);
    uint32_t width;
    uint32_t height;
};

// The callers see to it that the range lies within the bytes. The bytes 1 and 2 give 258.
uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at, size_t length) {
    uint32_t value = 0;
    for (uint8_t byte : bytes.subspan(at, length)) value = value << 8 | byte;
    return value;
}

std::optional<Header> ReadPngHeader(std::span<const uint8_t> bytes) {
    // The signature, then the length and name of the first chunk: 16 bytes, without the literal's
    // closing null. The width and height follow in four bytes each, hence the 24 above which
    // nothing more is read.
    static constexpr char kStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kStart, sizeof kStart - 1) != 0) return std::nullopt;
    return Header{IMG_LoadPNG_RW, BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

// Walks the segments up to the frame header. It is stricter than the decoder, which skips stray bytes, so that the two
// cannot be led to different headers.
std::optional<Header> ReadJpegHeader(std::span<const uint8_t> bytes) {
    if (bytes.size() < 2 || BigEndian(bytes, 0, 2) != 0xFFD8) return std::nullopt;
    // The furthest read below is the width, at bytes 7 and 8 after the marker's start, so nine
    // bytes must be left.
    for (size_t at = 2; at + 9 <= bytes.size() && bytes[at] == 0xFF;) {
        const uint8_t marker = bytes[at + 1];
        // 0xC4 and 0xCC lie among the frame markers but hold tables, so they must be told apart
        // before the range is tested.
        const bool isTable = marker == 0xC4 || marker == 0xCC || marker == 0xDB || marker == 0xDD;
        if (marker == 0xFF) {
            ++at;
        } else if (isTable || marker >= 0xE0) {
            // The length counts its own two bytes but not the marker's: a length of 16 moves on by
            // 18. Even a length of 0 moves on, so the loop ends.
            at += 2 + BigEndian(bytes, at + 2, 2);
        } else if (marker >= 0xC0 && marker <= 0xCF) {
            return Header{IMG_LoadJPG_RW, BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        } else {
            break;
        }
    }
    return std::nullopt;
}

Pixel Premultiplied(Pixel pixel) {
    // Adding 127 rounds to the nearest: 3 at alpha 128 gives 511 / 255 = 2, where plain division
    // would give 1.
    const auto scale = [&](uint8_t channel) { return static_cast<uint8_t>((channel * pixel.a + 127) / 255); };
    return {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
}

Pixel Straight(Pixel pixel) {
    if (pixel.a == 0) return {};
    // A premultiplied channel is at most its alpha; for one that is larger, the cap keeps the cast
    // from wrapping. 100 at alpha 200 becomes 127.
    const auto scale = [&](uint8_t channel) { return static_cast<uint8_t>(std::min(channel * 255 / pixel.a, 255)); };
    return {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
}

Bitmap Halved(const Bitmap& full) {
    // An odd last column or row is dropped: a width of 5 gives 2, made from columns 0 to 3. A side
    // of 1 stays 1, and the clamps below then count its pixel twice.
    Bitmap half(std::max(full.width / 2, 1), std::max(full.height / 2, 1));
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const int right = std::min(2 * x + 1, full.width - 1);
            const int below = std::min(2 * y + 1, full.height - 1);
            const auto mean = [&](uint8_t Pixel::*channel) {
                const int sum = full.At(2 * x, 2 * y).*channel + full.At(right, 2 * y).*channel +
                                full.At(2 * x, below).*channel + full.At(right, below).*channel;
                return static_cast<uint8_t>((sum + 2) / 4);
            };
            half.At(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
        }
    }
    return half;
}

}  // namespace

Bitmap::Bitmap(int width, int height, Pixel fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

std::optional<Bitmap> Bitmap::Decode(std::span<const uint8_t> bytes, std::string& error) {
    std::optional<Header> header = ReadPngHeader(bytes);
    if (!header) header = ReadJpegHeader(bytes);
    if (!header) {
        error = "it is neither a PNG nor a JPEG";
        return std::nullopt;
    }
    // The sides are tested first, so the product is at most 4096 * 4096 and cannot overflow. The
    // byte count must fit the int that SDL takes.
    if (header->width > kMaxSide || header->height > kMaxSide || header->width * header->height > kMaxPixels ||
        bytes.size() > INT_MAX) {
        error = "it is too large (" + std::to_string(header->width) + "x" + std::to_string(header->height) + ")";
        return std::nullopt;
    }

    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    Surface surface(stream ? header->decoder(stream.get()) : nullptr, SDL_FreeSurface);
    // The conversion finishes before reset frees the decoded surface. This format has the bytes in
    // Pixel's order on every platform.
    if (surface) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface) {
        error = SDL_GetError();
        return std::nullopt;
    }

    Bitmap bitmap(surface->w, surface->h);
    for (int y = 0; y < bitmap.height; ++y) {
        // The pitch is in bytes and may be more than the pixels of a row take up, so each row is
        // found through it.
        const auto* row = reinterpret_cast<const Pixel*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        std::transform(row, row + bitmap.width, &bitmap.At(0, y), Premultiplied);
    }
    return bitmap;
}

std::vector<uint8_t> Bitmap::BytesWithHalvings(int halvings) const {
    const auto* first = reinterpret_cast<const uint8_t*>(pixels.data());
    std::vector<uint8_t> bytes(first, first + pixels.size() * sizeof(Pixel));
    if (halvings > 0) {
        // Each call adds its own picture and leaves the rest to the next: 8x8 with two halvings
        // gives 256 + 64 + 16 bytes.
        const std::vector<uint8_t> rest = Halved(*this).BytesWithHalvings(halvings - 1);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
    }
    return bytes;
}

bool Bitmap::SavePng(const std::string& path) const {
    std::vector<Pixel> straight(pixels.size());
    std::ranges::transform(pixels, straight.begin(), Straight);
    // The surface borrows the pixels of `straight`, which must outlive it.
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace vmag
