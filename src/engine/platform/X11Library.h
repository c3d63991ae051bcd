#pragma once

// Only for the files that speak to the X server themselves: Xlib's names are macros and clash with ours.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>

namespace vmag {

// The calls of libX11 that the game makes beside SDL. The library is the one SDL uses, loaded when an X11 window needs
// it, so that the programs without a window do without it.
struct X11Library {
    decltype(&::XChangeWindowAttributes) ChangeWindowAttributes;
    decltype(&::XCreateGC) CreateGC;
    decltype(&::XCreateImage) CreateImage;
    decltype(&::XCreatePixmap) CreatePixmap;
    decltype(&::XFree) Free;
    decltype(&::XFreeGC) FreeGC;
    decltype(&::XFreePixmap) FreePixmap;
    decltype(&::XGetWindowAttributes) GetWindowAttributes;
    decltype(&::XGetWindowProperty) GetWindowProperty;
    decltype(&::XInternAtom) InternAtom;
    decltype(&::XPutImage) PutImage;
    decltype(&::XSetErrorHandler) SetErrorHandler;
    decltype(&::XSync) Sync;

    // Null when libX11 cannot be loaded or lacks one of them.
    static const X11Library* Get();
};

// What SDL tells of the window's X11 connection; none for no window, or one that is not on X11.
std::optional<SDL_SysWMinfo> X11Info(SDL_Window* window);

}  // namespace vmag
