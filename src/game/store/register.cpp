#include "game/register.h"

#include "game/store/buy_power.h"
#include "game/store/hero_fame_script.h"
#include "game/store/hero_handler_script.h"
#include "game/store/hero_skills_script.h"
#include "game/store/store_controller.h"
#include "game/store/store_handler_script.h"
#include "platform/content/registry.h"

void RegisterStoreArea(platform::ComponentRegistry& registry) {
  registry.Register<BuyPower>("BuyPower");
  registry.Register<HeroFameScript>("HeroFameScript");
  registry.Register<HeroHandlerScript>("HeroHandlerScript");
  registry.Register<HeroSkillsScript>("HeroSkillsScript");
  registry.Register<StoreController>("StoreController");
  registry.Register<StoreHandlerScript>("StoreHandlerScript");
}
