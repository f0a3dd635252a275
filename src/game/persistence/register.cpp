/*
 * Makes the data manager available to scene files by name.
 */
#include "game/register.h"

#include "game/persistence/data_manager.h"
#include "platform/content/registry.h"

void RegisterPersistenceArea(platform::ComponentRegistry& registry) {
  registry.Register<DataManager>("DataManager");
}
