#include "engine/platform/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/Bitmap.h"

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
    // The click that brings the window back acts, as on every desktop.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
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

// Waited for at most once the window is up, for the window manager to say how large its frame is.
constexpr int kFrameWaitMilliseconds = 250;

// SDL's drivers that show nothing have a made-up display, which no window is to be fitted to.
bool HasDesktop() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

double Now() {
    return SDL_GetTicks64() / 1000.0;
}

// The part of the desktop that panels leave free, on the display that the window is on.
std::optional<SDL_Rect> UsableArea(SDL_Window* window) {
    const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(display, &area) != 0) return std::nullopt;
    return area;
}

PixelSize SizeOf(const SDL_Rect& area) {
    return {area.w, area.h};
}

DesktopArea AreaOf(const SDL_Rect& area) {
    return {area.x, area.y, area.w, area.h};
}

PixelSize SizeOf(SDL_Window* window) {
    PixelSize size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
}

// A 9:16 window, nine tenths as high as the desktop, or the given size shrunk until it fits. The window manager's frame
// is not known yet.
PixelSize SizeOnDesktop(std::optional<PixelSize> wanted) {
    const std::optional<SDL_Rect> desktop = UsableArea(nullptr);
    if (!desktop) return wanted.value_or(kUsualWindow);
    return wanted ? FitIntoRoom(*wanted, SizeOf(*desktop), {}) : UsualWindow(SizeOf(*desktop), {});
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
    m_onDesktop = !settings.offscreen && HasDesktop();
    const PixelSize size = m_onDesktop ? SizeOnDesktop(settings.size) : settings.size.value_or(kUsualWindow);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                size.height, flags);
    if (m_window) m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) throw std::runtime_error(fmt::format("OpenGL ES 3.0 is not available ({}).", SDL_GetError()));

    m_windowedSize = size;
    if (settings.offscreen) return;
    m_watch.Watch(m_window);
    SDL_SetWindowMinimumSize(m_window, kSmallestWindow.width, kSmallestWindow.height);
    SDL_GL_SetSwapInterval(1);
    if (m_onDesktop && !settings.fullscreen) FitToDesktop(settings.size);
}

// With its title bar, a window as large as the desktop would reach past it, where no one can get at it. The frame is
// known only once the window is up.
void Window::FitToDesktop(std::optional<PixelSize> wanted) {
    const Uint64 since = SDL_GetTicks64();
    while (FrameIsAwaited(m_window) && SDL_GetTicks64() - since < kFrameWaitMilliseconds) {
        SDL_PumpEvents();  // leaves the events queued for PumpEvents
        SDL_Delay(1);
    }
    SDL_PumpEvents();  // for SDL to read what it was told
    const PixelSize fitted = KeepOnDesktop();
    if (wanted && fitted != *wanted) {
        Log::Warning("A window of {}x{} does not fit on the desktop, so it is {}x{}.", wanted->width, wanted->height,
                     fitted.width, fitted.height);
    }
}

// Shrinks the window in its shape until it fits on the desktop with its frame, and moves it until it lies whole on it,
// and returns its size. A window that fits only with its frame comes up centred without it, with its bottom hanging
// past the desktop.
PixelSize Window::KeepOnDesktop() {
    if (const WindowFrame frame = Decorations(); frame.Width() + frame.Height() > 0) m_frame = frame;
    const PixelSize size = SizeOf(m_window);
    const std::optional<SDL_Rect> desktop = UsableArea(m_window);
    if (!desktop || !m_onDesktop) return size;
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(m_window, &left, &top);
    const WindowPlace now{left - m_frame.left, top - m_frame.top, size};
    const WindowPlace kept = KeepWhole(now, AreaOf(*desktop), m_frame);
    if (kept == now) return size;
    if (kept.size != size) {
        m_windowedSize = kept.size;
        SDL_SetWindowSize(m_window, kept.size.width, kept.size.height);
    }
    PlaceFrame({kept.left, kept.top});
    return kept.size;
}

// Window managers put the frame's upper left corner where asked, and SDL asks for the inner part's place less as much
// of the frame as it knows of. Just after full screen that is none.
void Window::PlaceFrame(std::pair<int, int> corner) {
    const WindowFrame known = Decorations();
    SDL_SetWindowPosition(m_window, corner.first + known.left, corner.second + known.top);
}

