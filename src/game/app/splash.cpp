/*
 * Resets the global time, audio and display settings, then fills a bar frame by frame and loads
 * the next scene. The time scale is set before the routine starts because the routine counts
 * scaled time: a scale left at 0 would keep it waiting forever.
 */
#include "game/app/splash.h"

#include "platform/app/application.h"
#include "platform/audio/audio_system.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/ui/image.h"

void Splash::Start() {
  platform::Engine& engine = GetEngine();
  engine.GetTime().timeScale = 1.0f;
  engine.Audio().SetPaused(false);
  engine.App().targetFrameRate = 120;
  engine.App().sleepTimeout = platform::SleepTimeout::NeverSleep;
  StartRoutine(StartGame());
}

platform::Routine Splash::StartGame() {
  float t = 0.0f;
  while (t < WaitTime) {
    // Drawn before the time is added, so the bar starts at 0. A WaitTime of 0 skips the loop, and
    // with it this division.
    if (fillImg) fillImg->SetFillAmount(t / WaitTime);
    t += GetEngine().GetTime().deltaTime;
    co_await platform::NextFrame();
  }
  GetEngine().Scenes().LoadScene(NextSceneName);
}

void Splash::Describe(platform::ClassBuilder<Splash>& b) {
  b.Field("NextSceneName", &Splash::NextSceneName)
      .Field("fillImg", &Splash::fillImg)
      .Field("WaitTime", &Splash::WaitTime);
}
