/*
 * Enters the store area's components in the registry, each class under a string name equal to its
 * own.
 */
#include "game/register.h"

#include "game/store/buy_power.h"
#include "game/store/buy_store_product.h"
#include "game/store/cars_panel_script.h"
#include "game/store/hero_fame_script.h"
#include "game/store/hero_handler_script.h"
#include "game/store/hero_skills_script.h"
#include "game/store/safe_house_finish.h"
#include "game/store/safe_house_panel_script.h"
#include "game/store/store_controller.h"
#include "game/store/store_handler_script.h"
#include "game/store/store_tools_script.h"
#include "platform/content/registry.h"

// The string is separate from the template argument: renaming a class leaves its registered name
// as it was, so change the two together only if nothing still looks up the old name. The calls
// stand in alphabetical order, and none uses the result of another.
void RegisterStoreArea(platform::ComponentRegistry& registry) {
  registry.Register<BuyPower>("BuyPower");
  registry.Register<BuyStoreProduct>("BuyStoreProduct");
  registry.Register<CarsPanelScript>("CarsPanelScript");
  registry.Register<HeroFameScript>("HeroFameScript");
  registry.Register<HeroHandlerScript>("HeroHandlerScript");
  registry.Register<HeroSkillsScript>("HeroSkillsScript");
  registry.Register<SafeHouseFinish>("SafeHouseFinish");
  registry.Register<SafeHousePanelScript>("SafeHousePanelScript");
  registry.Register<StoreController>("StoreController");
  registry.Register<StoreHandlerScript>("StoreHandlerScript");
  registry.Register<StoreToolsScript>("StoreToolsScript");
}
