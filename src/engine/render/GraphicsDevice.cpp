/*
 * Sends a DrawList to OpenGL ES. The constructor builds three shader programs and one vertex
 * layout; Draw uploads the whole list, then makes one call per batch, with Apply picking the
 * texture, blending and program. Blending expects colours already multiplied by their alpha. The
 * buffers, the vertex array and the scissor test stay bound or enabled from construction on, and
 * the later calls rely on that.
 */
#include "engine/render/GraphicsDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace vmag {
namespace {

// Only ever counts up, so a device made after another was destroyed gets a serial that no earlier
// one had.
unsigned g_lastSerial = 0;
unsigned g_currentSerial = 0;

// High precision throughout: software renderers pay extra to imitate a lower one.
constexpr const char* kVersion = "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n";

// Positions come already projected by Painter, so things with different transforms can share one
// batch.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
out vec2 uv;
out vec4 color;
void main() {
    gl_Position = inPosition;
    uv = inUv;
    color = inColor;
})";

// The bias keeps to the full picture until it is shrunk to well under half, where it is still the sharper choice.
constexpr const char* kFragmentPrelude = R"(
uniform sampler2D image;
in vec2 uv;
in vec4 color;
out vec4 result;
vec4 Sample() { return texture(image, uv, -0.75); }
)";

constexpr const char* kPlainShader = "void main() { result = Sample() * color; }";

// Coverage takes the brightest channel of the vertex colour because additive vertices carry an
// alpha of 0. Limiting the sum to the coverage keeps soft edges soft: at a coverage of 0.5, opaque
// white emission gives 0.5 rather than 1.
constexpr const char* kEmissiveShader = R"(
uniform vec3 emission;
void main() {
    vec4 texel = Sample();
    float coverage = texel.a * max(max(color.r, color.g), max(color.b, color.a));
    result = vec4(min(texel.rgb * color.rgb + emission * coverage, coverage), texel.a * color.a);
})";

// Coverage runs from 0 to 1 over one screen pixel centred on an edge. With a slope of 0.1 and half
// a texel to the pixel, `pixel` is 0.05, so a field 0.025 above the edge is fully covered. The
// floor of 1e-4 prevents a division by zero.
constexpr const char* kGlyphShader = R"(
uniform vec4 edges;  // where the face and the outline end, then how soft each end is
uniform vec4 outline;
uniform float slope;
void main() {
    float field = Sample().r;
    // From the scale, since the field itself looks level across a stroke that is thinner than a pixel.
    float pixel = max(slope * length(dFdx(uv) * vec2(textureSize(image, 0))), 1e-4);
    vec2 coverage = clamp((field - edges.xy) / (pixel + edges.zw) + 0.5, 0.0, 1.0);
    result = mix(outline * color.a * coverage.y, color, coverage.x);
})";

// A shader that fails to compile also makes the link fail, so the link status is the one check.
GLuint BuildProgram(const char* fragmentShader) {
    const GLuint program = glCreateProgram();
    const auto attach = [&](GLenum stage, std::initializer_list<const char*> sources) {
        const GLuint shader = glCreateShader(stage);
        // The pieces are joined in order, and the version line has to come first.
        glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.begin(), nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    };
    attach(GL_VERTEX_SHADER, {kVersion, kVertexShader});
    attach(GL_FRAGMENT_SHADER, {kVersion, kFragmentPrelude, fragmentShader});
    glLinkProgram(program);

    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 1024> log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        throw std::runtime_error(std::string("The graphics driver rejected a shader: ") + log.data());
    }
    return program;
}

void DescribeAttribute(GLuint location, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    // Bytes are normalized, so 255 reaches the shader as 1. The call records the buffer bound at
    // that moment, which must be the vertex buffer.
    glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(DeviceVertex),
                          reinterpret_cast<const void*>(offset));
}

template <class Element>
void Upload(GLenum target, const std::vector<Element>& elements) {
    glBufferData(target, static_cast<GLsizeiptr>(elements.size() * sizeof(Element)), elements.data(), GL_STREAM_DRAW);
}

}  // namespace

