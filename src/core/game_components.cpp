#include "core/game_components.h"

#include "app/consent_script.h"
#include "app/splash.h"
#include "platform/content/registry.h"

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  registry.Register<ConsentScript>("ConsentScript");
  registry.Register<Splash>("Splash");
}
