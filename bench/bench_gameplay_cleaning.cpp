// One held cleaning frame of the shipped game: the first job's mop held on its first stain, with
// the frame's two preferences writes (the stain's opacity, the mop's dirt) each committed to the
// store on disk. Under 100 us. The stain and the mop are set back to clean every simulated
// second (outside the timing) so the stain is never finished and the mop never full.
#include <benchmark/benchmark.h>

#include <string>

#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/mop_script.h"
#include "game/persistence/progress_keys.h"
#include "platform/engine.h"
#include "platform/prefs/prefs.h"
#include "shipped_game.h"

namespace {

using crewbench::ShippedGame;

constexpr int kFramesBetweenResets = 120;

void BM_ShippedHeldCleaningFrame(benchmark::State& state) {
  ShippedGame game;
  BloodStainScript* stain = nullptr;
  MopScript* mop = nullptr;
  platform::Prefs* prefs = nullptr;
  if (game.Play("to_truck") && game.Play("start_first_job") && game.Play("hold_mop")) {
    stain = game.Get<BloodStainScript>("Jobs/QuietSuburb/Props/CrimeScene/Blood1");
    mop = game.Get<MopScript>("Managers/Tools/Mop");
    prefs = game.GetEngine().GetPrefs();
  }
  if (game.Ok() && prefs == nullptr) game.Fail("the game has no preferences store");
  if (game.Ok() && !(mop->Mop && stain->Alpha() < 1.0f)) game.Fail("the mop is not cleaning");
  if (!game.Ok()) {
    state.SkipWithError(game.Error().c_str());
    return;
  }
  const std::string stainKey = stain->objectID + ProgressKeys::kCleanliness;
  const std::string mopKey = mop->toolID + ProgressKeys::kDirtiness;
  int frames = 0;
  float cleaned = 0.0f;
  for (auto _ : state) {
    if (++frames == kFramesBetweenResets) {
      state.PauseTiming();
      frames = 0;
      cleaned += 1.0f - stain->Alpha();
      stain->SetObjectAlpha(1.0f);
      mop->currentDirtiness = 0.0f;
      state.ResumeTiming();
    }
    game.Frame();
  }
  cleaned += 1.0f - stain->Alpha();
  // Both writes of the last frame are in the store.
  if (!(cleaned > 0.0f) || prefs->GetFloat(stainKey, -1.0f) != stain->Alpha() ||
      prefs->GetFloat(mopKey, -1.0f) != mop->currentDirtiness || mop->isDirty) {
    state.SkipWithError("the frames did not clean and store as a held mop does");
  }
}
// A fixed count (about half a second): each run plays the game up to the job first.
BENCHMARK(BM_ShippedHeldCleaningFrame)
    ->Iterations(10000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
