#include "engine/platform/WindowX11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/platform/X11Library.h"

namespace vmag {
namespace {

// The windows watched, and which of them are gone. They stay listed after the game has closed them: the server may
// answer the requests that closing made only later. The server gives a closed window's id to a later window, which
// starts out as not gone.
struct Watched {
    std::mutex lock;
    std::vector<::Window> windows;
    std::vector<::Window> gone;
    XErrorHandler previous = nullptr;
};

Watched& Watches() {
    static Watched watched;
    return watched;
}

bool IsWatched(::Window window) {
    Watched& watched = Watches();
    const std::scoped_lock hold(watched.lock);
    return std::ranges::find(watched.windows, window) != watched.windows.end();
}

void MarkGone(::Window window) {
    Watched& watched = Watches();
    const std::scoped_lock hold(watched.lock);
    if (std::ranges::find(watched.gone, window) == watched.gone.end()) watched.gone.push_back(window);
}

int OnError(Display* display, XErrorEvent* error) {
    const bool missing = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (missing && IsWatched(error->resourceid)) {
        MarkGone(error->resourceid);
        return 0;
    }
    XErrorHandler previous = nullptr;
    {
        Watched& watched = Watches();
        const std::scoped_lock hold(watched.lock);
        previous = watched.previous;
    }
    return previous ? previous(display, error) : 0;
}

// A property's values, which Xlib hands over one long each when their format is 32, as for windows and atoms. None
// when the window lacks the property; empty when it is of another type or format than asked.
std::optional<std::vector<unsigned long>> ReadProperty(const X11Library& x11, Display* display, ::Window window,
                                                       Atom property, Atom wanted, long most) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    const int status =
        x11.GetWindowProperty(display, window, property, 0, most, False, wanted, &type, &format, &items, &left, &value);
    std::optional<std::vector<unsigned long>> read;
    if (status == Success && type != None) {
        read.emplace();
        if (value && format == 32) {
            const auto* longs = reinterpret_cast<const unsigned long*>(value);
            read->assign(longs, longs + items);
        }
    }
    if (value) x11.Free(value);
    return read;
}

// Whether the property is on the window, whatever its value.
bool HasProperty(const X11Library& x11, Display* display, ::Window window, Atom property) {
    return ReadProperty(x11, display, window, property, AnyPropertyType, 64).has_value();
}

// The window that a window manager names on the root window, and on itself, while it runs.
bool HasWindowManager(const X11Library& x11, Display* display) {
    const Atom check = x11.InternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto manager = ReadProperty(x11, display, DefaultRootWindow(display), check, XA_WINDOW, 1);
    // One that has ended leaves its word on the root window behind.
    return manager && manager->size() == 1 && manager->front() != None &&
           HasProperty(x11, display, manager->front(), check);
}

bool Supports(const X11Library& x11, Display* display, Atom feature) {
    const Atom supported = x11.InternAtom(display, "_NET_SUPPORTED", False);
    const auto atoms = ReadProperty(x11, display, DefaultRootWindow(display), supported, XA_ATOM, 4096);
    return atoms && std::ranges::find(*atoms, feature) != atoms->end();
}

}  // namespace

WindowWatch::~WindowWatch() {
    if (m_display) X11Library::Get()->Sync(static_cast<Display*>(m_display), False);
}

void WindowWatch::Watch(SDL_Window* window) {
    const std::optional<SDL_SysWMinfo> info = X11Info(window);
    const X11Library* x11 = X11Library::Get();
    if (!info || !x11) return;
    m_display = info->info.x11.display;
    m_window = info->info.x11.window;
    Watched& watched = Watches();
    {
        const std::scoped_lock hold(watched.lock);
        std::erase(watched.gone, m_window);
        if (std::ranges::find(watched.windows, m_window) == watched.windows.end()) watched.windows.push_back(m_window);
    }
    // SDL sets a handler of its own when it starts, so this one goes on top and hands it all else.
    x11->Sync(info->info.x11.display, False);
    const XErrorHandler previous = x11->SetErrorHandler(&OnError);
    if (previous != &OnError) {
        const std::scoped_lock hold(watched.lock);
        watched.previous = previous;
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void WindowWatch::Handle(const SDL_Event& event) {
    if (!m_window || event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == m_window) MarkGone(m_window);
}

std::optional<ServerButton> WindowWatch::LeftButton(const SDL_Event& event) const {
    if (!m_window || event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return std::nullopt;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != ButtonPress && x.type != ButtonRelease) return std::nullopt;
    if (x.xbutton.window != m_window || x.xbutton.button != Button1) return std::nullopt;
    return ServerButton{.pressed = x.type == ButtonPress, .x = x.xbutton.x, .y = x.xbutton.y};
}

bool WindowWatch::IsGone() const {
    if (!m_window) return false;
    Watched& watched = Watches();
    const std::scoped_lock hold(watched.lock);
    return std::ranges::find(watched.gone, m_window) != watched.gone.end();
}

bool FrameIsAwaited(SDL_Window* window) {
    const std::optional<SDL_SysWMinfo> info = X11Info(window);
    const X11Library* x11 = X11Library::Get();
    if (!info || !x11) return false;
    Display* display = info->info.x11.display;
    const Atom extents = x11->InternAtom(display, "_NET_FRAME_EXTENTS", False);
    return HasWindowManager(*x11, display) && Supports(*x11, display, extents) &&
           !HasProperty(*x11, display, info->info.x11.window, extents);
}

}  // namespace vmag
