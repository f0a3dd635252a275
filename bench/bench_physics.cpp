// Physics costs: the look-at ray among thousands of static colliders, and a step with statics
// around a handful of moving bodies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

using platform::Engine;
using platform::Vector3;

constexpr float kDt = 1.0f / 60.0f;

platform::EngineOptions Quiet() {
  return {.dataFolder = {}, .echoLog = false, .randomSeed = 1};
}

// count pillars (1 x 2 x 1) on a square grid 3 m apart, standing on y = 0, plus a floor.
void BuildGrid(Engine& engine, int count) {
  platform::SceneObject& floor = engine.CreateObject("Floor");
  floor.SetPosition({150, -0.5f, 150});
  floor.AddComponent<platform::BoxCollider>(Vector3(400, 1, 400));
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  for (int i = 0; i < count; ++i) {
    platform::SceneObject& o = engine.CreateObject("Pillar");
    o.SetPosition({3.0f * static_cast<float>(i % side), 1.0f, 3.0f * static_cast<float>(i / side)});
    o.AddComponent<platform::BoxCollider>(Vector3(1, 2, 1));
  }
}

// Eye-height rays from spots between the pillars, in varied directions, slightly downwards.
std::vector<platform::Ray> ProbeRays() {
  std::vector<platform::Ray> rays;
  for (int i = 0; i < 64; ++i) {
    const float yaw = static_cast<float>(i) * 0.7f;
    const Vector3 origin(1.5f + 3.0f * static_cast<float>(10 + i % 40), 1.7f,
                         1.5f + 3.0f * static_cast<float>(10 + (i * 7) % 40));
    rays.push_back({origin, glm::normalize(Vector3(std::sin(yaw), -0.15f, std::cos(yaw)))});
  }
  return rays;
}

// One nearest-hit ray cast (the game's look-at probe) among 10,000 static boxes; the argument is
// the maximum distance. Runs within a frame, after that frame's first query.
void BM_RaycastAmongStatics(benchmark::State& state) {
  Engine engine(Quiet());
  BuildGrid(engine, 10000);
  for (int i = 0; i < 90; ++i) engine.Tick(kDt);  // let the placed colliders settle
  const std::vector<platform::Ray> rays = ProbeRays();
  const auto maxDistance = static_cast<float>(state.range(0));
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const auto hit = engine.Physics().Raycast(rays[i++ % rays.size()], maxDistance);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit%"] =
      100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAmongStatics)->Arg(5)->Arg(100)->Unit(benchmark::kMicrosecond);

// A step (no bodies) followed by one ray, per frame: static colliders that stay still should add
// nothing to either.
void BM_StepThenRaycast(benchmark::State& state) {
  Engine engine(Quiet());
  BuildGrid(engine, static_cast<int>(state.range(0)));
  for (int i = 0; i < 90; ++i) engine.Tick(kDt);
  const std::vector<platform::Ray> rays = ProbeRays();
  std::size_t i = 0;
  for (auto _ : state) {
    engine.Physics().Step(kDt);
    benchmark::DoNotOptimize(engine.Physics().Raycast(rays[i++ % rays.size()], 5.0f));
  }
}
BENCHMARK(BM_StepThenRaycast)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One physics step with a handful of moving bodies among count static colliders: four
// kinematic boxes on a circle and four dynamic boxes falling onto the floor and reset on landing.
void BM_StepWithMovingBodies(benchmark::State& state) {
  Engine engine(Quiet());
  BuildGrid(engine, static_cast<int>(state.range(0)));
  std::vector<platform::SceneObject*> carried, dropped;
  for (int k = 0; k < 4; ++k) {
    platform::SceneObject& o = engine.CreateObject("Carried");
    o.AddComponent<platform::BoxCollider>(Vector3(0.5f, 0.5f, 0.5f));
    o.AddComponent<platform::Rigidbody>().SetKinematic(true);
    carried.push_back(&o);
    platform::SceneObject& d = engine.CreateObject("Dropped");
    d.SetPosition({31.5f + 6.0f * static_cast<float>(k), 4.0f, 31.5f});
    d.AddComponent<platform::BoxCollider>(Vector3(0.5f, 0.5f, 0.5f));
    d.AddComponent<platform::Rigidbody>();
    dropped.push_back(&d);
  }
  for (int i = 0; i < 90; ++i) engine.Tick(kDt);
  float t = 0;
  for (auto _ : state) {
    t += kDt;
    for (std::size_t k = 0; k < carried.size(); ++k) {
      const float a = t + static_cast<float>(k) * 1.57f;
      carried[k]->SetPosition({46.5f + 4.0f * std::cos(a), 1.5f, 46.5f + 4.0f * std::sin(a)});
    }
    for (platform::SceneObject* d : dropped) {
      if (d->Position().y < 0.5f) {
        d->SetPosition({d->Position().x, 4.0f, 31.5f});
        d->GetComponent<platform::Rigidbody>()->SetVelocity({0, 0, 0});
      }
    }
    engine.Physics().Step(kDt);
  }
}
BENCHMARK(BM_StepWithMovingBodies)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
