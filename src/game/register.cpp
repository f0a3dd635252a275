#include "game/register.h"

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  RegisterCoreArea(registry);         // the game record's enumerations
  RegisterPersistenceArea(registry);  // the data manager
  RegisterAppArea(registry);          // consent and splash
  RegisterAnalyticsArea(registry);    // the event log's settings
}
