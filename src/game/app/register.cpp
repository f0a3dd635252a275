/*
 * Adds the app area's components to the registry, each under a string that matches its class name.
 * The string is written separately from the type, so renaming a class does not change the name it
 * is registered under.
 */
#include "game/register.h"

#include "game/app/consent_script.h"
#include "game/app/enable_disable_handler.h"
#include "game/app/safe_area_handler.h"
#include "game/app/settings_panel.h"
#include "game/app/sound_manager.h"
#include "game/app/splash.h"
#include "game/app/swipe_detector.h"
#include "game/app/text_animation.h"
#include "platform/content/registry.h"

void RegisterAppArea(platform::ComponentRegistry& registry) {
  registry.Register<ConsentScript>("ConsentScript");
  registry.Register<Splash>("Splash");
  registry.Register<SoundManager>("SoundManager");
  registry.Register<Settings>("Settings");
  registry.Register<SwipeDetector>("SwipeDetector");
  registry.Register<SafeAreaHandler>("SafeAreaHandler");
  registry.Register<TextAnimation>("TextAnimation");
  registry.Register<Enable_Disable_Handler>("Enable_Disable_Handler");
}
