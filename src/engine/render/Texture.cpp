/*
 * Keeps a picture's pixels, or the path of its baked page, and copies them to OpenGL when the
 * texture is bound. Update changes only the memory copy and widens a range of changed rows; Bind
 * uploads that range, or creates the device texture afresh if it belongs to another device serial.
 * Creating uploads everything, from memory or from the page file, so a texture can outlive its
 * device.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace vmag {
namespace {

// Small pictures are not drawn much reduced.
int HalvingsFor(const Bitmap& bitmap) {
    // The shorter side decides: 1024 by 256 gets two halvings, 1024 by 128 none.
    return std::min(bitmap.width, bitmap.height) >= 256 ? 2 : 0;
}

// The size of a mipmap level as OpenGL counts it, rounded down but at least 1: a side of 5 gives
// 5, 2, 1.
int SideAt(int side, int level) {
    return std::max(side >> level, 1);
}

GLenum DeviceFormat(PixelFormat format) {
    return format == PixelFormat::Rgba ? GL_RGBA : GL_RED;
}

}  // namespace

Texture::Texture(int width, int height, PixelFormat format) : m_width(width), m_height(height), m_format(format) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a texture needs a width and a height");
    m_pixels.resize(RowBytes(0) * height);
}

// The pixels are made with m_halvings, which must therefore stay declared before m_pixels.
Texture::Texture(const Bitmap& bitmap, bool repeats)
    : m_width(bitmap.width),
      m_height(bitmap.height),
      m_repeats(repeats),
      m_halvings(HalvingsFor(bitmap)),
      m_pixels(bitmap.BytesWithHalvings(m_halvings)) {}

// m_pixels stays empty; a path that is not empty is what marks a baked page later on.
Texture::Texture(std::string pagePath, int width, int height, bool repeats, int halvings)
    : m_width(width), m_height(height), m_repeats(repeats), m_halvings(halvings), m_pagePath(std::move(pagePath)) {}

Texture::~Texture() {
    Release();
}

std::shared_ptr<Texture> Texture::FromEncoded(std::span<const uint8_t> bytes) {
    std::string error;
    if (const std::optional<Bitmap> bitmap = Bitmap::Decode(bytes, error)) return std::make_shared<Texture>(*bitmap);
    Log::Error("A picture could not be decoded: {}", error);
    return nullptr;
}

std::shared_ptr<Texture> Texture::FromEncoded(std::string_view bytes) {
    return FromEncoded(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::shared_ptr<Texture> Texture::Placeholder() {
    return std::make_shared<Texture>(Bitmap(2, 2, {70, 76, 88, 255}));
}

void Texture::Update(int x, int y, int width, int height, std::span<const uint8_t> pixels) {
    const size_t rowBytes = width * BytesPerPixel();
    // Subtracting on the right avoids an overflow of x + width. A negative width makes rowBytes
    // huge, but then `fits` is false and is tested first.
    const bool fits = x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= m_width - x && height <= m_height - y;
    // Pages have no pixels in memory, and with halvings the smaller levels would no longer match
    // the first.
    if (!fits || pixels.size() < rowBytes * height || !m_pagePath.empty() || m_halvings > 0) {
        throw std::out_of_range("the pixels do not fit the texture");
    }
    if (width == 0 || height == 0) return;

    for (int row = 0; row < height; ++row) {
        const size_t start = (static_cast<size_t>(y + row) * m_width + x) * BytesPerPixel();
        std::memcpy(&m_pixels[start], &pixels[row * rowBytes], rowBytes);
    }
    // A bottom of 0 means that nothing is waiting. Otherwise the range grows to cover both
    // changes: rows 10 to 20 and then 4 to 6 give 4 to 20, including those between.
    m_changedTop = m_changedBottom > 0 ? std::min(m_changedTop, y) : y;
    m_changedBottom = std::max(m_changedBottom, y + height);
}

void Texture::Bind() const {
    if (m_deviceSerial != GraphicsDevice::CurrentSerial()) {
        Create();
    } else {
        glBindTexture(GL_TEXTURE_2D, m_name);
        if (m_changedBottom > 0)
            UploadRows(0, m_changedTop, m_changedBottom - m_changedTop, &m_pixels[RowBytes(0) * m_changedTop]);
    }
    m_changedBottom = 0;
}

void Texture::Release() const {
    // A name from an earlier device is just forgotten, since the current one may use the same
    // number for another texture.
    if (m_name != 0 && m_deviceSerial == GraphicsDevice::CurrentSerial()) glDeleteTextures(1, &m_name);
    m_name = m_deviceSerial = 0;
}

size_t Texture::RowBytes(int level) const {
    return BytesPerPixel() * SideAt(m_width, level);
}

void Texture::Create() const {
    m_deviceSerial = GraphicsDevice::CurrentSerial();
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    // This fixes the size and the number of levels, so all later uploads only replace contents.
    glTexStorage2D(GL_TEXTURE_2D, m_halvings + 1, m_format == PixelFormat::Rgba ? GL_RGBA8 : GL_R8, m_width, m_height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_halvings > 0 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, m_repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    if (m_pagePath.empty()) {
        UploadLevels();
    } else {
        UploadPage();
    }
}

// The levels lie back to back, largest first: a 256 by 256 colour picture has 262144, 65536 and
// 16384 bytes.
void Texture::UploadLevels() const {
    const uint8_t* pixels = m_pixels.data();
    for (int level = 0; level <= m_halvings; ++level) {
        UploadRows(level, 0, SideAt(m_height, level), pixels);
        pixels += RowBytes(level) * SideAt(m_height, level);
    }
}

// A few rows at a time, since fresh memory for a whole page costs more than reading it.
// What cannot be read stays transparent.
void Texture::UploadPage() const {
    constexpr int kRowsAtOnce = 32;
    std::ifstream file(m_pagePath, std::ios::binary);
    // Sized for the widest level, so the rows of the smaller ones fit as well.
    std::vector<uint8_t> rows(RowBytes(0) * kRowsAtOnce);
    for (int level = 0; level <= m_halvings; ++level) {
        for (int top = 0; top < SideAt(m_height, level); top += kRowsAtOnce) {
            const int count = std::min(kRowsAtOnce, SideAt(m_height, level) - top);
            file.read(reinterpret_cast<char*>(rows.data()), static_cast<std::streamsize>(RowBytes(level) * count));
            // After a failed read the stream stays failed, so this block and all later ones are
            // cleared, and one error after the loop is enough.
            if (!file) std::ranges::fill(rows, 0);
            UploadRows(level, top, count, rows.data());
        }
    }
    if (!file) Log::Error("The picture {} is missing or cut short", m_pagePath);
}

// Writes to whichever texture is bound, so the caller must bind this one first.
void Texture::UploadRows(int level, int top, int count, const uint8_t* pixels) const {
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, top, SideAt(m_width, level), count, DeviceFormat(m_format),
                    GL_UNSIGNED_BYTE, pixels);
}

}  // namespace vmag
