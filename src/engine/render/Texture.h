#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"

namespace vmag {

enum class PixelFormat {
    Rgba,  // four bytes, premultiplied by alpha
    Gray,  // one byte: the distance field of glyphs
};

// A picture that can be drawn. It needs no graphics context: its pixels go to the device when it is first drawn.
// Rows run from the top, and so do texture coordinates: (0, 0) is the upper left corner.
class Texture {
public:
    // A blank texture to fill with Update: a glyph atlas, a video frame.
    Texture(int width, int height, PixelFormat format = PixelFormat::Rgba);
    explicit Texture(const Bitmap& bitmap, bool repeats = false);
    // A baked page, whose file is read only when the device needs it.
    Texture(std::string pagePath, int width, int height, bool repeats, int halvings);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes a PNG or JPEG from an untrusted source. What is broken or too large logs one error and gives null.
    static std::shared_ptr<Texture> FromEncoded(std::span<const uint8_t> bytes);
    static std::shared_ptr<Texture> FromEncoded(std::string_view bytes);
    // A plain grey picture to show in place of one that could not be decoded.
    static std::shared_ptr<Texture> Placeholder();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    PixelFormat Format() const { return m_format; }
    bool Repeats() const { return m_repeats; }

    // Replaces a rectangle of a blank-made texture with tightly packed rows of its format. Throws on a misfit.
    void Update(int x, int y, int width, int height, std::span<const uint8_t> pixels);
    void Update(std::span<const uint8_t> pixels) { Update(0, 0, m_width, m_height, pixels); }

    // Makes it the device's current texture, uploading what has changed. For the renderer.
    void Bind() const;
    // Frees the device's copy until it is next drawn.
    void Release() const;

private:
    size_t BytesPerPixel() const { return m_format == PixelFormat::Rgba ? sizeof(Pixel) : 1; }
    size_t RowBytes(int level) const;
    void Create() const;
    void UploadLevels() const;
    void UploadPage() const;
    void UploadRows(int level, int top, int count, const uint8_t* pixels) const;

    int m_width;
    int m_height;
    PixelFormat m_format = PixelFormat::Rgba;
    bool m_repeats = false;
    int m_halvings = 0;
    std::string m_pagePath;
    std::vector<uint8_t> m_pixels;

    mutable unsigned m_name = 0;
    mutable unsigned m_deviceSerial = 0;
    mutable int m_changedTop = 0;
    mutable int m_changedBottom = 0;
};

}  // namespace vmag
