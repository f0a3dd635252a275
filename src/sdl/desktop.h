// The desktop front end: a window that plays the game, and offscreen rendering for screenshots.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/fwd.h"

namespace crewsdl {

// Settings of a desktop run.
struct DesktopOptions {
  std::string dataDir;
  std::string contentDir;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  unsigned seed = 0;
  std::string screenshotFile;  // written after the first frames, then the run ends
};

// True when there is somewhere to open a window: a desktop session (DISPLAY or WAYLAND_DISPLAY
// set) or SDL's offscreen driver asked for with SDL_VIDEODRIVER=offscreen.
bool HasDisplay();
// Plays the game in a window until it is closed or the game quits; returns the exit code: 0 when
// the game ended (or --screenshot was written), 1 when the game could not run or the screenshot
// failed, 2 when no display could be reached or the content does not boot.
int RunDesktop(const DesktopOptions& options);

// An offscreen GL context (SDL's offscreen driver, no X server) that renders an engine's frame
// to a PNG file; used by --headless --screenshot and the screenshot script step.
class OffscreenCapture {
 public:
  OffscreenCapture();
  ~OffscreenCapture();
  OffscreenCapture(const OffscreenCapture&) = delete;
  OffscreenCapture& operator=(const OffscreenCapture&) = delete;

  bool Init(const std::string& contentDir, int width, int height, std::string& error);
  bool Capture(platform::Engine& engine, const std::string& pngPath, std::string& error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace crewsdl
