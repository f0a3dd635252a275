// cleanup-crew: the game executable (desktop play, the headless automation runner, validate).
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/register.h"
#include "host/game_host.h"
#include "host/headless_runner.h"
#include "host/options.h"
#include "platform/content/validate.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/ui/screen.h"
#include "sdl/desktop.h"

namespace {

int RunHeadless(const crew::Options& o, const std::string& contentDir) {
  platform::Json script = platform::Json::array();
  if (!o.scriptFile.empty()) {
    auto text = platform::ReadAllText(o.scriptFile);
    if (!text) {
      std::fprintf(stderr, "[E] cannot read the script '%s'\n", o.scriptFile.c_str());
      return 2;
    }
    std::string error;
    auto parsed = platform::ParseJson(*text, &error);
    if (!parsed) {
      std::fprintf(stderr, "[E] the script '%s' is not valid JSON: %s\n", o.scriptFile.c_str(),
                   error.c_str());
      return 2;
    }
    script = std::move(*parsed);
  }
  crew::GameHost host(crew::HostConfig{o.dataDir, contentDir, o.seed, true});
  std::string error;
  if (!host.Boot(error)) {
    std::fprintf(stderr, "[E] %s\n", error.c_str());
    return 2;
  }
  platform::Engine& engine = host.GetEngine();

  // Screenshots render offscreen (no display needed); the GL context opens on the first one.
  std::unique_ptr<crewsdl::OffscreenCapture> capture;
  std::optional<std::string> captureFailure;
  auto screenshot = [&](const std::string& png, std::string& why) {
    if (!capture && !captureFailure) {
      capture = std::make_unique<crewsdl::OffscreenCapture>();
      if (!capture->Init(contentDir, engine.GetScreen().Width(), engine.GetScreen().Height(),
                         why)) {
        captureFailure = "no offscreen renderer: " + why;
        capture.reset();
      }
    }
    if (captureFailure) {
      why = *captureFailure;
      return false;
    }
    if (!capture->Capture(engine, png, why)) return false;
    engine.GetLog().Info("screenshot written to " + png);
    return true;
  };

  crew::HeadlessRunner runner(engine, o.dt);
  runner.SetScreenshotHook(screenshot);
  int rc = runner.RunScript(script, error);
  if (rc != 0) {
    std::fprintf(stderr, "[E] %s\n", error.c_str());
  } else if (o.frames) {
    runner.RunFrames(*o.frames);
  } else if (o.seconds) {
    runner.RunSeconds(*o.seconds);
  }
  if (!o.screenshotFile.empty()) {
    std::string shotError;
    if (!screenshot(o.screenshotFile, shotError)) {
      std::fprintf(stderr, "[E] %s\n", shotError.c_str());
      if (rc == 0) rc = 1;
    }
  }
  if (!o.dumpStateFile.empty()) {
    std::string dumpError;
    if (!runner.WriteStateDump(o.dumpStateFile, dumpError)) {
      std::fprintf(stderr, "[E] %s\n", dumpError.c_str());
      if (rc == 0) rc = 1;
    }
  }
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = crew::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "cleanup-crew: %s\n", error.c_str());
    return 2;
  }
  const crew::Options& o = *options;
  const std::string contentDir = o.contentDir.empty() ? crew::DefaultContentDir() : o.contentDir;
  switch (o.mode) {
    case crew::Options::Mode::Help:
      std::fputs(crew::HelpText().c_str(), stdout);
      return 0;
    case crew::Options::Mode::Version:
      std::printf("cleanup-crew %s\n", CREW_VERSION);
      return 0;
    case crew::Options::Mode::Validate:
      return platform::RunValidate(o.validateDir.empty() ? contentDir : o.validateDir, std::cout,
                                   RegisterGameComponents);
    case crew::Options::Mode::Headless:
      return RunHeadless(o, contentDir);
    case crew::Options::Mode::Play: {
      if (!crewsdl::HasDisplay()) {
        std::fprintf(stderr,
                     "cleanup-crew: no display found (DISPLAY/WAYLAND_DISPLAY unset); try "
                     "--headless, see --help\n");
        return 2;
      }
      crewsdl::DesktopOptions desktop;
      desktop.dataDir = o.dataDir;
      desktop.contentDir = contentDir;
      desktop.fullscreen = o.fullscreen;
      desktop.width = o.windowWidth;
      desktop.height = o.windowHeight;
      desktop.seed = o.seed;
      desktop.screenshotFile = o.screenshotFile;
      return crewsdl::RunDesktop(desktop);
    }
  }
  return 2;
}
