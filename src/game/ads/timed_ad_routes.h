// What the mediation controller changes on the timed ads when its full-screen ads end: the
// interstitial timer (TimeBaseInterAds) and the app-open focus timer (AppOpenToggleManager).
// Each timer registers itself here when it wakes, as the ad controllers do with the facade; a
// timer that is not there is skipped.
#pragma once

#include "platform/fwd.h"

// The interstitial timer as the mediation controller sees it.
class InterstitialTimerRoutes {
 public:
  virtual ~InterstitialTimerRoutes() = default;
  // The timer runs again (its timerIsRunning).
  virtual void RestartTimer() = 0;
  // One more mediation interstitial closed in this run (its AdCounter); returns the new count.
  virtual int CountClosedInterstitial() = 0;
  // The interval between timed interstitials from now on (its duration).
  virtual void SetInterval(float seconds) = 0;
};

// The app-open focus timer as the mediation controller sees it.
class AppOpenTimerRoutes {
 public:
  virtual ~AppOpenTimerRoutes() = default;
  // The focus timer runs again (its timerIsRunning).
  virtual void StartTimer() = 0;
};

// Static only: where the timers plug in. One of each per engine; a later registration replaces
// an earlier one, and a timer is forgotten once its component is destroyed.
class TimedAdRoutes {
 public:
  static void SetInterstitialTimer(platform::Engine& engine, const platform::Component& owner,
                                   InterstitialTimerRoutes& routes);
  static void SetAppOpenTimer(platform::Engine& engine, const platform::Component& owner,
                              AppOpenTimerRoutes& routes);
  // The registered timers, or null.
  static InterstitialTimerRoutes* InterstitialTimer(platform::Engine& engine);
  static AppOpenTimerRoutes* AppOpenTimer(platform::Engine& engine);
};