WindowFrame Window::Decorations() const {
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(m_window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return {};
    return frame;
}

void Window::Close() {
    m_backdrop.Remove();
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    Screen::Reset();
}

void Window::PumpEvents(int waitMilliseconds) {
    FollowTextEntry();
    if (m_switching) {
        const auto left = static_cast<int>(std::ceil(m_switch.SecondsLeft(Now()) * 1000));
        waitMilliseconds = std::min(waitMilliseconds, std::max(1, left));
    }
    SDL_Event event;
    if (waitMilliseconds > 0 && SDL_WaitEventTimeout(&event, waitMilliseconds)) Handle(event);
    while (SDL_PollEvent(&event)) Handle(event);
    // Where nothing gives the window its old size back, it takes the new one after a moment all the same.
    if (m_reshape && (m_switch.HasNewSize() || Now() - m_reshape->asked >= FullscreenSwitch::kQuietSeconds)) {
        Reshape();
    }
    if (m_switching && !m_switch.IsOn(Now())) EndSwitch();
}

bool Window::CloseRequested() const {
    return m_closeRequested || m_watch.IsGone();
}

void Window::StartSwitch() {
    m_switch.Start(Now(), SizeOf(m_window));
    m_switching = true;
    Screen::SetSwitching(true);
}

// A window that started in full screen learns the size of its frame only when it leaves.
void Window::EndSwitch() {
    m_switching = false;
    Screen::SetSwitching(false);
    m_backdrop.Remove();
    // Nothing was drawn into the window while it changed, so the graphics driver may still hold buffers of its old
    // size, and the next frame would show in a corner: it is to measure the window anew.
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_MakeCurrent(m_window, m_context);
    // What the server painted was drawn before the switch: screens that opened with it, such as the pause panel, are
    // still to be drawn, and without the focus only a repaint draws them.
    m_repaintRequested = true;
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) return;
    // A window manager may refuse the size, and would then hold the game for good.
    if (std::exchange(m_refitted, true)) return;
    const PixelSize size = SizeOf(m_window);
    if (KeepOnDesktop() != size) StartSwitch();
}

void Window::Present() {
    if (!m_watch.IsGone()) SDL_GL_SwapWindow(m_window);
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

// While the server paints the picture drawn ahead, the game draws nothing. The window manager changes the window's size
// in steps of its own, and a frame drawn for one of them is shown in the next: a frame drawn at full screen size and
// shown in the smaller window is all black, or the old picture in a corner. Drawing would also show screens that opened
// with the switch, such as the pause panel, before their first frame.
bool Window::TakeRepaintRequest() {
    const bool requested = std::exchange(m_repaintRequested, false);
    return requested && !m_backdrop.Size();
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: m_closeRequested = true; break;
        case SDL_SYSWMEVENT:
            m_watch.Handle(event);
            if (const std::optional<ServerButton> button = m_watch.LeftButton(event)) {
                HandleLeftButton(button->pressed, button->x, button->y);
            }
            break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
        case SDL_KEYDOWN: HandleKey(event); break;
        case SDL_TEXTINPUT:
            if (!m_switching) InputFeed::Type(event.text.text);
            break;
        case SDL_MOUSEWHEEL:
            if (m_focused) InputFeed::Scroll(event.wheel.preciseY);
            break;
        case SDL_MOUSEMOTION: InputFeed::Move(FromPixels(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && !m_watch.ReadsButtons()) {
                HandleLeftButton(event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event); break;
        default: break;
    }
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: m_focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Without the focus only a repaint draws, and the loss may have opened a screen, such as the pause panel.
            m_focused = false;
            m_repaintRequested = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            m_switch.Resized(Now(), {event.window.data1, event.window.data2});
            [[fallthrough]];
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            Measure();
            m_repaintRequested = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Early in a switch the window manager shows the window before it has its new size.
            if (m_switching && !m_switch.HasNewSize()) break;
            Measure();
            m_repaintRequested = true;
            break;
        default: break;
    }
}

// A key pressed while the window switches is one the player gave before seeing what the switch brought, such as the
// pause panel, and so is no order to it.
void Window::HandleKey(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    if (m_switching && key.sym != SDLK_F11) return;
    if (const std::optional<EditKey> editKey = ToEditKey(key)) InputFeed::Key(*editKey, key.mod & KMOD_SHIFT);
    if (event.key.repeat) return;
    if (key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK) InputFeed::Back();
    if (key.sym == SDLK_F11) ToggleFullscreen();
}

// A place in the window's pixels, on the screen.
Vec2 Window::FromPixels(int x, int y) const {
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(m_window, &width, &height);
    return ToScreen((Vec2(x, y) + 0.5f) / Vec2(width, height));
}

void Window::HandleLeftButton(bool pressed, int x, int y) {
    if (!pressed) return InputFeed::Release();
    // Without a window manager nothing hands the focus back, so a click does.
    m_focused = true;
    InputFeed::Press(FromPixels(x, y));
}

void Window::HandleFinger(const SDL_Event& event) {
    if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const int finger = InputFeed::kMouse + 1 + static_cast<int>(event.tfinger.fingerId & 0xFFFFFF);
    const Vec2 position = ToScreen({event.tfinger.x, event.tfinger.y});
    if (event.type == SDL_FINGERDOWN) InputFeed::Press(position, finger);
    if (event.type == SDL_FINGERMOTION) InputFeed::Move(position, finger);
    if (event.type == SDL_FINGERUP) InputFeed::Release(finger);
}

// Until the window has settled, the game stands still, and the server paints the picture drawn ahead, or where it
// cannot, the game repaints. A frame drawn for the old size and shown in the new one would show bars where the picture
// is, or the picture in a corner.
void Window::ToggleFullscreen() {
    StartSwitch();
    m_reshape.reset();
    m_refitted = false;
    m_repaintRequested = false;  // what asked for it while frames ran has been drawn
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) return LeaveFullscreen();
    m_windowedSize = SizeOf(m_window);
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(m_window, &left, &top);
    m_windowedPosition = {left, top};
    if (const WindowFrame frame = Decorations(); frame.Width() + frame.Height() > 0) m_frame = frame;
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(m_window)), &display) == 0) {
        ShowAhead(DrawAhead(SizeOf(display)));
    }
    SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Without a compositor the window manager shows the window at its new size at once, well before the game has drawn at
