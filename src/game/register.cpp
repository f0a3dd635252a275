#include "game/register.h"

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  RegisterCoreArea(registry);         // the game record's enumerations
  RegisterPersistenceArea(registry);  // the data manager
  RegisterAppArea(registry);          // consent and splash
  RegisterAnalyticsArea(registry);    // analytics, push messages, the event log
  RegisterSceneArea(registry);        // the scene controller, the look-at probe, tool animations
  RegisterCleaningArea(registry);     // stains, tools, bucket, trash, bodies, truck, mover, doors
  RegisterMissionsArea(registry);     // job board, missions, task rows, tutorials
  RegisterUiArea(registry);           // the gameplay UI and its count-up figures
  RegisterStoreArea(registry);        // the computer
  RegisterAdsArea(registry);          // the ad controllers, timed ads and app-state notices
  RegisterMinigameArea(registry);     // the evidence hunt
}
