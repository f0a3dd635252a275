#include "core/game_components.h"

#include "platform/content/registry.h"

void RegisterGameComponents(platform::ComponentRegistry& registry) {
  // Game components join this list as they are written.
  (void)registry;
}
