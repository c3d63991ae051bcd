#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace vmag {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger, or the held mouse button, during one frame. Positions are screen pixels from the lower left.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    Vec2 delta{};  // since the previous frame
    Vec2 startPosition{};

    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

enum class EditKey { Text, Backspace, Delete, Left, Right, Home, End, Enter, Tab, SelectAll, Copy, Cut, Paste };

// One step of typing: some text, or an editing key.
struct KeyStroke {
    EditKey key = EditKey::Text;
    std::string text;  // UTF-8, for EditKey::Text only
    bool shift = false;
};

// What the player does during the current frame.
class Input {
public:
    // Oldest first. A touch is listed from its Began frame to its Ended or Canceled frame, which are never the same.
    static std::span<const Touch> Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    // Null without a touch. Valid until the next frame.
    static const Touch* FirstTouch();
    // With multi-touch off, a finger that lands while another is down is ignored.
    static void SetMultiTouch(bool enabled);

    // The first touch; without one, where the mouse hovers or the last touch ended.
    static Vec2 PointerPosition();
    static bool PointerIsDown();

    // Wheel notches turned this frame; positive is away from the player.
    static float Wheel();
    static bool BackPressed();

    static std::span<const KeyStroke> KeyStrokes();
    // A text field turns this on while it has the focus, which brings up the input method or on-screen keyboard.
    static void SetTextEntry(bool active);
    static bool IsTextEntryActive();
    static std::string Clipboard();
    static void SetClipboard(const std::string& text);
};

// Where input comes from: the window, the driver and tests all call these. What is fed shows in Input from the next
// BeginFrame on.
class InputFeed {
public:
    static constexpr int kMouse = 0;

    // A finger pressed while it is down was let go unheard: its touch is canceled, and the new one begins after it.
    static void Press(Vec2 position, int finger = kMouse);
    // Moves a finger that is down; otherwise the mouse hovers.
    static void Move(Vec2 position, int finger = kMouse);
    static void Release(int finger = kMouse);
    static void CancelTouches();
    static void Scroll(float notches);
    static void Back();
    static void Type(std::string_view text);
    static void Key(EditKey key, bool shift = false);

    // Makes what was fed the new frame's input. The frame loop calls it.
    static void BeginFrame();
    static void Reset();
};

}  // namespace vmag
