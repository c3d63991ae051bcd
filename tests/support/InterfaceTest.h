#pragma once

#include "engine/platform/Input.h"
#include "engine/ui/UiRect.h"
#include "support/SceneTest.h"

namespace vmag {

// Matches a 2D vector to a hundredth.
MATCHER_P2(IsAt, x, y, "") {
    *result_listener << "it is " << arg.x << ", " << arg.y;
    return std::abs(arg.x - x) < 0.01f && std::abs(arg.y - y) < 0.01f;
}

// A scene with a finger, on a screen of the reference size: one pixel is one canvas unit.
class InterfaceTest : public SceneTest {
public:
    static constexpr Vec2 kMiddle{540, 960};

    // Adds a canvas with these children, a list written as in content.
    Object& BuildCanvas(const std::string& children) {
        return Build("name: Canvas\ncomponents: {Canvas: {}}\nchildren: " + children);
    }
    // The component on the object of that name.
    template <class T = UiRect>
    static T& Named(std::string_view name) {
        return *FindNamed(name, Search::WithInactive)->Get<T>();
    }

    void Press(Vec2 pixel) {
        InputFeed::Press(pixel);
        Step();
    }
    // At an even pace.
    void MoveBy(Vec2 pixels, int frames) {
        const Vec2 from = Input::PointerPosition();
        for (int frame = 1; frame <= frames; ++frame) {
            InputFeed::Move(from + pixels * static_cast<float>(frame) / static_cast<float>(frames));
            Step();
        }
    }
    void Release() {
        InputFeed::Release();
        Step();
    }
    void Tap(Vec2 pixel) {
        Press(pixel);
        Release();
    }
};

}  // namespace vmag
