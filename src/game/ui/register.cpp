/*
 * Enters the counter and the gameplay UI controller in the component registry by name.
 */
#include "game/register.h"

#include "game/ui/delayed_counter.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"

void RegisterUiArea(platform::ComponentRegistry& registry) {
  registry.Register<DelayedCounter>("DelayedCounter");
  registry.Register<UIManager>("UIManager");
}
