#include "game/register.h"

#include "game/ads/google_admob_controller.h"
#include "game/ads/max_ad_controller.h"
#include "platform/content/registry.h"

void RegisterAdsArea(platform::ComponentRegistry& registry) {
  registry.Register<GoogleAdMobController>("GoogleAdMobController");
  registry.Register<Max_AdController>("Max_AdController");
}
