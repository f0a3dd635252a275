/*
 * Ties the names written in scene files to the game's component classes, after the game data's
 * enumerations; changing a string here breaks scenes that use it.
 */
#include "core/game_components.h"

#include "analytics/logger.h"
#include "app/consent_script.h"
#include "app/splash.h"
#include "core/game_data.h"
#include "persistence/data_manager.h"
#include "platform/content/registry.h"

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  RegisterGameDataEnums(registry);
  registry.Register<DataManager>("DataManager");
  registry.Register<LogSettings>("LogSettings");
  registry.Register<ConsentScript>("ConsentScript");
  registry.Register<Splash>("Splash");
}
