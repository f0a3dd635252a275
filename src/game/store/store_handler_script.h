// StoreHandlerScript: the computer's store page with its three tabs (tools, safe house, trucks).
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class CarsPanelScript;
class SafeHousePanelScript;
class StoreToolsScript;

// Shows one panel at a time; the chosen tab is drawn larger than the other two.
class StoreHandlerScript : public platform::Component {
 public:
  platform::Ref<platform::Button> ToolsBtn;
  platform::Ref<platform::Button> SafeHouseBtn;
  platform::Ref<platform::Button> CarsBtn;
  platform::Ref<StoreToolsScript> ToolsPanel;
  platform::Ref<SafeHousePanelScript> SafeHousePanel;
  platform::Ref<CarsPanelScript> CarsPanel;

  void Init();  // the tabs' listeners afresh, then the tools panel
  void EnableTools();
  void EnableSafeHouse();
  void EnableCars();
  void DisableAllPanels();

  static void Describe(platform::ClassBuilder<StoreHandlerScript>& b);
};