GraphicsDevice::GraphicsDevice()
    : m_plainProgram(BuildProgram(kPlainShader)),
      m_emissiveProgram(BuildProgram(kEmissiveShader)),
      m_glyphProgram(BuildProgram(kGlyphShader)),
      m_emissionUniform(glGetUniformLocation(m_emissiveProgram, "emission")),
      m_edgesUniform(glGetUniformLocation(m_glyphProgram, "edges")),
      m_outlineUniform(glGetUniformLocation(m_glyphProgram, "outline")),
      m_slopeUniform(glGetUniformLocation(m_glyphProgram, "slope")),
      m_white(Bitmap(1, 1, {255, 255, 255, 255})) {
    g_currentSerial = ++g_lastSerial;

    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    glGenBuffers(2, m_buffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
    DescribeAttribute(0, 4, GL_FLOAT, offsetof(DeviceVertex, position));
    DescribeAttribute(1, 2, GL_FLOAT, offsetof(DeviceVertex, uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(DeviceVertex, color));

    // Rows are packed tightly; the default of 4 would skew one-byte pixels at widths that are not
    // a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An additive vertex has alpha 0, so the picture beneath keeps its full value while the colour
    // is added. That is why Alpha and Additive can share this setting.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
    glEnable(GL_SCISSOR_TEST);
}

GraphicsDevice::~GraphicsDevice() {
    glDeleteBuffers(2, m_buffers.data());
    glDeleteVertexArrays(1, &m_vertexArray);
    for (GLuint program : {m_plainProgram, m_emissiveProgram, m_glyphProgram}) glDeleteProgram(program);
    g_currentSerial = 0;  // textures that outlive it go with the context
}

unsigned GraphicsDevice::CurrentSerial() {
    return g_currentSerial;
}

void GraphicsDevice::Clear(const PixelRect& area, Color color) {
    // A clear ignores the viewport but obeys the scissor rectangle.
    glScissor(area.x, area.y, area.width, area.height);
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

int GraphicsDevice::Draw(const DrawList& list, const PixelRect& picture) {
    glViewport(picture.x, picture.y, picture.width, picture.height);
    Upload(GL_ARRAY_BUFFER, list.vertices);
    Upload(GL_ELEMENT_ARRAY_BUFFER, list.indices);

    for (size_t i = 0; i < list.batches.size(); ++i) {
        const auto& [paint, clip, first] = list.batches[i];
        // A batch ends where the next begins: with first indices 0 and 6 and 18 indices in all,
        // the calls draw 6 and 12.
        const size_t end = i + 1 < list.batches.size() ? list.batches[i + 1].firstIndex : list.indices.size();
        Apply(paint);
        // Clip boxes count from the picture's corner, the scissor from the window's.
        glScissor(picture.x + clip.left, picture.y + clip.bottom, clip.right - clip.left, clip.top - clip.bottom);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    }
    return static_cast<int>(list.batches.size());
}

void GraphicsDevice::Prepare(const Paint& paint) {
    // A triangle without area: the driver goes through everything but the pixels.
    DrawList list{{{Vec4(0, 0, 0, 1)}}, {0, 0, 0}, {{paint, {0, 0, 1, 1}}}};
    Draw(list, {0, 0, 1, 1});
}

Bitmap GraphicsDevice::DrawOffscreen(PixelSize size, const std::function<void()>& draw) {
    GLuint storage = 0;
    glGenRenderbuffers(1, &storage);
    glBindRenderbuffer(GL_RENDERBUFFER, storage);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, storage);

    draw();
    Bitmap bitmap(size.width, size.height);
    // Must come before the window's framebuffer is bound again, as it reads from the bound one.
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target);
    glDeleteRenderbuffers(1, &storage);

    // The device's rows run from the bottom, and its alpha means nothing on a screen.
    for (int y = 0; y < size.height / 2; ++y) {
        // Of five rows, 0 swaps with 4 and 1 with 3, and the middle one stays.
        std::swap_ranges(&bitmap.At(0, y), &bitmap.At(0, y) + size.width, &bitmap.At(0, size.height - 1 - y));
    }
    for (Pixel& pixel : bitmap.pixels) pixel.a = 255;
    return bitmap;
}

void GraphicsDevice::Apply(const Paint& paint) {
    (paint.texture ? *paint.texture : m_white).Bind();
    if (paint.blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
    }

    // Glyphs take precedence: a paint with both a glyph style and emission ignores the emission.
    if (paint.glyph) {
        ApplyGlyphStyle(*paint.glyph);
    } else if (const Color& emission = paint.emission; emission.a > 0) {
        glUseProgram(m_emissiveProgram);
        glUniform3f(m_emissionUniform, emission.r * emission.a, emission.g * emission.a, emission.b * emission.a);
    } else {
        glUseProgram(m_plainProgram);
    }
}

// The outline reaches further down the field than the face: a weight of 0.1 and a width of 0.2 put
// the edges at 0.4 and 0.2. Softness goes to the outermost edge, which is the face's own when
// there is no outline; the outline's alpha is then 0 and adds nothing.
void GraphicsDevice::ApplyGlyphStyle(const GlyphStyle& style) {
    const bool outlined = style.outlineWidth > 0;
    const float faceEdge = 0.5f - style.weight;
    const Color& outline = style.outlineColor;
    const float alpha = outlined ? outline.a : 0;
    glUseProgram(m_glyphProgram);
    glUniform4f(m_edgesUniform, faceEdge, faceEdge - style.outlineWidth, outlined ? 0 : style.softness, style.softness);
    glUniform1f(m_slopeUniform, style.slope);
    glUniform4f(m_outlineUniform, outline.r * alpha, outline.g * alpha, outline.b * alpha, alpha);
}

}  // namespace vmag
