#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vmag {

// Eight bits a channel, in memory order.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

// A picture in main memory: rows from the top, colours premultiplied by alpha.
struct Bitmap {
    // The largest encoded picture that Decode accepts. Every OpenGL ES 3 device we run on holds a texture this wide.
    static constexpr int kMaxSide = 4096;
    static constexpr int kMaxPixels = 4096 * 2304;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    // Reads a PNG or a JPEG. The size in its header is checked before anything is decoded, so the bytes may come from
    // anywhere. On failure `error` says why.
    static std::optional<Bitmap> Decode(std::span<const uint8_t> bytes, std::string& error);

    // Returns false when the file cannot be written.
    bool SavePng(const std::string& path) const;

    // The bytes of this picture, followed by those of `halvings` copies, each half the size of the one before.
    std::vector<uint8_t> BytesWithHalvings(int halvings) const;

    Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace vmag
