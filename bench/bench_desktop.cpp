// The desktop frame: Tick + Render + glFinish of the shipped gameplay scene at 1280x720 on SDL's
// offscreen driver (software GL where there is no GPU). Reports the median and 95th percentile
// frame times and the process's peak memory. The idle frame is the same with nothing changing
// on screen: the frame is collected and found to look like the last one, so nothing is drawn.
// The frame with ads adds what the local ad services put on screen: two banners and a rewarded
// video whose countdown moves every frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/register.h"
#include "platform/content/engine_components.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/io/files.h"
#include "platform/prefs/prefs.h"
#include "platform/services/local_ad_screen.h"
#include "platform/ui/screen.h"
#include "sdl/gl_renderer.h"
#include "sdl/video_context.h"
#include "shipped_game.h"

namespace {

double PercentileMs(std::vector<double> samples, double p) {
  if (samples.empty()) return 0.0;
  std::sort(samples.begin(), samples.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[i] * 1000.0;
}

// An offscreen GL context, an engine in the shipped gameplay scene at 1280x720 and a renderer;
// error says why when it could not be made.
class GameplayOnGl {
 public:
  GameplayOnGl() {
    crewsdl::VideoSettings settings;
    settings.kind = crewsdl::VideoKind::Offscreen;
    settings.vsync = false;
    if (!video_.Open(settings, error)) {
      error = "no offscreen GL context: " + error;
      return;
    }
    dataDir_ = (std::filesystem::temp_directory_path() / "crew-bench-desktop-XXXXXX").string();
    if (!mkdtemp(dataDir_.data())) {
      error = "no scratch folder";
      dataDir_.clear();
      return;
    }
    engine.emplace(
        platform::EngineOptions{.dataFolder = dataDir_, .echoLog = false, .randomSeed = 1});
    platform::RegisterEngineComponents(registry_);
    RegisterGameComponents(registry_);
    platform::ContentLoader loader(*engine, registry_, std::string(CREW_SOURCE_DIR) + "/content");
    engine->SetPrefs(
        platform::Prefs::Open(platform::PathCombine(dataDir_, "prefs.sqlite3"), engine->GetLog()));
    engine->GetScreen().SetSize(1280, 720);
    if (!loader.LoadBuild(error) || !renderer.Init(loader.ContentDir(), error)) return;
    // Through the first scene, as the game starts, so its persistent objects are there.
    engine->Scenes().LoadNow(engine->Scenes().BuildList().front());
    for (int i = 0; i < 10; ++i) engine->Tick(1.0f / 120.0f);
    engine->Scenes().LoadNow("Gameplay_CrimeScene");
    for (int i = 0; i < 30; ++i) {
      engine->Tick(1.0f / 120.0f);
      renderer.Render(*engine, 1280, 720);
    }
    video_.Finish();
    ready = true;
  }
  ~GameplayOnGl() {
    if (engine) engine->DestroyAll();
    engine.reset();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
  }
  void Finish() { video_.Finish(); }
  bool InGameplay() { return engine->Scenes().ActiveScene().name == "Gameplay_CrimeScene"; }

  // In this order: the renderer goes while the GL context is still there.
 private:
  crewsdl::VideoContext video_;
  std::string dataDir_;
  platform::ComponentRegistry registry_;

 public:
  bool ready = false;
  std::string error;
  std::optional<platform::Engine> engine;
  crewsdl::GlRenderer renderer;
};

// Runs frame() once per iteration and reports its times and the peak memory.
template <class World, class Frame>
void TimeFrames(benchmark::State& state, World& world, Frame frame) {
  if (!world.ready) {
    state.SkipWithError(world.error.c_str());
    return;
  }
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    frames.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["median_ms"] = PercentileMs(frames, 0.5);
  state.counters["p95_ms"] = PercentileMs(frames, 0.95);
  if (!world.InGameplay()) state.SkipWithError("the gameplay scene did not stay loaded");
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// An offscreen GL context and the shipped game played into the board's busiest job (the mop
// out, its first stain in view), drawn by the renderer at 1280x720.
class BusiestJobOnGl {
 public:
  BusiestJobOnGl() {
    crewsdl::VideoSettings settings;
    settings.kind = crewsdl::VideoKind::Offscreen;
    settings.vsync = false;
    if (!video_.Open(settings, error)) {
      error = "no offscreen GL context: " + error;
      return;
    }
    if (!renderer.Init(std::string(CREW_SOURCE_DIR) + "/content", error)) return;
    game = std::make_unique<crewbench::ShippedGame>();
    if (game->Play("to_truck")) job = crewbench::BusiestJob(*game);
    if (!game->Ok() || !crewbench::StartJobWithMop(*game, job)) {
      error = game->Error();
      return;
    }
    for (int i = 0; i < 60; ++i) {
      game->Frame();
      renderer.Render(game->GetEngine(), 1280, 720);
    }
    video_.Finish();
    ready = true;
  }
  void Finish() { video_.Finish(); }
  bool InGameplay() {
    return game->GetEngine().Scenes().ActiveScene().name == "Gameplay_CrimeScene";
  }

  // In this order: the game and the renderer go while the GL context is still there.
 private:
  crewsdl::VideoContext video_;

 public:
  bool ready = false;
  std::string error;
  crewsdl::GlRenderer renderer;
  std::unique_ptr<crewbench::ShippedGame> game;
  crewbench::JobPick job;
};

void BM_DesktopFrameBusiestJob1280x720(benchmark::State& state) {
  BusiestJobOnGl world;
  TimeFrames(state, world, [&] {
    world.game->Frame();
    world.renderer.Render(world.game->GetEngine(), 1280, 720);
    world.Finish();
  });
  state.SetLabel(world.job.name);
  if (world.ready) {
    const crewsdl::RenderStats& drawn = world.renderer.LastStats();
    state.counters["meshes"] = drawn.meshes;
    state.counters["draw_calls"] = drawn.drawCalls;
    state.counters["glyphs"] = drawn.glyphs;
  }
}
BENCHMARK(BM_DesktopFrameBusiestJob1280x720)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DesktopFrameGameplay1280x720(benchmark::State& state) {
  GameplayOnGl world;
  TimeFrames(state, world, [&] {
    world.engine->Tick(1.0f / 120.0f);
    world.renderer.Render(*world.engine, 1280, 720);
    world.Finish();
  });
}
BENCHMARK(BM_DesktopFrameGameplay1280x720)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DesktopFrameGameplayWithAds1280x720(benchmark::State& state) {
  GameplayOnGl world;
  namespace svc = platform::services;
  if (world.ready) {
    auto& ads = world.engine->Context<svc::LocalAdScreen>();
    ads.ShowBanner(
        {"ads/banner/1", "ads", svc::AdFormat::Banner, svc::AdPosition::TopRight, "Cleanup Crew"});
    ads.ShowBanner({"mediation/banner/2", "mediation", svc::AdFormat::Banner,
                    svc::AdPosition::BottomRight, "Pro Washer in the store now!"});
  }
  TimeFrames(state, world, [&] {
    auto& ads = world.engine->Context<svc::LocalAdScreen>();
    if (!ads.HasOverlay()) {
      svc::Overlay video;
      video.kind = svc::OverlayKind::Rewarded;
      video.service = "mediation";
      video.title = "Reward video";
      video.text = "Watch to the end and the reward is yours.";
      video.secondsLeft = 30;
      ads.Open(std::move(video));
    }
    ads.Tick(1.0 / 120.0);
    world.engine->Tick(1.0f / 120.0f);
    world.renderer.Render(*world.engine, 1280, 720);
    world.Finish();
  });
}
BENCHMARK(BM_DesktopFrameGameplayWithAds1280x720)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DesktopIdleFrameGameplay1280x720(benchmark::State& state) {
  GameplayOnGl world;
  if (world.ready) world.renderer.RenderIfChanged(*world.engine, 1280, 720);
  long drawn = 0;
  TimeFrames(state, world, [&] {
    world.engine->Tick(1.0f / 120.0f);
    if (world.renderer.RenderIfChanged(*world.engine, 1280, 720)) ++drawn;
    world.Finish();
  });
  state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_DesktopIdleFrameGameplay1280x720)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
