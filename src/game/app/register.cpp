#include "game/register.h"

#include "game/app/consent_script.h"
#include "game/app/splash.h"
#include "platform/content/registry.h"

void RegisterAppArea(platform::ComponentRegistry& registry) {
  registry.Register<ConsentScript>("ConsentScript");
  registry.Register<Splash>("Splash");
}
