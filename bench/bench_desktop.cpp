// The desktop frame: Tick + Render + glFinish of the shipped gameplay scene at 1280x720 on SDL's
// offscreen driver (software GL where there is no GPU). Reports the median and 95th percentile
// frame times and the process's peak memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/register.h"
#include "platform/content/engine_components.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/io/files.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/screen.h"
#include "sdl/gl_renderer.h"
#include "sdl/video_context.h"

namespace {

double PercentileMs(std::vector<double> samples, double p) {
  if (samples.empty()) return 0.0;
  std::sort(samples.begin(), samples.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[i] * 1000.0;
}

void BM_DesktopFrameGameplay1280x720(benchmark::State& state) {
  crewsdl::VideoContext video;
  crewsdl::VideoSettings settings;
  settings.kind = crewsdl::VideoKind::Offscreen;
  settings.vsync = false;
  std::string error;
  if (!video.Open(settings, error)) {
    state.SkipWithError(("no offscreen GL context: " + error).c_str());
    return;
  }
  std::string dataDir =
      (std::filesystem::temp_directory_path() / "crew-bench-desktop-XXXXXX").string();
  if (!mkdtemp(dataDir.data())) {
    state.SkipWithError("no scratch folder");
    return;
  }
  {
    platform::Engine engine(
        platform::EngineOptions{.dataFolder = dataDir, .echoLog = false, .randomSeed = 1});
    platform::ComponentRegistry registry;
    platform::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    platform::ContentLoader loader(engine, registry, std::string(CREW_SOURCE_DIR) + "/content");
    engine.SetPrefs(
        platform::Prefs::Open(platform::PathCombine(dataDir, "prefs.sqlite3"), engine.GetLog()));
    engine.GetScreen().SetSize(1280, 720);
    crewsdl::GlRenderer renderer;
    if (!loader.LoadBuild(error) || !renderer.Init(loader.ContentDir(), error)) {
      state.SkipWithError(error.c_str());
    } else {
      // Through the first scene, as the game starts, so its persistent objects are there.
      engine.Scenes().LoadNow(engine.Scenes().BuildList().front());
      for (int i = 0; i < 10; ++i) engine.Tick(1.0f / 120.0f);
      engine.Scenes().LoadNow("Gameplay_CrimeScene");
      for (int i = 0; i < 30; ++i) {
        engine.Tick(1.0f / 120.0f);
        renderer.Render(engine, 1280, 720);
      }
      video.Finish();
      std::vector<double> frames;
      for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0f / 120.0f);
        renderer.Render(engine, 1280, 720);
        video.Finish();
        frames.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      }
      state.counters["median_ms"] = PercentileMs(frames, 0.5);
      state.counters["p95_ms"] = PercentileMs(frames, 0.95);
      if (engine.Scenes().ActiveScene().name != "Gameplay_CrimeScene") {
        state.SkipWithError("the gameplay scene did not stay loaded");
      }
    }
    engine.DestroyAll();
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_DesktopFrameGameplay1280x720)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
