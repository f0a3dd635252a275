// Headless frames of the shipped gameplay scene during its first House job: the player in the
// room, the mop out and offered on a stain (probe, every component, routines, tweens, physics).
// Under 0.25 ms as shipped; with 10x and 100x the job's stains, trash and bodies (copies from the
// content's templates placed in the room) the frame should grow far less than the scene does.
// The same frame in the board's busiest job (the most to clean and the most props, counted in
// the scene, whichever list it is on) is also under 0.25 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "shipped_game.h"

namespace {

using crewbench::ShippedGame;

constexpr const char* kCrimeScene = "Jobs/QuietSuburb/Props/CrimeScene";
constexpr const char* kStain = "Jobs/QuietSuburb/Props/CrimeScene/Blood1";
constexpr const char* kMopOffer = "Canvas/ActionLayer/MopCleanButton";

// The first job running with its crime scene `times` as full.
class RunningJob {
 public:
  explicit RunningJob(int times) {
    if (!game.Play("to_truck") || !game.Play("start_first_job")) return;
    if (!OfferShown()) {
      game.Fail("the mop is not offered on the first stain");
      return;
    }
    platform::SceneObject* scene = game.At(kCrimeScene);
    platform::SceneObject* stain = game.At(kStain);
    platform::Camera* camera = platform::Camera::Main(game.GetEngine());
    if (scene == nullptr || stain == nullptr || camera == nullptr) {
      game.Fail("no crime scene, stain or camera");
      return;
    }
    if (times > 1) {
      crewbench::FillCrimeScene(game, *scene, times, camera->Object().Position(),
                                stain->Position());
      // The copies start and the bodies come to rest before anything is measured.
      game.Frames(static_cast<int>(4.0f / crewbench::kFrame));
    }
    count = crewbench::CountCrimeScene(*scene);
    if (!OfferShown()) game.Fail("the copies hide the first stain from the player");
  }

  bool OfferShown() {
    platform::SceneObject* offer = game.GetEngine().FindByPath(kMopOffer);
    return offer != nullptr && offer->ActiveInHierarchy();
  }
  int AwakeBodies() {
    int awake = 0;
    for (auto* body : game.GetEngine().FindObjectsOfType<platform::Rigidbody>()) {
      if (!body->IsKinematic() && !body->IsSleeping()) ++awake;
    }
    return awake;
  }

  ShippedGame game;
  crewbench::CrimeSceneCount count;
};

void BM_ShippedJobFrame(benchmark::State& state) {
  RunningJob job(static_cast<int>(state.range(0)));
  if (!job.game.Ok()) {
    state.SkipWithError(job.game.Error().c_str());
    return;
  }
  for (auto _ : state) job.game.Frame();
  if (!job.OfferShown()) state.SkipWithError("the mop offer went away while measuring");
  state.counters["objects"] = static_cast<double>(job.game.GetEngine().ObjectCount());
  state.counters["stains"] = job.count.stains;
  state.counters["trash"] = job.count.trash;
  state.counters["bodies"] = job.count.bodies;
  state.counters["awake_bodies"] = job.AwakeBodies();
}
// Fixed iteration counts (about half a second each): every run plays the game up to the job
// first, so the usual search for a count, one run per guess, would mostly measure nothing.
BENCHMARK(BM_ShippedJobFrame)->Arg(1)->Arg(10)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShippedJobFrame)->Arg(100)->Iterations(4000)->Unit(benchmark::kMicrosecond);

// The board's busiest job running: the safe house's lessons done, the job started from the
// board, the mop out and the job's first stain in view.
class BusiestJobRunning {
 public:
  BusiestJobRunning() {
    if (!game.Play("to_truck")) return;
    job = crewbench::BusiestJob(game);
    if (!game.Ok() || !crewbench::StartJobWithMop(game, job)) return;
    // The job's bodies come to rest and its panels settle before anything is measured.
    game.Frames(static_cast<int>(2.0f / crewbench::kFrame));
  }
  ShippedGame game;
  crewbench::JobPick job;
};

void BM_BusiestJobFrame(benchmark::State& state) {
  BusiestJobRunning running;
  if (!running.game.Ok()) {
    state.SkipWithError(running.game.Error().c_str());
    return;
  }
  for (auto _ : state) running.game.Frame();
  platform::SceneObject* offer = running.game.GetEngine().FindByPath(kMopOffer);
  state.SetLabel(running.job.name);
  state.counters["objects"] = static_cast<double>(running.game.GetEngine().ObjectCount());
  state.counters["to_clean"] = running.job.toClean;
  state.counters["props"] = running.job.props;
  state.counters["mop_offered"] = offer != nullptr && offer->ActiveInHierarchy() ? 1 : 0;
}
BENCHMARK(BM_BusiestJobFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
