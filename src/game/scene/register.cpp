/*
 * Enters the scene area's three component types in the registry, each under a string equal to its
 * class name.
 */
#include "game/register.h"

#include "game/scene/game_manager.h"
#include "game/scene/raycaster.h"
#include "game/scene/tool_selector.h"
#include "platform/content/registry.h"

void RegisterSceneArea(platform::ComponentRegistry& registry) {
  registry.Register<GameManager>("GameManager");
  registry.Register<Raycaster>("Raycaster");
  registry.Register<ToolSelector>("ToolSelector");
}
