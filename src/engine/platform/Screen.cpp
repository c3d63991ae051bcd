/*
 * Keeps the window's size in real pixels apart from the picture's size in screen pixels, both in
 * one shared state. FitToWindow derives the picture from the window, while SetWindowSize alone
 * leaves it as it is. The viewport is worked out anew from both sizes at each call, and FromWindow
 * uses it to turn window points into screen points.
 */
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

namespace vmag {
namespace {

// The narrowest and the widest picture that content is laid out for: a folded and an unfolded phone.
constexpr double kMinAspect = 960.0 / 2658.0;
constexpr double kMaxAspect = 1768.0 / 2208.0;
constexpr float kPhoneWidthInches = 2.57f;
constexpr int kCommonRefreshRate = 60;

struct ScreenState {
    PixelSize window{1080, 1920};
    PixelSize screen{1080, 1920};
    Vec2 lowerLeftInset{};
    Vec2 upperRightInset{};
    int refreshRate = kCommonRefreshRate;
    bool switching = false;
};

ScreenState state;

double AspectOf(PixelSize size) {
    return static_cast<double>(size.width) / size.height;
}

PixelSize LargestInside(PixelSize bounds, double aspect) {
    // At least one pixel, since FromWindow divides by the viewport's sides: a height of 1 at an
    // aspect of 0.36 would round to a width of 0.
    const auto pixels = [](double length) { return std::max(1, static_cast<int>(std::lround(length))); };
    // Bounds wider than the aspect keep their height and get bars at the sides; others keep their
    // width. At the widest aspect, about 0.8007, a 1920x1080 window holds a picture of 865x1080,
    // with its left edge at 527.
    if (AspectOf(bounds) > aspect) return {pixels(bounds.height * aspect), bounds.height};
    return {bounds.width, pixels(bounds.width / aspect)};
}

}  // namespace

int Screen::Width() {
    return state.screen.width;
}

int Screen::Height() {
    return state.screen.height;
}

Vec2 Screen::Size() {
    return Vec2(Width(), Height());
}

float Screen::Aspect() {
    return static_cast<float>(AspectOf(state.screen));
}

ScreenOrientation Screen::Orientation() {
    return Height() >= Width() ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

Rect Screen::SafeArea() {
    const Vec2 size = Size() - state.lowerLeftInset - state.upperRightInset;
    return {state.lowerLeftInset.x, state.lowerLeftInset.y, size.x, size.y};
}

float Screen::Dpi() {
    // A picture 1080 wide gives about 420.
    return Size().x / kPhoneWidthInches;
}

int Screen::RefreshRate() {
    return state.refreshRate;
}

PixelSize Screen::WindowSize() {
    return state.window;
}

PixelRect Screen::Viewport() {
    return ViewportIn(state.window);
}

PixelRect Screen::ViewportIn(PixelSize window) {
    const PixelSize size = LargestInside(window, AspectOf(state.screen));
    return {(window.width - size.width) / 2, (window.height - size.height) / 2, size.width, size.height};
}

Vec2 Screen::FromWindow(Vec2 point) {
    const PixelRect viewport = Viewport();
    // A point in the bars is not clamped, so it comes out below zero or beyond the screen's size.
    return (point - Vec2(viewport.x, viewport.y)) * Size() / Vec2(viewport.width, viewport.height);
}

void Screen::SetWindowSize(PixelSize size) {
    // A minimized or unmeasured window may report zero, which would make the aspect divide by
    // zero.
    state.window = {std::max(1, size.width), std::max(1, size.height)};
}

void Screen::FitToWindow() {
    state.screen = LargestInside(state.window, std::clamp(AspectOf(state.window), kMinAspect, kMaxAspect));
}

void Screen::SetSafeInsets(float left, float bottom, float right, float top) {
    state.lowerLeftInset = {left, bottom};
    state.upperRightInset = {right, top};
}

void Screen::SetRefreshRate(int hertz) {
    // SDL reports 0 for a rate it does not know.
    state.refreshRate = hertz > 0 ? hertz : kCommonRefreshRate;
}

bool Screen::IsSwitching() {
    return state.switching;
}

void Screen::SetSwitching(bool switching) {
    state.switching = switching;
}

void Screen::Reset() {
    state = {};
}

}  // namespace vmag
