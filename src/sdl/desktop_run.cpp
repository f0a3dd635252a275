#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "host/game_host.h"
#include "platform/app/application.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/ui/screen.h"
#include "sdl/audio_device.h"
#include "sdl/desktop.h"
#include "sdl/event_pump.h"
#include "sdl/gl_renderer.h"
#include "sdl/png_file.h"
#include "sdl/video_context.h"

namespace crewsdl {

namespace {

constexpr double kMaxFrameSeconds = 0.1;
// Frames drawn before --screenshot takes its picture (the first ones may still be settling).
constexpr long kScreenshotFrame = 5;
// Frame rate cap when there is neither vsync nor a target frame rate.
constexpr int kFallbackFrameRate = 60;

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

// Waits until the frame that started at frameStart has lasted 1/fps seconds.
void PaceFrame(Uint64 frameStart, int fps) {
  if (fps <= 0) return;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 deadline = frameStart + freq / static_cast<Uint64>(fps);
  for (;;) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= deadline) return;
    const Uint64 leftMs = (deadline - now) * 1000 / freq;
    if (leftMs > 1) {
      SDL_Delay(static_cast<Uint32>(leftMs - 1));
    } else {
      SDL_Delay(0);
    }
  }
}

int Play(const DesktopOptions& options, VideoContext& video) {
  crew::GameHost host(crew::HostConfig{options.dataDir, options.contentDir, options.seed, true});
  platform::Engine& engine = host.GetEngine();
  platform::Log& log = engine.GetLog();
  log.Info("OpenGL: " + video.Describe() + (video.VsyncOn() ? " (vsync)" : " (no vsync)"));

  GlRenderer renderer;
  std::string error;
  if (!renderer.Init(options.contentDir, error)) {
    log.Error("the renderer could not start: " + error);
    return 1;
  }
  if (auto mixer = SdlMixer::Open(options.contentDir, log))
    engine.Audio().SetMixer(std::move(mixer));
  engine.App().SetUrlOpener(platform::SystemUrlOpener(log));

  EventPump pump(engine);
  SyncView(video, pump, engine);
  if (!host.Boot(error)) {
    log.Error(error);
    return 2;
  }

  const Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  long frames = 0;
  bool screenshotDone = options.screenshotFile.empty();
  while (pump.Pump()) {
    SyncView(video, pump, engine);
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const double dt = std::clamp(static_cast<double>(frameStart - last) / static_cast<double>(freq),
                                 0.0, kMaxFrameSeconds);
    last = frameStart;
    engine.Tick(static_cast<float>(dt));
    if (engine.App().QuitRequested()) break;
    if (pump.Minimised()) {
      // Nothing to draw: the game runs on slowly (releases, timers) until the window is back.
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }

    const ViewSize& view = pump.View();
    renderer.Render(engine, view.drawableWidth, view.drawableHeight);
    if (!screenshotDone && ++frames >= kScreenshotFrame) {
      screenshotDone = true;
      if (WriteFramePng(renderer, view.drawableWidth, view.drawableHeight, options.screenshotFile,
                        error)) {
        log.Info("screenshot written to " + options.screenshotFile);
      } else {
        log.Error(error);
      }
    }
    video.Swap();
    const int target = engine.App().targetFrameRate;
    PaceFrame(frameStart, target > 0 ? target : (video.VsyncOn() ? 0 : kFallbackFrameRate));
  }
  return 0;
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
      std::fprintf(stderr, "[E] %s\n", error.c_str());
    }
  }
  SDL_Quit();
  return rc;
}

}  // namespace crewsdl
