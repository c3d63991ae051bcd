#pragma once

#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "support/OffscreenWindow.h"
#include "support/SceneTest.h"

namespace vmag {

inline void PrintTo(const Pixel& pixel, std::ostream* out) {
    *out << fmt::format("rgba({}, {}, {}, {})", pixel.r, pixel.g, pixel.b, pixel.a);
}

// Matches a pixel within rounding of the given red, green and blue, 0..255.
MATCHER_P3(IsRgb, red, green, blue, "") {
    return std::abs(arg.r - red) <= 3 && std::abs(arg.g - green) <= 3 && std::abs(arg.b - blue) <= 3;
}

// A scene that can be drawn, with a camera that shows 200 by 400 pixels on black: 5 by 10 units around the origin.
class PictureTest : public SceneTest {
public:
    PictureTest() {
        camera = Build("{position: [0, 0, -10], components: {Camera: {fieldOfView: 53.130102}}}").Get<Camera>();
    }

    // Draws the scene and returns the pixel that shows a point of the world.
    Pixel Seen(float x, float y) {
        const Vec3 point = camera->WorldToScreen({x, y, 0});
        const Bitmap picture = renderer.Capture();
        return picture.At(FloorToInt(point.x), picture.height - 1 - FloorToInt(point.y));
    }

    OffscreenWindow window{200, 400};
    FrameRenderer renderer;
    Ref<Camera> camera;
};

}  // namespace vmag
