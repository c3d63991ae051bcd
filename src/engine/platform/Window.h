#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/Screen.h"
#include "engine/platform/WindowBackdrop.h"
#include "engine/platform/WindowFit.h"
#include "engine/platform/WindowX11.h"
#include "engine/render/Bitmap.h"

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

    // Draws the scene as a window of the given size would show it.
    using PictureDrawing = std::function<Bitmap(PixelSize)>;
    // A switch to or from full screen then shows the scene at the new size from the moment the window has it.
    void DrawSwitchesWith(PictureDrawing drawing) { m_drawSwitch = std::move(drawing); }

    // True until the focus is taken away, so a window that is never given any still plays. False too while the window
    // switches to or from full screen: the game is not to run on while the player cannot follow it.
    bool HasFocus() const { return m_focused && !m_switching; }
    // Also once the window is gone, which the desktop may do to it at any time.
    bool CloseRequested() const;
    // True once after the window was uncovered or resized or lost the focus, unless the X server paints a picture drawn
    // ahead while the window switches.
    bool TakeRepaintRequest();

private:
    void Open(const WindowSettings& settings);
    void Close();
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    // The press or release of the left button, at a place in the window's pixels.
    void HandleLeftButton(bool pressed, int x, int y);
    Vec2 FromPixels(int x, int y) const;
    void HandleFinger(const SDL_Event& event);
    void ToggleFullscreen();
    void LeaveFullscreen();
    void FitToDesktop(std::optional<PixelSize> wanted);
    PixelSize KeepOnDesktop();
    void PlaceFrame(std::pair<int, int> corner);
    void StartSwitch();
    void EndSwitch();
    void Reshape();
    std::optional<Bitmap> DrawAhead(PixelSize size);
    void ShowAhead(const std::optional<Bitmap>& picture);
    WindowFrame Decorations() const;
    void Measure();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_focused = true;
    bool m_closeRequested = false;
    bool m_repaintRequested = false;
    FullscreenSwitch m_switch;
    bool m_switching = false;
    bool m_refitted = false;  // since the last switch began
    bool m_onDesktop = false;
    // The window as it was before full screen, by its inner part, and what the window manager drew around it.
    PixelSize m_windowedSize;
    std::optional<std::pair<int, int>> m_windowedPosition;
    WindowFrame m_frame;
    PictureDrawing m_drawSwitch;
    // Leaving full screen, the window manager gives the window back the size it had before, and only then the one of
    // the picture's shape: that is asked for once the first is there.
    struct Shape {
        PixelSize size;
        std::pair<int, int> corner;
        std::optional<Bitmap> picture;
        double asked = 0;
    };
    std::optional<Shape> m_reshape;
    WindowBackdrop m_backdrop;
    WindowWatch m_watch;
};

}  // namespace vmag
