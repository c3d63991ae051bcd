#pragma once

#include <array>
#include <functional>

#include "engine/core/Color.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace vmag {

// Puts draw lists on the screen through OpenGL ES 3. It lives within one context, and there is one at a time.
class GraphicsDevice {
public:
    GraphicsDevice();
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Tells the living device from earlier ones; 0 when there is none.
    static unsigned CurrentSerial();

    void Clear(const PixelRect& area, Color color);
    // Returns the number of draw calls made.
    int Draw(const DrawList& list, const PixelRect& picture);
    // Uploads the paint's texture and has the driver build its code for this paint now instead of at first use.
    void Prepare(const Paint& paint);
    // Runs `draw` on a picture in memory instead of the window.
    Bitmap DrawOffscreen(PixelSize size, const std::function<void()>& draw);

private:
    void Apply(const Paint& paint);
    void ApplyGlyphStyle(const GlyphStyle& style);

    unsigned m_plainProgram;
    unsigned m_emissiveProgram;
    unsigned m_glyphProgram;
    int m_emissionUniform;
    int m_edgesUniform;
    int m_outlineUniform;
    int m_slopeUniform;
    unsigned m_vertexArray = 0;
    std::array<unsigned, 2> m_buffers{};
    Texture m_white;
};

}  // namespace vmag
