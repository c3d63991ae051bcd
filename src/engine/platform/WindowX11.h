#pragma once

struct SDL_Window;
union SDL_Event;

namespace vmag {

// Notices that the X server has destroyed the window under the game, as a window manager or a tool may do at any time.
// Until the game has closed it, requests to the window then fail quietly, where Xlib would end the program. Does
// nothing where the window is not an X11 one.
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

private:
    void* m_display = nullptr;
    unsigned long m_window = 0;
};

// Whether the window manager is yet to say how large its frame around the window is. False where it never will: with no
// window manager, or one that does not tell, or where the window is not an X11 one.
bool FrameIsAwaited(SDL_Window* window);

}  // namespace vmag
