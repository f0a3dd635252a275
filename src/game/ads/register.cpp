#include "game/register.h"

#include "game/ads/app_open_toggle_manager.h"
#include "game/ads/app_state_handler.h"
#include "game/ads/time_base_inter_ads.h"
#include "platform/content/registry.h"

void RegisterAdsArea(platform::ComponentRegistry& registry) {
  registry.Register<TimeBaseInterAds>("TimeBaseInterAds");
  registry.Register<AppOpenToggleManager>("AppOpenToggleManager");
  registry.Register<AppStateHandler>("AppStateHandler");
}
