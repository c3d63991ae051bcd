/*
 * Opens libX11 at run time and finds by name the calls that X11Library lists. Get hands out one
 * shared table, whole or not at all, and X11Info asks SDL for the connection details that go with
 * those calls.
 */
#include "engine/platform/X11Library.h"

#include <dlfcn.h>

namespace vmag {
namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The library stays loaded until the process ends, as SDL leaves it.
X11Library Load(bool& loaded) {
    X11Library x11{};
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    // The chain stops at the first name that is not found, and the pointers after it stay null
    // from the initialization above.
    loaded = library && Find(library, "XChangeWindowAttributes", x11.ChangeWindowAttributes) &&
             Find(library, "XCreateGC", x11.CreateGC) && Find(library, "XCreateImage", x11.CreateImage) &&
             Find(library, "XCreatePixmap", x11.CreatePixmap) && Find(library, "XFree", x11.Free) &&
             Find(library, "XFreeGC", x11.FreeGC) && Find(library, "XFreePixmap", x11.FreePixmap) &&
             Find(library, "XGetWindowAttributes", x11.GetWindowAttributes) &&
             Find(library, "XGetWindowProperty", x11.GetWindowProperty) &&
             Find(library, "XInternAtom", x11.InternAtom) && Find(library, "XPutImage", x11.PutImage) &&
             Find(library, "XSetErrorHandler", x11.SetErrorHandler) && Find(library, "XSync", x11.Sync);
    return x11;
}

}  // namespace

const X11Library* X11Library::Get() {
    // Load writes this flag while `library` is being made, so it comes first. Both are static:
    // loading is tried once, and a failure is remembered.
    static bool loaded = false;
    static const X11Library library = Load(loaded);
    return loaded ? &library : nullptr;
}

std::optional<SDL_SysWMinfo> X11Info(SDL_Window* window) {
    if (!window) return std::nullopt;
    SDL_SysWMinfo info;
    // SDL reads this version to learn which layout of the struct the caller knows, so it must be
    // set before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return info;
}

}  // namespace vmag
