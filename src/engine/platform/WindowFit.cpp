/*
 * Works out window sizes and places in whole pixels, and times a switch to or from full screen.
 * The sizing functions keep no state: each passes its size through FitIntoRoom, which takes off
 * the frame and shrinks what is too large. The switch reads no clock: callers pass in the time,
 * and its end is worked out anew at each question.
 */
#include "engine/platform/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vmag {
namespace {

constexpr PixelSize kUsualShape{540, 960};
constexpr double kUsualShare = 0.9;

PixelSize Scaled(PixelSize size, double scale) {
    // Rounding down keeps it inside, and the shape within a pixel.
    const auto side = [&](int length) { return std::max(1, static_cast<int>(std::floor(length * scale))); };
    return {side(size.width), side(size.height)};
}

double LargestScale(PixelSize size, PixelSize room) {
    return std::min(1.0 * room.width / size.width, 1.0 * room.height / size.height);
}

PixelSize Inside(PixelSize room, const WindowFrame& frame) {
    return {std::max(1, room.width - frame.Width()), std::max(1, room.height - frame.Height())};
}

}  // namespace

PixelSize FitIntoRoom(PixelSize wanted, PixelSize room, const WindowFrame& frame) {
    const PixelSize inside = Inside(room, frame);
    if (wanted.width <= inside.width && wanted.height <= inside.height) return wanted;
    // In whole numbers, so that the side that limits it fills the room exactly.
    const auto part = [](int64_t length, int64_t times, int64_t over) {
        return std::max(1, static_cast<int>(length * times / over));
    };
    // Cross-multiplied, this asks which side overshoots its room by the larger factor; that side
    // gets the whole room. For 540x960 in 1000x600, 324000 is less than 960000, so the height
    // limits and the result is 337x600.
    if (int64_t{wanted.width} * inside.height >= int64_t{inside.width} * wanted.height) {
        return {inside.width, part(wanted.height, inside.width, wanted.width)};
    }
    return {part(wanted.width, inside.height, wanted.height), inside.height};
}

std::pair<int, int> PlaceInside(const DesktopArea& area, PixelSize size, const WindowFrame& frame, int left, int top) {
    const auto inside = [](int wanted, int from, int room, int length) {
        // The outer max wins when the window is longer than the room, so its start stays at the
        // area's edge and its end sticks out.
        return std::max(from, std::min(wanted, from + room - length));
    };
    return {inside(left, area.x, area.width, size.width + frame.Width()),
            inside(top, area.y, area.height, size.height + frame.Height())};
}

std::pair<int, int> PlaceInMiddle(const DesktopArea& area, PixelSize size, const WindowFrame& frame) {
    return PlaceInside(area, size, frame, area.x + (area.width - size.width - frame.Width()) / 2,
                       area.y + (area.height - size.height - frame.Height()) / 2);
}

WindowPlace KeepWhole(const WindowPlace& window, const DesktopArea& area, const WindowFrame& frame) {
    const PixelSize fitted = FitIntoRoom(window.size, {area.width, area.height}, frame);
    const auto [left, top] = fitted == window.size ? PlaceInside(area, fitted, frame, window.left, window.top)
                                                   : PlaceInMiddle(area, fitted, frame);
    return {left, top, fitted};
}

// The scale leaves out the frame, so FitIntoRoom shrinks the window further only when the frame
// does not fit in what is left.
PixelSize UsualWindow(PixelSize room, const WindowFrame& frame) {
    return FitIntoRoom(Scaled(kUsualShape, kUsualShare * LargestScale(kUsualShape, room)), room, frame);
}

PixelSize WindowForPicture(PixelSize before, double aspect, PixelSize room, const WindowFrame& frame) {
    const int width = std::max(1, static_cast<int>(std::lround(before.height * aspect)));
    return FitIntoRoom({width, before.height}, room, frame);
}

void FullscreenSwitch::Start(double now, PixelSize size) {
    m_started = now;
    m_resized.reset();
    m_from = size;
}

void FullscreenSwitch::Resized(double now, PixelSize size) {
    // A report of the starting size is ignored; any other during the switch restarts the quiet
    // time.
    if (IsOn(now) && size != m_from) m_resized = now;
}

double FullscreenSwitch::SecondsLeft(double now) const {
    return IsOn(now) ? End() - now : 0;
}

double FullscreenSwitch::End() const {
    const double longest = m_started.value_or(0) + kLongestSeconds;
    // Started at 5.0 and last resized at 5.3, it ends at 5.4; resized at 5.95, it ends at 6.0, not
    // 6.05.
    return m_resized ? std::min(longest, *m_resized + kQuietSeconds) : longest;
}

}  // namespace vmag
