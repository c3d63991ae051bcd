#pragma once

#include <optional>
#include <string>

#include "engine/platform/Screen.h"

struct SDL_Window;
union SDL_Event;

namespace vmag {

struct WindowSettings {
    std::string title;
    std::optional<PixelSize> size;  // otherwise a portrait window that fits the desktop
    bool fullscreen = false;
    bool offscreen = false;  // needs no display, and takes no input
};

// The window with its OpenGL ES 3 context, which is current from construction on. It feeds Input and Screen.
class Window {
public:
    // Throws a std::runtime_error with one plain sentence when there is no display or no OpenGL ES 3.
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles what the desktop has sent, waiting up to the given time for the first of it.
    void PumpEvents(int waitMilliseconds = 0);
    // Shows what was drawn.
    void Present();
    void Raise();
    void SetIcon(const std::string& pngFile);

    // True until the focus is taken away, so a window that is never given any still plays.
    bool HasFocus() const { return m_focused; }
    bool CloseRequested() const { return m_closeRequested; }
    // True once after the window was uncovered or resized.
    bool TakeRepaintRequest();

private:
    void Open(const WindowSettings& settings);
    void Close();
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void ToggleFullscreen();
    void Measure();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_focused = true;
    bool m_closeRequested = false;
    bool m_repaintRequested = false;
};

}  // namespace vmag
