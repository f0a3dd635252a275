// TimeBaseInterAds: the interstitial shown at a fixed interval of play, announced by a "3 2 1"
// countdown panel.
#pragma once

#include "game/core/singleton.h"
#include "platform/fwd.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

// Persistent singleton, registered on its first frame (a later copy destroys its object); reached
// through TimeBaseInterAds::Find(engine). Its timer stops when it ends and runs again when the
// mediation controller reports an interstitial closed or failed to show, when the UI's ad pause
// ends, or at once when the timed request showed nothing.
class TimeBaseInterAds : public SingletonDoNotDestroy<TimeBaseInterAds> {
 public:
  float duration = 60.0f;  // seconds between timed interstitials
  float timeRemaining = 0.0f;
  bool timerIsRunning = true;
  platform::Ref<platform::SceneObject> AdLoadingTimer;  // the countdown panel
  platform::Ref<platform::Text> Timer;                  // the number on the panel
  platform::Ref<platform::Text> timerText;              // optional mm:ss of timeRemaining
  bool Is_Inter_Shown = false;

  // Mediation interstitials closed in this run (the mediation controller counts them; past 10
  // it shortens duration). One count per engine.
  static int& AdCounter(platform::Engine& engine);

  void Awake() override {}  // registers on the first frame, not on creation
  void Start() override;
  void Update() override;  // the interstitial timer

  void TimerEnded();
  void showInterAd();
  platform::Routine StartCallingInterstitial();
  void ResetTimer();
  void UpdateTimerText();

  static void Describe(platform::ClassBuilder<TimeBaseInterAds>& b);

 private:
  bool Registered() const { return Find(GetEngine()) == this; }
};
