/*
 * Collects input events as they arrive and turns them into one steady picture per frame. The
 * InputFeed functions only queue or add up; BeginFrame then moves what was fed into the frame's
 * half of the shared state, which the Input getters read. Finger events go through a queue that
 * may hold some back for a later frame, while strokes and wheel are taken whole. The state has no
 * lock, so feeding and reading must not overlap on different threads.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/scene/World.h"

namespace vmag {
namespace {

struct FingerEvent {
    enum class Kind { Press, Move, Release, CancelAll };

    Kind kind;
    int finger = 0;
    Vec2 position{};
};

// The fed members gather events between frames; the touches, strokes, pointer, wheel and back
// press below them stay as they are until the next BeginFrame.
struct InputState {
    std::deque<FingerEvent> fedFingers;
    std::vector<KeyStroke> fedStrokes;
    float fedWheel = 0.0f;
    int fedBackPresses = 0;

    std::vector<Touch> touches;
    std::vector<KeyStroke> strokes;
    Vec2 pointer{};
    float wheel = 0.0f;
    bool backPressed = false;

    bool multiTouch = true;
    bool textEntry = false;
    std::string clipboard;  // used when there is no desktop to hold it
};

InputState state;

const FrameSystem kReadInput(Phase::Input, &InputFeed::BeginFrame, -100);
const FrameSystem kResetInput(Phase::Reset, &InputFeed::Reset);

bool HasDesktop() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// The pointer leads into the vector, so adding or erasing a touch invalidates it.
Touch* FindTouch(int finger) {
    const auto found = std::ranges::find(state.touches, finger, &Touch::id);
    return found == state.touches.end() ? nullptr : &*found;
}

// The game polls once a frame, so an event that would hide a touch's first or last frame waits for the next one.
bool MustWait(const FingerEvent& event) {
    // A press and release fed together show as Began in one frame and Ended in the next, since the
    // release waits while the touch is in Began. A new press of that finger waits one frame more,
    // until the ended touch is gone.
    return std::ranges::any_of(state.touches, [&](const Touch& touch) {
        const bool sameFinger = touch.id == event.finger;
        switch (event.kind) {
            case FingerEvent::Kind::Press:
                return (sameFinger && touch.phase == TouchPhase::Began) ||
                       (!touch.IsDown() && (sameFinger || !state.multiTouch));
            case FingerEvent::Kind::CancelAll: return touch.phase == TouchPhase::Began;
            default: return sameFinger && touch.phase == TouchPhase::Began;
        }
    });
}

void MoveTouch(Touch& touch, Vec2 position) {
    // A move to the same place leaves the touch Stationary.
    if (position == touch.position) return;
    // Several moves in one frame add up: from x 10 to 14 to 20 gives a delta of 10.
    touch.delta += position - touch.position;
    touch.position = position;
    touch.phase = TouchPhase::Moved;
}

// False when the event must wait for the next frame.
bool Apply(const FingerEvent& event) {
    Touch* touch = FindTouch(event.finger);
    const bool down = touch && touch->IsDown();
    switch (event.kind) {
        case FingerEvent::Kind::Press:
            // A finger pressed again was let go on the way, unheard, as when the desktop gave the release to another
            // window: the touch it left down is called off, and the new one begins in the next frame.
            if (down) {
                touch->phase = TouchPhase::Canceled;
                // The press stays at the front of the queue; the next frame erases the canceled
                // touch before trying it again.
                return false;
            }
            // With multi-touch off the press is dropped, not delayed, so this finger's later
            // release finds no touch and does nothing.
            if (touch || (!state.multiTouch && !state.touches.empty())) break;
            state.touches.push_back({.id = event.finger, .position = event.position, .startPosition = event.position});
            break;
        case FingerEvent::Kind::Move:
            if (down) MoveTouch(*touch, event.position);
            if (event.finger == InputFeed::kMouse) state.pointer = event.position;
            break;
        case FingerEvent::Kind::Release:
            if (down) touch->phase = TouchPhase::Ended;
            break;
        case FingerEvent::Kind::CancelAll:
            for (Touch& each : state.touches) {
                if (each.IsDown()) each.phase = TouchPhase::Canceled;
            }
            break;
    }
    return true;
}

void AdvanceTouches() {
    // Touches that ended in the previous frame go before new events are applied; erasing
    // afterwards would hide the endings of this frame.
    std::erase_if(state.touches, [](const Touch& touch) { return !touch.IsDown(); });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    // The first event that must wait also holds back those behind it, even of other fingers, which
    // keeps the order in which they were fed.
    while (!state.fedFingers.empty() && !MustWait(state.fedFingers.front()) && Apply(state.fedFingers.front())) {
        state.fedFingers.pop_front();
    }
    // Runs after the events, so a held touch overrides a hovering mouse. Once no touch is left,
    // the pointer keeps its last place.
    if (!state.touches.empty()) state.pointer = state.touches.front().position;
}

}  // namespace

std::span<const Touch> Input::Touches() {
    return state.touches;
}

const Touch* Input::FirstTouch() {
    return state.touches.empty() ? nullptr : &state.touches.front();
}

void Input::SetMultiTouch(bool enabled) {
    state.multiTouch = enabled;
}

Vec2 Input::PointerPosition() {
    return state.pointer;
}

bool Input::PointerIsDown() {
    // False in the frame where the first touch ends, though that touch is still listed.
    return FirstTouch() && FirstTouch()->IsDown();
}

float Input::Wheel() {
    return state.wheel;
}

bool Input::BackPressed() {
    return state.backPressed;
}

std::span<const KeyStroke> Input::KeyStrokes() {
    return state.strokes;
}

void Input::SetTextEntry(bool active) {
    state.textEntry = active;
}

bool Input::IsTextEntryActive() {
    return state.textEntry;
}

std::string Input::Clipboard() {
    if (!HasDesktop()) return state.clipboard;
    char* text = SDL_GetClipboardText();
    // SDL owns the text and may return null, so it is copied before being freed.
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void Input::SetClipboard(const std::string& text) {
    state.clipboard = text;
    if (HasDesktop()) SDL_SetClipboardText(text.c_str());
}

void InputFeed::Press(Vec2 position, int finger) {
    state.fedFingers.push_back({FingerEvent::Kind::Press, finger, position});
}

void InputFeed::Move(Vec2 position, int finger) {
    // Frames stand still without the focus while the mouse keeps moving; only its latest place is worth keeping.
    auto& fed = state.fedFingers;
    // Only the last event in the queue can be replaced, so a press or release between two moves
    // keeps both, and each acts at its right place.
    if (!fed.empty() && fed.back().kind == FingerEvent::Kind::Move && fed.back().finger == finger) fed.pop_back();
    fed.push_back({FingerEvent::Kind::Move, finger, position});
}

void InputFeed::Release(int finger) {
    state.fedFingers.push_back({FingerEvent::Kind::Release, finger});
}

void InputFeed::CancelTouches() {
    state.fedFingers.push_back({FingerEvent::Kind::CancelAll});
}

void InputFeed::Scroll(float notches) {
    state.fedWheel += notches;
}

void InputFeed::Back() {
    ++state.fedBackPresses;
}

void InputFeed::Type(std::string_view text) {
    state.fedStrokes.push_back({.text = std::string(text)});
}

void InputFeed::Key(EditKey key, bool shift) {
    state.fedStrokes.push_back({.key = key, .shift = shift});
}

void InputFeed::BeginFrame() {
    AdvanceTouches();
    state.strokes = std::exchange(state.fedStrokes, {});
    state.wheel = std::exchange(state.fedWheel, 0.0f);
    // One press is reported per frame: two fed together make this true for two frames in a row.
    state.backPressed = state.fedBackPresses > 0;
    if (state.backPressed) --state.fedBackPresses;
}

void InputFeed::Reset() {
    // Settings go back to their defaults too: multi-touch on, text entry off and the kept
    // clipboard empty. Events still waiting are lost.
    state = {};
}

}  // namespace vmag
