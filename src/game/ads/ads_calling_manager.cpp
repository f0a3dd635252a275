#include "game/ads/ads_calling_manager.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/render/animator.h"
#include "platform/render/assets.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

AdFlags& Ads_Calling_Manager::Flags(platform::Engine& engine) {
  return engine.Context<AdFlags>();
}
void Ads_Calling_Manager::ShowBanner1(platform::Engine&) { /* unbuilt */
}
void Ads_Calling_Manager::HideBanner1(platform::Engine&) { /* unbuilt */
}
void Ads_Calling_Manager::ShowBanner2(platform::Engine&) { /* unbuilt */
}
void Ads_Calling_Manager::HideBanner2(platform::Engine&) { /* unbuilt */
}
void Ads_Calling_Manager::ShowMediumBanner1(platform::Engine&) { /* unbuilt */
}
void Ads_Calling_Manager::HideMediumBanner1(platform::Engine&) { /* unbuilt */
}
void Ads_Calling_Manager::ShowMediumBanner2(platform::Engine&) { /* unbuilt */
}
void Ads_Calling_Manager::HideMediumBanner2(platform::Engine&) { /* unbuilt */
}
void Ads_Calling_Manager::ShowInterstitial(platform::Engine&) { /* unbuilt */
}
void Ads_Calling_Manager::showAppOpen(platform::Engine&) { /* unbuilt */
}
void Ads_Calling_Manager::ShowRewardedVideo(platform::Engine&, const std::string&) { /* unbuilt */
}
void Ads_Calling_Manager::GiveRewardedAd_Reward(platform::Engine&,
                                                const std::string&) { /* unbuilt */
}
