// cleanup-crew: the game executable. Parses the options and hands over to desktop play, the
// headless runner or the content check.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/game_host.h"
#include "sdl/desktop.h"

namespace {

// Screenshots of headless runs, rendered offscreen by the desktop back end (no display needed).
crew::FrameCapture OpenOffscreenCapture(const std::string& contentDir, int width, int height,
                                        std::string& error) {
  // Shared with the returned function, so the renderer lives as long as that function or a copy of
  // it does.
  auto offscreen = std::make_shared<crewsdl::OffscreenCapture>();
  // When setup fails, the caller gets an empty FrameCapture; error was handed to Init for the
  // reason.
  if (!offscreen->Init(contentDir, width, height, error)) return {};
  return [offscreen](platform::Engine& engine, const std::string& png, std::string& why) {
    return offscreen->Capture(engine, png, why);
  };
}

int Play(const crew::Options& o) {
  // Checked before anything of the desktop is started. The exit code 2 is the one main() gives for
  // bad options.
  if (!crewsdl::HasDisplay()) {
    std::fprintf(stderr,
                 "cleanup-crew: no display found (DISPLAY/WAYLAND_DISPLAY unset); try "
                 "--headless, see --help\n");
    return 2;
  }
  crewsdl::DesktopOptions desktop;
  desktop.dataDir = o.dataDir;
  desktop.contentDir = o.contentDir.empty() ? crew::DefaultContentDir() : o.contentDir;
  desktop.fullscreen = o.fullscreen;
  desktop.width = o.windowWidth;
  desktop.height = o.windowHeight;
  desktop.seed = o.seed;
  desktop.screenshotFile = o.screenshotFile;
  return crewsdl::RunDesktop(desktop);
}

}  // namespace

int main(int argc, char** argv) {
  // Skips the program's own name, so ParseOptions sees the arguments alone.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = crew::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "cleanup-crew: %s\n", error.c_str());
    return 2;
  }
  const crew::Options& o = *options;
  switch (o.mode) {
    case crew::Options::Mode::Help:
      std::fputs(crew::HelpText().c_str(), stdout);
      return 0;
    case crew::Options::Mode::Version:
      std::printf("cleanup-crew %s\n", CREW_VERSION);
      return 0;
    case crew::Options::Mode::Validate: {
      // The folder given for validation wins over the general content folder, and the built-in
      // default serves when both are empty.
      const std::string dir = !o.validateDir.empty()  ? o.validateDir
                              : !o.contentDir.empty() ? o.contentDir
                                                      : crew::DefaultContentDir();
      return crew::RunValidate(dir, std::cout, std::cerr);
    }
    case crew::Options::Mode::Headless:
      // Passes the function itself, so no offscreen renderer is opened at this point.
      return crew::RunHeadless(o, OpenOffscreenCapture);
    case crew::Options::Mode::Play:
      return Play(o);
  }
  // Reached only if mode holds none of the values above. The switch has no default, which lets
  // compilers warn when a new mode is not handled.
  return 2;
}
