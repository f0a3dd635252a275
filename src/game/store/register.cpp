#include "game/register.h"

#include "game/store/hero_handler_script.h"
#include "game/store/store_controller.h"
#include "game/store/store_handler_script.h"
#include "platform/content/registry.h"

void RegisterStoreArea(platform::ComponentRegistry& registry) {
  registry.Register<HeroHandlerScript>("HeroHandlerScript");
  registry.Register<StoreController>("StoreController");
  registry.Register<StoreHandlerScript>("StoreHandlerScript");
}
