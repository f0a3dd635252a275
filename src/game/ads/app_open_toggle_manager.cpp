#include "game/ads/app_open_toggle_manager.h"

#include "game/ads/ads_calling_manager.h"
#include "game/ads/app_open_requests.h"
#include "game/ads/timer_text.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/ui/text.h"

void AppOpenToggleManager::Start() {
  if (!RegisterSingleton()) return;  // a later copy: its object is on its way out
  timeRemaining = duration;
}

// Nothing else in the game depends on this timer; it only marks that its time is up.
void AppOpenToggleManager::Update() {
  if (!Registered() || !IsTimeBased || !timerIsRunning) return;
  timeRemaining -= GetEngine().GetTime().deltaTime;
  if (timeRemaining > 0.0f) return;
  timeRemaining = 0.0f;
  timerIsRunning = false;
  Is_AppOpen_Shown = true;
  timeRemaining = duration;
  GetLog().Info("Timer has ended!");
}

void AppOpenToggleManager::OnApplicationFocus(bool focused) {
  if (!focused || !Registered()) return;
  platform::Engine& engine = GetEngine();
  const AdFlags& flags = Ads_Calling_Manager::Flags(engine);
  // The player is coming back from a mediation full-screen ad, not from outside the game.
  if (flags.Is_Interstitial_Showing || flags.Is_Rewarded_Showing) return;
  Ads_Calling_Manager::HideBanner1(engine);
  RequestTimedAppOpen(engine, "focus");
  Is_AppOpen_Shown = false;
}

void AppOpenToggleManager::UpdateTimerText() {
  if (timerText) timerText->text = TimerText(timeRemaining);
}

void AppOpenToggleManager::Describe(platform::ClassBuilder<AppOpenToggleManager>& b) {
  b.Field("IsTimeBased", &AppOpenToggleManager::IsTimeBased)
      .Field("duration", &AppOpenToggleManager::duration)
      .Field("timerIsRunning", &AppOpenToggleManager::timerIsRunning)
      .Field("timerText", &AppOpenToggleManager::timerText)
      .Method("UpdateTimerText", &AppOpenToggleManager::UpdateTimerText);
}
