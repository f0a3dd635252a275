/*
 * Makes the ad area's components known to the registry, pairing each class with the name it is
 * registered under; the caller supplies the registry, and nothing is created or started here.
 */
#include "game/register.h"

#include "game/ads/app_open_toggle_manager.h"
#include "game/ads/app_state_handler.h"
#include "game/ads/google_admob_controller.h"
#include "game/ads/max_ad_controller.h"
#include "game/ads/time_base_inter_ads.h"
#include "platform/content/registry.h"

void RegisterAdsArea(platform::ComponentRegistry& registry) {
  registry.Register<GoogleAdMobController>("GoogleAdMobController");
  registry.Register<Max_AdController>("Max_AdController");
  registry.Register<TimeBaseInterAds>("TimeBaseInterAds");
  registry.Register<AppOpenToggleManager>("AppOpenToggleManager");
  registry.Register<AppStateHandler>("AppStateHandler");
}