// that size, and there it would be black or hold the old picture in a corner. So the picture is drawn before the
// switch, and the X server paints it itself.
std::optional<Bitmap> Window::DrawAhead(PixelSize size) {
    if (!m_drawSwitch || !WindowBackdrop::IsPossible(m_window)) return std::nullopt;
    Bitmap picture = m_drawSwitch(size);
    if (picture.width != size.width || picture.height != size.height) return std::nullopt;
    return picture;
}

void Window::ShowAhead(const std::optional<Bitmap>& picture) {
    if (!picture) return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(picture->pixels.data());
    m_backdrop.Show(m_window, {picture->width, picture->height}, {bytes, picture->pixels.size() * sizeof(Pixel)});
}

// The picture keeps the shape it had in full screen, so the window takes that shape around its middle, as high as it
// was before. The X server tiles a picture smaller than the window, so the size that the window manager gives back
// first has a picture of its own.
void Window::LeaveFullscreen() {
    const std::optional<SDL_Rect> desktop = UsableArea(m_window);
    const PixelSize size =
        desktop ? WindowForPicture(m_windowedSize, Screen::Aspect(), SizeOf(*desktop), m_frame) : m_windowedSize;
    ShowAhead(DrawAhead(m_windowedSize));
    if (desktop && size != m_windowedSize) {
        const std::pair<int, int> corner =
            m_windowedPosition
                ? PlaceInside(AreaOf(*desktop), size, m_frame,
                              m_windowedPosition->first - m_frame.left + (m_windowedSize.width - size.width) / 2,
                              m_windowedPosition->second - m_frame.top)
                : PlaceInMiddle(AreaOf(*desktop), size, m_frame);
        m_reshape = Shape{size, corner, DrawAhead(size)};
        m_windowedSize = size;
    }
    SDL_SetWindowFullscreen(m_window, 0);
    if (m_reshape) m_reshape->asked = Now();  // SDL may have waited for the window manager
}

void Window::Reshape() {
    const Shape shape = std::move(*m_reshape);
    m_reshape.reset();
    ShowAhead(shape.picture);
    SDL_SetWindowSize(m_window, shape.size.width, shape.size.height);
    PlaceFrame(shape.corner);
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
