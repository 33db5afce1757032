#include "sdlwindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
std::string envtext(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// SDL looks at the window system at least this often (event takings) even when nothing seems
// to be waiting: a safety net for events the X library has queued without our noticing.
constexpr int mostquietpumps = 10;
}  // namespace

sdlwindow::sdlwindow(sdlkeys& keys) : keys_(keys) {
  keys_.setpump([this] { pump(); });
}

sdlwindow::~sdlwindow() {
  keys_.setpump({});
  closewindow();
  if (videoup_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool sdlwindow::openwindow(const std::string& title, int x, int y, int width, int height) {
  if (window_) return true;
  if (!videoup_) {
    // Our sound runs on OpenAL and speech elsewhere; SDL is only the window and its keys.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's surface is a plain piece of memory: no renderer, so no OpenGL context and no
    // software-rendering threads for a window that never draws.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Only a window system with a keyboard will do: the display of the session, not one of
    // SDL's stand-ins (offscreen, dummy), which would give a window no key ever reaches.
    const std::string x = envtext("DISPLAY"), wayland = envtext("WAYLAND_DISPLAY");
    if (wayland.empty() || x.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland.empty() ? "x11" : "wayland");
    const std::string nodisplay =
        "no window system answers on " + (x.empty() ? "WAYLAND_DISPLAY " + wayland : "DISPLAY " + x);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      failure_ = nodisplay;
      return false;
    }
    videoup_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)) {
      failure_ = nodisplay;
      return false;
    }
  }
  window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_SHOWN);
  if (!window_) {
    failure_ = SDL_GetError();
    return false;
  }
  failure_.clear();
  // A black drawing surface the size of the window; nothing is ever drawn on it.
  if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window_);
  }
  SDL_RaiseWindow(window_);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
    xdisplay_ = info.info.x11.display;
    xfd_ = XConnectionNumber(info.info.x11.display);
  }
  return true;
}

// Asking SDL to look at X costs a handful of system calls each time; a frame with nothing on
// the connection and nothing queued skips it.
bool sdlwindow::eventswaiting() {
  if (!xdisplay_ || xfd_ < 0 || ++quietpumps_ >= mostquietpumps) return true;
  if (XEventsQueued(static_cast<Display*>(xdisplay_), QueuedAlready) > 0) return true;
  pollfd p{xfd_, POLLIN, 0};
  return ::poll(&p, 1, 0) != 0;
}

void sdlwindow::pump() {
  if (!videoup_) return;
  if (eventswaiting()) {
    SDL_PumpEvents();
    quietpumps_ = 0;
  }
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    switch (e.type) {
      case SDL_QUIT:
        closerequested_ = true;
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) keys_.keydown(e.key.keysym.scancode);
        break;
      case SDL_KEYUP:
        keys_.keyup(e.key.keysym.scancode);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closerequested_ = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keys_.setfocus(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) keys_.setfocus(true);
        break;
      default:
        break;
    }
  }
}

bool sdlwindow::doevents() {
  pump();
  keys_.pumped();
  bool c = closerequested_;
  closerequested_ = false;
  return c;
}

void sdlwindow::closewindow() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  xdisplay_ = nullptr;
  xfd_ = -1;
}

std::string sdlwindow::getclipboard() {
  if (!videoup_) return "";
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

bool sdlwindow::setclipboard(const std::string& text) { return videoup_ && SDL_SetClipboardText(text.c_str()) == 0; }

void sdlwindow::messagebox(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window_);
}
