#include "sdl/video_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace crewsdl {

namespace {

using GetStringFn = const unsigned char* (*)(unsigned int);
using FinishFn = void (*)();
constexpr unsigned int kGlRenderer = 0x1F01;
constexpr unsigned int kGlVersion = 0x1F02;

SDL_Window* AsWindow(void* w) {
  return static_cast<SDL_Window*>(w);
}

void SetGlAttributes() {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// Mesa keeps allocations it never frees, which the leak checker reports once its library is
// unloaded, SDL frees its own GL bookkeeping only when it unloads the library, and loading EGL
// again costs more than a capture: once a context has opened, SDL's video and its GL library
// stay loaded until the process ends.
void HoldVideo() {
  static bool held = false;
  if (held || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  held = true;
}

// True when SDL_VIDEODRIVER (as environment variable or hint) names a driver.
bool DriverNamed() {
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return named && *named;
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// DISPLAY is set and WAYLAND_DISPLAY is not.
bool OnlyX11Display() {
  return Set("DISPLAY") && !Set("WAYLAND_DISPLAY");
}

// SDL falls back to its offscreen (or dummy) driver when it reaches no display; a desktop window
// there would run unseen.
bool IsHiddenDriver(const char* driver) {
  return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// detail: what SDL said, if anything.
std::string UnreachableDisplayMessage(const std::string& detail) {
  std::string where;
  if (Set("DISPLAY")) where += std::string("DISPLAY=") + std::getenv("DISPLAY");
  if (Set("WAYLAND_DISPLAY")) {
    where += std::string(where.empty() ? "" : ", ") +
             "WAYLAND_DISPLAY=" + std::getenv("WAYLAND_DISPLAY");
  }
  if (where.empty()) where = "no DISPLAY or WAYLAND_DISPLAY";
  return "cannot reach the display " + where + (detail.empty() ? "" : " (SDL: " + detail + ")") +
         "; check that it is running and that this user may use it, or try --headless (see "
         "--help)";
}

std::string SizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

WindowFit FitWindow(int width, int height, int boundsWidth, int boundsHeight, int minWidth,
                    int minHeight) {
  WindowFit fit{width, height, false};
  if (boundsWidth <= 0 || boundsHeight <= 0) return fit;
  if (width <= boundsWidth && height <= boundsHeight) return fit;
  fit.changed = true;
  const double scale = std::min(static_cast<double>(boundsWidth) / width,
                                static_cast<double>(boundsHeight) / height);
  const int w = static_cast<int>(std::floor(width * scale));
  const int h = static_cast<int>(std::floor(height * scale));
  if (w >= std::min(minWidth, boundsWidth) && h >= std::min(minHeight, boundsHeight)) {
    fit.width = w;
    fit.height = h;
  } else {
    // Keeping the aspect would leave a sliver: fit each side on its own.
    fit.width = std::min(width, boundsWidth);
    fit.height = std::min(height, boundsHeight);
  }
  return fit;
}

bool OffscreenDriverRequested() {
  const char* named = std::getenv("SDL_VIDEODRIVER");
  return named && SDL_strcasecmp(named, "offscreen") == 0;
}

bool VideoContext::Open(const VideoSettings& settings, std::string& error) {
  Close();
  kind_ = settings.kind;
  title_ = settings.title;
  displayUnreachable_ = false;
  windowNote_.clear();
  const bool desktop = settings.kind == VideoKind::Desktop;
  if (!StartVideo(error)) return false;
  SetGlAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL;
  int width = settings.width;
  int height = settings.height;
  if (!desktop) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) {
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else if (!IsHiddenDriver(SDL_GetCurrentVideoDriver())) {
      FitToDisplay(width, height);  // the offscreen driver's screen is make-believe
    }
  }
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  window_ = window;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = context;
  HoldVideo();
  vsync_ = false;
  if (desktop && settings.vsync) {
    // Adaptive vsync where the driver has it (a late frame tears instead of waiting a whole
    // refresh), else plain vsync.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  }
  if (!vsync_) SDL_GL_SetSwapInterval(0);
  return true;
}

bool VideoContext::StartVideo(std::string& error) {
  const bool desktop = kind_ == VideoKind::Desktop;
  const bool driverNamed = DriverNamed();
  if (!desktop && !SDL_WasInit(SDL_INIT_VIDEO)) {
    // Stronger than SDL_VIDEODRIVER: the offscreen context must never reach for a display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else if (desktop && !driverNamed && OnlyX11Display()) {
    // Only X11 can be there: asking for it alone spares the player Wayland's complaints.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    if (desktop) {
      displayUnreachable_ = true;
      error = UnreachableDisplayMessage(SDL_GetError());
    }
    return false;
  }
  videoRef_ = true;
  if (desktop && !driverNamed && IsHiddenDriver(SDL_GetCurrentVideoDriver())) {
    displayUnreachable_ = true;
    error = UnreachableDisplayMessage("");
    Close();
    return false;
  }
  return true;
}

void VideoContext::FitToDisplay(int& width, int& height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  const WindowFit fit = FitWindow(width, height, usable.w, usable.h);
  if (!fit.changed) return;
  windowNote_ = "the window " + SizeText(width, height) + " does not fit the screen's usable " +
                SizeText(usable.w, usable.h) + "; opened at " + SizeText(fit.width, fit.height);
  width = fit.width;
  height = fit.height;
}

std::string VideoContext::DriverName() const {
  if (!videoRef_) return {};
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "";
}

void VideoContext::Close() {
  if (context_) {
    SDL_GL_MakeCurrent(AsWindow(window_), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(AsWindow(window_));
    window_ = nullptr;
  }
  if (videoRef_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoRef_ = false;
  }
}

void VideoContext::WindowSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GetWindowSize(AsWindow(window_), &width, &height);
}

void VideoContext::DrawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(AsWindow(window_), &width, &height);
}

bool VideoContext::ResizeOffscreen(int width, int height, std::string& error) {
  if (!window_ || !context_) {
    error = "the video context is not open";
    return false;
  }
  int w = 0, h = 0;
  DrawableSize(w, h);
  if (w == width && h == height) return true;
  // The offscreen driver's surface keeps the size it was made with: make a new window of the
  // wanted size and move the context over to it.
  SetGlAttributes();
  SDL_Window* next =
      SDL_CreateWindow(title_.c_str(), 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!next) {
    error = std::string("cannot resize the offscreen window: ") + SDL_GetError();
    return false;
  }
  if (SDL_GL_MakeCurrent(next, static_cast<SDL_GLContext>(context_)) != 0) {
    error = std::string("cannot move the GL context to the resized window: ") + SDL_GetError();
    SDL_DestroyWindow(next);
    SDL_GL_MakeCurrent(AsWindow(window_), static_cast<SDL_GLContext>(context_));
    return false;
  }
  SDL_DestroyWindow(AsWindow(window_));
  window_ = next;
  return true;
}

bool VideoContext::MakeCurrent() {
  return window_ && context_ &&
         SDL_GL_MakeCurrent(AsWindow(window_), static_cast<SDL_GLContext>(context_)) == 0;
}

void VideoContext::Swap() {
  if (window_) SDL_GL_SwapWindow(AsWindow(window_));
}

void VideoContext::Finish() {
  if (!context_) return;
  if (auto finish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"))) finish();
}

std::string VideoContext::Describe() const {
  if (!context_) return {};
  auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  auto text = [&](unsigned int what) {
    const unsigned char* s = getString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(kGlRenderer) + " | " + text(kGlVersion);
}

}  // namespace crewsdl
