#include "game/ads/time_base_inter_ads.h"

#include <string>

#include "game/ads/ads_calling_manager.h"
#include "game/ads/timer_text.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/ui/text.h"

namespace {

// The run's count of closed mediation interstitials.
struct InterstitialCounter {
  int AdCounter = 0;
};

constexpr int kCountdownFrom = 3;

}  // namespace

int& TimeBaseInterAds::AdCounter(platform::Engine& engine) {
  return engine.Context<InterstitialCounter>().AdCounter;
}

void TimeBaseInterAds::Start() {
  if (!RegisterSingleton()) return;  // a later copy: its object is on its way out
  timeRemaining = duration;
}

void TimeBaseInterAds::Update() {
  // A later copy counts nothing in the frame before its object goes.
  if (!Registered()) return;
  // The ad pause of the UI freezes the remaining time; it does not reset it.
  if (Ads_Calling_Manager::Flags(GetEngine()).StopInterstitialAds || !timerIsRunning) return;
  if (timeRemaining > 0.0f) {
    timeRemaining -= GetEngine().GetTime().deltaTime;
    return;
  }
  timeRemaining = 0.0f;
  timerIsRunning = false;
  TimerEnded();
}

void TimeBaseInterAds::TimerEnded() {
  Is_Inter_Shown = true;
  timeRemaining = duration;
  showInterAd();
  GetLog().Info("Inter Timer has ended!");
}

void TimeBaseInterAds::showInterAd() {
  GetLog().Info("show 3 2 1 panel");
  StartRoutine(StartCallingInterstitial());
}

// In game time: a paused game (time scale 0) holds the countdown too.
platform::Routine TimeBaseInterAds::StartCallingInterstitial() {
  if (AdLoadingTimer) AdLoadingTimer->SetActive(true);
  for (int n = kCountdownFrom; n > 0; --n) {
    if (Timer) Timer->text = std::to_string(n);
    co_await platform::WaitSeconds{1.0f};
  }
  if (AdLoadingTimer) AdLoadingTimer->SetActive(false);
  platform::Engine& engine = GetEngine();
  Ads_Calling_Manager::ShowInterstitial(engine);
  // The mediation controller marks an interstitial it put on screen at once; its close (or a
  // failure to show it) restarts the timer. When none was ready, or no controller is there,
  // nothing would ever restart it: the next one comes a whole interval later instead.
  if (!Ads_Calling_Manager::Flags(engine).Is_Interstitial_Showing) {
    GetLog().Info("No interstitial was shown: the timer starts again");
    timerIsRunning = true;
  }
}

void TimeBaseInterAds::ResetTimer() {
  timerIsRunning = false;
  Is_Inter_Shown = false;
  timeRemaining = duration;
}

void TimeBaseInterAds::UpdateTimerText() {
  if (timerText) timerText->text = TimerText(timeRemaining);
}

void TimeBaseInterAds::Describe(platform::ClassBuilder<TimeBaseInterAds>& b) {
  b.Field("duration", &TimeBaseInterAds::duration)
      .Field("timerIsRunning", &TimeBaseInterAds::timerIsRunning)
      .Field("AdLoadingTimer", &TimeBaseInterAds::AdLoadingTimer)
      .Field("Timer", &TimeBaseInterAds::Timer)
      .Field("timerText", &TimeBaseInterAds::timerText)
      .Method("ResetTimer", &TimeBaseInterAds::ResetTimer)
      .Method("UpdateTimerText", &TimeBaseInterAds::UpdateTimerText);
}
