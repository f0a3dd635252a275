/*
 * Decides whether a window could be opened; an empty display variable counts as unset.
 */
#include <cstdlib>

#include "sdl/desktop.h"
#include "sdl/video_context.h"

namespace crewsdl {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w) || OffscreenDriverRequested();
}

}  // namespace crewsdl
