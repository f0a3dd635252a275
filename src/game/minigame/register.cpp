/*
 * Registers the evidence hunt's components, each under a string spelled like its class. A new
 * component type of this area needs its own line here, along with the include that declares it, to
 * be registered by this call.
 */
#include "game/register.h"

#include "game/minigame/background_scaler.h"
#include "game/minigame/fan_rotation.h"
#include "game/minigame/game_manager_fh.h"
#include "game/minigame/hidden_object.h"
#include "game/minigame/pan_zoom.h"
#include "game/minigame/timer.h"
#include "game/minigame/ui_object.h"
#include "platform/content/registry.h"

void RegisterMinigameArea(platform::ComponentRegistry& registry) {
  registry.Register<BackgroundScaler>("BackgroundScaler");
  registry.Register<FanRotation>("FanRotation");
  registry.Register<GameManagerFH>("GameManagerFH");
  registry.Register<HiddenObject>("HiddenObject");
  registry.Register<PanZoom>("PanZoom");
  registry.Register<Timer>("Timer");
  registry.Register<UiObject>("UiObject");
}
