// Cost of finding the main camera in a populated scene, and of advancing many audio voices.
#include <benchmark/benchmark.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace {

platform::EngineOptions Quiet() {
  return platform::EngineOptions{.dataFolder = {}, .echoLog = false, .randomSeed = 1};
}

// Camera::Main walks the objects; the main camera is created last (the worst case).
void BM_CameraMain(benchmark::State& state) {
  platform::Engine engine(Quiet());
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine.CreateObject("Stain").AddComponent<platform::SpriteRenderer>();
  platform::SceneObject& cam = engine.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<platform::Camera>();
  for (auto _ : state) benchmark::DoNotOptimize(platform::Camera::Main(engine));
}
BENCHMARK(BM_CameraMain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame of the audio clock with many looping voices.
void BM_AudioAdvance(benchmark::State& state) {
  platform::Engine engine(Quiet());
  platform::AudioSystem& audio = engine.Audio();
  const platform::AudioClip& clip =
      audio.AddClip(platform::AudioClip{"loop", "sounds/loop.ogg", 2});
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& src = engine.CreateObject("Source").AddComponent<platform::AudioSource>();
    src.clip = &clip;
    src.loop = true;
    src.Play();
  }
  for (auto _ : state) audio.Advance(1.0f / 120.0f);
}
BENCHMARK(BM_AudioAdvance)->Arg(32)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
