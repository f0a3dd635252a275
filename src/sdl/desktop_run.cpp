#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "host/game_host.h"
#include "platform/app/application.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/ui/screen.h"
#include "sdl/audio_device.h"
#include "sdl/desktop.h"
#include "sdl/event_pump.h"
#include "sdl/gl_renderer.h"
#include "sdl/link_opener.h"
#include "sdl/png_file.h"
#include "sdl/screen_notice.h"
#include "sdl/video_context.h"

namespace crewsdl {

namespace {

constexpr double kMaxFrameSeconds = 0.1;
// Frames drawn before --screenshot takes its picture (the first ones may still be settling).
constexpr long kScreenshotFrame = 5;
// Frame rate cap when the game sets no target frame rate and the display's refresh is unknown.
constexpr int kDefaultFrameRate = 60;

// Brings the pump's view and the engine's screen in line with the window.
void SyncView(const VideoContext& video, EventPump& pump, platform::Engine& engine) {
  ViewSize v;
  video.WindowSize(v.windowWidth, v.windowHeight);
  video.DrawableSize(v.drawableWidth, v.drawableHeight);
  if (v.drawableWidth <= 0 || v.drawableHeight <= 0) return;
  if (!(v == pump.View())) pump.SetView(v);
  platform::Screen& screen = engine.GetScreen();
  if (screen.Width() != v.drawableWidth || screen.Height() != v.drawableHeight) {
    screen.SetSize(v.drawableWidth, v.drawableHeight);
  }
}

// Waits, asleep (never spinning), until the frame that started at frameStart has lasted 1/fps
// seconds.
void PaceFrame(Uint64 frameStart, int fps) {
  if (fps <= 0) return;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 deadline = frameStart + freq / static_cast<Uint64>(fps);
  const Uint64 now = SDL_GetPerformanceCounter();
  if (now >= deadline) return;
  const double left = static_cast<double>(deadline - now) / static_cast<double>(freq);
  std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

// The frame rate when the game sets none: the display's refresh rate with vsync (a frame that
// would look the same is not presented, so vsync alone would not hold the loop back), else 60.
int DefaultFrameRate(const VideoContext& video) {
  if (!video.VsyncOn()) return kDefaultFrameRate;
  SDL_DisplayMode mode{};
  auto* window = static_cast<SDL_Window*>(video.Window());
  if (SDL_GetWindowDisplayMode(window, &mode) != 0 || mode.refresh_rate <= 0) {
    return kDefaultFrameRate;
  }
  return mode.refresh_rate;
}

// Addresses that did not open become a notice with the address on screen, and a log line.
void NoticeLinkFailures(LinkOpener& links, ScreenNotice& notice, platform::Log& log) {
  for (const LinkFailure& failure : links.TakeFailures()) {
    log.Warning("Could not open " + failure.url + " in a browser (" + failure.reason +
                "); showing the address on screen");
    notice.Show(LinkFailureNotice(failure.url), kLinkNoticeSeconds);
  }
}

// The window's frame loop.
class DesktopLoop {
 public:
  DesktopLoop(const DesktopOptions& options, VideoContext& video, platform::Engine& engine,
              GlRenderer& renderer, LinkOpener& links)
      : options_(options),
        video_(video),
        engine_(engine),
        renderer_(renderer),
        links_(links),
        pump_(engine) {
    SyncView(video_, pump_, engine_);
  }

  // Runs until the window closes, the game quits or the screenshot is taken; the exit code.
  int Run() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (pump_.Pump()) {
      if (pump_.TakeExposed()) renderer_.Invalidate();
      SyncView(video_, pump_, engine_);
      const Uint64 frameStart = SDL_GetPerformanceCounter();
      const double dt =
          std::clamp(static_cast<double>(frameStart - last) / static_cast<double>(freq), 0.0,
                     kMaxFrameSeconds);
      last = frameStart;
      crew::RunFrame(engine_, dt);  // the ad screen's countdown, then the engine's frame
      if (engine_.App().QuitRequested()) break;
      UpdateNotice(static_cast<float>(dt));
      if (pump_.Minimised()) {
        // Nothing to draw: the game runs on slowly (releases, timers) until the window is back.
        SDL_WaitEventTimeout(nullptr, 100);
        continue;
      }
      if (const auto rc = Draw()) return *rc;
      const int target = engine_.App().targetFrameRate;
      PaceFrame(frameStart, target > 0 ? target : DefaultFrameRate(video_));
    }
    return 0;
  }

 private:
  void UpdateNotice(float dt) {
    const std::string before = notice_.Text();
    notice_.Advance(dt);
    NoticeLinkFailures(links_, notice_, engine_.GetLog());
    if (notice_.Text() != before) renderer_.SetNotice(notice_.Text());
  }

  // Draws the frame (if it changed) and presents it; an exit code once the screenshot is done.
  std::optional<int> Draw() {
    const ViewSize& view = pump_.View();
    if (!options_.screenshotFile.empty() && ++frames_ >= kScreenshotFrame) {
      renderer_.Render(engine_, view.drawableWidth, view.drawableHeight);
      std::string error;
      if (!WriteFramePng(renderer_, view.drawableWidth, view.drawableHeight,
                         options_.screenshotFile, error)) {
        engine_.GetLog().Error(error);
        return 1;
      }
      engine_.GetLog().Info("screenshot written to " + options_.screenshotFile);
      return 0;
    }
    if (renderer_.RenderIfChanged(engine_, view.drawableWidth, view.drawableHeight)) {
      video_.Swap();
    }
    return std::nullopt;
  }

  const DesktopOptions& options_;
  VideoContext& video_;
  platform::Engine& engine_;
  GlRenderer& renderer_;
  LinkOpener& links_;
  EventPump pump_;
  ScreenNotice notice_;
  long frames_ = 0;
};

int Play(const DesktopOptions& options, VideoContext& video) {
  crew::GameHost host(crew::HostConfig{options.dataDir, options.contentDir, options.seed, true});
  platform::Engine& engine = host.GetEngine();
  platform::Log& log = engine.GetLog();
  log.Info("OpenGL: " + video.Describe() + (video.VsyncOn() ? " (vsync)" : " (no vsync)"));
  if (!video.WindowNote().empty()) log.Info(video.WindowNote());

  GlRenderer renderer;
  std::string error;
  if (!renderer.Init(options.contentDir, error)) {
    log.Error("the renderer could not start: " + error);
    return 1;
  }
  if (auto mixer = SdlMixer::Open(options.contentDir, log))
    engine.Audio().SetMixer(std::move(mixer));
  LinkOpener links(log);
  engine.App().SetUrlOpener(links.Opener());
  // The opener goes before the engine: unset it however the run ends.
  struct OpenerReset {
    platform::Application& app;
    ~OpenerReset() { app.SetUrlOpener(nullptr); }
  } openerReset{engine.App()};

  DesktopLoop loop(options, video, engine, renderer, links);
  if (!host.Boot(error)) {
    log.Error(error);
    return 2;
  }
  return loop.Run();
}

}  // namespace

int RunDesktop(const DesktopOptions& options) {
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "[E] cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  int rc = 1;
  {
    VideoContext video;
    std::string error;
    VideoSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    if (video.Open(settings, error)) {
      rc = Play(options, video);
    } else {
      std::fprintf(stderr, "cleanup-crew: %s\n", error.c_str());
      rc = video.DisplayUnreachable() ? 2 : 1;
    }
  }
  // Not SDL_Quit: the video driver and its GL library stay loaded until the process ends (see
  // VideoContext); the window itself is gone.
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  return rc;
}

}  // namespace crewsdl
