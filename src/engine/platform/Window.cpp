#include "engine/platform/Window.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/platform/Input.h"

namespace vmag {
namespace {

constexpr PixelSize kSmallestWindow{180, 320};
constexpr PixelSize kUsualWindow{540, 960};

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Left to itself, SDL falls back to a driver that shows nothing, and the game would run unseen.
std::string VideoDrivers(bool offscreen) {
    if (offscreen) return "offscreen";
    if (IsSet("SDL_VIDEODRIVER")) return std::getenv("SDL_VIDEODRIVER");
    if (IsSet("WAYLAND_DISPLAY")) return IsSet("DISPLAY") ? "x11,wayland" : "wayland";
    return "x11";
}

// Video and the graphics driver stay up until the process ends: Mesa loses memory whenever it is unloaded.
void StartVideo(bool offscreen) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, VideoDrivers(offscreen).c_str(), SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(fmt::format("There is no display to open a window on ({}).", SDL_GetError()));
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_LoadLibrary(nullptr);  // a failure shows when the context is made
}

// A 9:16 window, nine tenths as high as the desktop, or the given size shrunk until it fits.
PixelSize SizeOnDesktop(std::optional<PixelSize> wanted) {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return wanted.value_or(kUsualWindow);
    const PixelSize size = wanted.value_or(kUsualWindow);
    const double fit = std::min(1.0 * desktop.w / size.width, 1.0 * desktop.h / size.height);
    const double scale = wanted ? std::min(fit, 1.0) : 0.9 * fit;
    return {static_cast<int>(size.width * scale), static_cast<int>(size.height * scale)};
}

// From 0..1 across the window, y down, to screen pixels.
Vec2 ToScreen(Vec2 fraction) {
    const PixelSize window = Screen::WindowSize();
    return Screen::FromWindow(Vec2(fraction.x, 1.0f - fraction.y) * Vec2(window.width, window.height));
}

std::optional<EditKey> ToEditKey(const SDL_Keysym& key) {
    const auto when = [&](int modifier, EditKey result) {
        return key.mod & modifier ? std::optional(result) : std::nullopt;
    };
    switch (key.sym) {
        case SDLK_BACKSPACE: return EditKey::Backspace;
        case SDLK_DELETE: return EditKey::Delete;
        case SDLK_LEFT: return EditKey::Left;
        case SDLK_RIGHT: return EditKey::Right;
        case SDLK_HOME: return EditKey::Home;
        case SDLK_END: return EditKey::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return EditKey::Enter;
        case SDLK_TAB: return EditKey::Tab;
        case SDLK_INSERT: return when(KMOD_SHIFT, EditKey::Paste);
        case SDLK_a: return when(KMOD_CTRL, EditKey::SelectAll);
        case SDLK_c: return when(KMOD_CTRL, EditKey::Copy);
        case SDLK_x: return when(KMOD_CTRL, EditKey::Cut);
        case SDLK_v: return when(KMOD_CTRL, EditKey::Paste);
        default: return std::nullopt;
    }
}

void FollowTextEntry() {
    const bool active = SDL_IsTextInputActive();
    if (Input::IsTextEntryActive() && !active) SDL_StartTextInput();
    if (!Input::IsTextEntryActive() && active) SDL_StopTextInput();
}

}  // namespace

Window::Window(const WindowSettings& settings) {
    StartVideo(settings.offscreen);
    try {
        Open(settings);
    } catch (...) {
        Close();
        throw;
    }
    Measure();
    Screen::FitToWindow();
}

Window::~Window() {
    Close();
}

void Window::Open(const WindowSettings& settings) {
    const PixelSize size = settings.offscreen ? settings.size.value_or(kUsualWindow) : SizeOnDesktop(settings.size);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                size.height, flags);
    if (m_window) m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) throw std::runtime_error(fmt::format("OpenGL ES 3.0 is not available ({}).", SDL_GetError()));

    if (settings.offscreen) return;
    SDL_SetWindowMinimumSize(m_window, kSmallestWindow.width, kSmallestWindow.height);
    SDL_GL_SetSwapInterval(1);
}

void Window::Close() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    Screen::Reset();
}

void Window::PumpEvents(int waitMilliseconds) {
    FollowTextEntry();
    SDL_Event event;
    if (waitMilliseconds > 0 && SDL_WaitEventTimeout(&event, waitMilliseconds)) Handle(event);
    while (SDL_PollEvent(&event)) Handle(event);
}

void Window::Present() {
    SDL_GL_SwapWindow(m_window);
}

void Window::Raise() {
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
}

void Window::SetIcon(const std::string& pngFile) {
    SDL_Surface* icon = IMG_Load(pngFile.c_str());
    if (!icon) return;
    SDL_SetWindowIcon(m_window, icon);
    SDL_FreeSurface(icon);
}

bool Window::TakeRepaintRequest() {
    return std::exchange(m_repaintRequested, false);
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: m_closeRequested = true; break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
        case SDL_KEYDOWN: HandleKey(event); break;
        case SDL_TEXTINPUT: InputFeed::Type(event.text.text); break;
        case SDL_MOUSEWHEEL:
            if (m_focused) InputFeed::Scroll(event.wheel.preciseY);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleMouse(event); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event); break;
        default: break;
    }
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: m_focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: m_focused = false; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            Measure();
            m_repaintRequested = true;
            break;
        default: break;
    }
}

void Window::HandleKey(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    if (const std::optional<EditKey> editKey = ToEditKey(key)) InputFeed::Key(*editKey, key.mod & KMOD_SHIFT);
    if (event.key.repeat) return;
    if (key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK) InputFeed::Back();
    if (key.sym == SDLK_F11) ToggleFullscreen();
}

void Window::HandleMouse(const SDL_Event& event) {
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(m_window, &width, &height);
    const auto at = [&](int x, int y) { return ToScreen((Vec2(x, y) + 0.5f) / Vec2(width, height)); };

    if (event.type == SDL_MOUSEMOTION) return InputFeed::Move(at(event.motion.x, event.motion.y));
    if (event.button.button != SDL_BUTTON_LEFT) return;
    if (event.type == SDL_MOUSEBUTTONUP) return InputFeed::Release();
    // Without a window manager nothing hands the focus back, so a click does.
    m_focused = true;
    InputFeed::Press(at(event.button.x, event.button.y));
}

void Window::HandleFinger(const SDL_Event& event) {
    if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const int finger = InputFeed::kMouse + 1 + static_cast<int>(event.tfinger.fingerId & 0xFFFFFF);
    const Vec2 position = ToScreen({event.tfinger.x, event.tfinger.y});
    if (event.type == SDL_FINGERDOWN) InputFeed::Press(position, finger);
    if (event.type == SDL_FINGERMOTION) InputFeed::Move(position, finger);
    if (event.type == SDL_FINGERUP) InputFeed::Release(finger);
}

void Window::ToggleFullscreen() {
    const bool fullscreen = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(m_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::Measure() {
    PixelSize size;
    SDL_GL_GetDrawableSize(m_window, &size.width, &size.height);
    Screen::SetWindowSize(size);
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0) Screen::SetRefreshRate(mode.refresh_rate);
}

}  // namespace vmag
