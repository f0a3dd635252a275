/*
 * Switches the store page between its tools, safe house and cars panels, with the chosen tab
 * enlarged. Init wires the tab buttons and opens the tools panel; after that each click goes
 * through its Enable method into ShowPanel, which clears the page and then sets up the chosen
 * panel. No field records the choice: it lives in the objects' active flags and the tabs' scales.
 */
#include "game/store/store_handler_script.h"

#include "game/app/sound_manager.h"
#include "game/store/cars_panel_script.h"
#include "game/store/safe_house_panel_script.h"
#include "game/store/store_tools_script.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace {

// Absolute local scales, not factors on the current size, so repeated switching cannot add up: a
// tab goes from 1.25 to 0.9 and back to exactly 1.25.
constexpr float kChosenTabScale = 1.25f;
constexpr float kOtherTabScale = 0.9f;

void ScaleTab(const platform::Ref<platform::Button>& tab, float scale) {
  if (tab) tab->Object().SetLocalScale({scale, scale, scale});
}

// Plays the click, hides every panel, then shows panel with its tab drawn larger and lays it out.
template <class Panel>
void ShowPanel(StoreHandlerScript& page, const platform::Ref<Panel>& panel,
               const platform::Ref<platform::Button>& tab) {
  // Init comes through here too by way of EnableTools, so opening the page also plays the click.
  if (SoundManager* sound = SoundManager::Find(page.GetEngine())) sound->PlaySfx(sound->click);
  // Has to precede the chosen tab's scaling, because it sets all three tabs to 0.9 and would undo
  // the 1.25.
  page.DisableAllPanels();
  ScaleTab(tab, kChosenTabScale);
  if (!panel) return;
  panel->Object().SetActive(true);
  // Runs at every showing, not just the first, so a panel's Init has to bear repeated calls.
  panel->Init();
}

}  // namespace

void StoreHandlerScript::Init() {
  if (ToolsBtn) {
    // Drops the connection of an earlier Init; otherwise one click would switch the panel twice
    // after the page is opened again.
    ToolsBtn->onClick.DisconnectListeners();
    ToolsBtn->onClick.Connect(*this, [this] { EnableTools(); });
  }
  if (SafeHouseBtn) {
    SafeHouseBtn->onClick.DisconnectListeners();
    SafeHouseBtn->onClick.Connect(*this, [this] { EnableSafeHouse(); });
  }
  if (CarsBtn) {
    CarsBtn->onClick.DisconnectListeners();
    CarsBtn->onClick.Connect(*this, [this] { EnableCars(); });
  }
  EnableTools();
}

void StoreHandlerScript::EnableTools() {
  ShowPanel(*this, ToolsPanel, ToolsBtn);
}

void StoreHandlerScript::EnableSafeHouse() {
  ShowPanel(*this, SafeHousePanel, SafeHouseBtn);
}

void StoreHandlerScript::EnableCars() {
  ShowPanel(*this, CarsPanel, CarsBtn);
}

// Called on its own, this leaves the page with no panel shown and no tab enlarged.
void StoreHandlerScript::DisableAllPanels() {
  if (ToolsPanel) ToolsPanel->Object().SetActive(false);
  if (SafeHousePanel) SafeHousePanel->Object().SetActive(false);
  if (CarsPanel) CarsPanel->Object().SetActive(false);
  ScaleTab(ToolsBtn, kOtherTabScale);
  ScaleTab(SafeHouseBtn, kOtherTabScale);
  ScaleTab(CarsBtn, kOtherTabScale);
}

void StoreHandlerScript::Describe(platform::ClassBuilder<StoreHandlerScript>& b) {
  b.Field("ToolsBtn", &StoreHandlerScript::ToolsBtn)
      .Field("SafeHouseBtn", &StoreHandlerScript::SafeHouseBtn)
      .Field("CarsBtn", &StoreHandlerScript::CarsBtn)
      .Field("ToolsPanel", &StoreHandlerScript::ToolsPanel)
      .Field("SafeHousePanel", &StoreHandlerScript::SafeHousePanel)
      .Field("CarsPanel", &StoreHandlerScript::CarsPanel)
      .Method("Init", &StoreHandlerScript::Init)
      .Method("EnableTools", &StoreHandlerScript::EnableTools)
      .Method("EnableSafeHouse", &StoreHandlerScript::EnableSafeHouse)
      .Method("EnableCars", &StoreHandlerScript::EnableCars)
      .Method("DisableAllPanels", &StoreHandlerScript::DisableAllPanels);
}
