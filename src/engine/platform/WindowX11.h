#pragma once

#include <optional>

struct SDL_Window;
union SDL_Event;

namespace vmag {

// A press or let-go of the left button as the X server gave it to the window, at a place in the window's pixels.
struct ServerButton {
    bool pressed = false;
    int x = 0;
    int y = 0;
};

// Notices that the X server has destroyed the window under the game, as a window manager or a tool may do at any time.
// Until the game has closed it, requests to the window then fail quietly, where Xlib would end the program. Also reads
// the left button from the server's own events. Does nothing where the window is not an X11 one.
class WindowWatch {
public:
    WindowWatch() = default;
    // After the window is closed: the server's answers to what closing a window that is gone asked for are taken while
    // they still fail quietly, and not when SDL ends, which sets Xlib's own handler back first.
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    void Watch(SDL_Window* window);
    // Each event: the server tells when the window is destroyed.
    void Handle(const SDL_Event& event);
    // Once the server has destroyed it, or a request to it failed because it is gone.
    bool IsGone() const;

    // SDL drops a press of a button that it takes to be held, and it takes one to be held for good when the release
    // went to another window: its pointer grab ends with the focus, so a press held across a change of focus and let go
    // outside leaves it waiting, and the next click would be lost. The server's own events tell each press and release
    // that reach the window. True for an X11 window, whose left button is to be read only from these.
    bool ReadsButtons() const { return m_window != 0; }
    std::optional<ServerButton> LeftButton(const SDL_Event& event) const;

private:
    void* m_display = nullptr;
    unsigned long m_window = 0;
};

// Whether the window manager is yet to say how large its frame around the window is. False where it never will: with no
// window manager, or one that does not tell, or where the window is not an X11 one.
bool FrameIsAwaited(SDL_Window* window);

}  // namespace vmag
