// SceneWorld: a small gameplay scene for the scene controller's tests — the controller with the
// player, the safe house markers, two trucks, the four safe-house missions, a few jobs, the tool
// panel and the parts of the interface it writes to. Each test gets a new engine on its own data
// folder, with the data manager (so saves reach the file) and an in-memory preferences store.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/carry_world.h"
#include "common/game_world.h"
#include "game/core/game_data.h"
#include "game/missions/mission_script.h"
#include "game/missions/tutorial_manager.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/scene/tool_selector.h"
#include "game/store/store_controller.h"
#include "game/ui/ui_manager.h"
#include "platform/input/first_person_controller.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace crewtest {

// What the scene builder made, for the tests to look at (valid until the next load).
struct SceneParts {
  GameManager* gm = nullptr;
  UIManager* ui = nullptr;
  platform::SceneObject* player = nullptr;
  platform::FirstPersonController* walker = nullptr;
  ToolSelector* selector = nullptr;
  std::vector<MissionScript*> safeHouse;  // the four safe-house missions
  std::vector<MissionScript*> house;      // two House jobs
  std::vector<MissionScript*> office;     // one Office job
  std::vector<platform::SceneObject*> trucks;
  platform::SceneObject* prop = nullptr;  // a safe-house prop
  platform::SceneObject* toolsPanel = nullptr;
  platform::SceneObject* barFrame = nullptr;
  std::vector<platform::Button*> toolButtons;  // by Tools value
};

class SceneWorld : public GameWorld {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static inline const platform::Vector3 kPlayerHome{1.0f, 0.0f, 2.0f};
  static inline const platform::Vector3 kTruckHome{6.0f, 0.0f, 2.0f};

  SceneWorld() {
    Launch();
    engine->SetPrefs(platform::Prefs::OpenInMemory(engine->GetLog()));
    engine->Scenes().RegisterBuilder("Gameplay_CrimeScene",
                                     [this](platform::Engine& e) { Build(e); });
  }

  // Loads the scene; nothing has run its first frame yet.
  void LoadScene() { ASSERT_TRUE(engine->Scenes().LoadNow("Gameplay_CrimeScene")); }
  // Loads the scene and runs its first frame. By default the run has already shown the bank,
  // so the controller starts the scene at once.
  void StartScene(bool bankShown = true) {
    GameManager::RunState(*engine).startStore_Show = bankShown;
    LoadScene();
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(kFrame);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  GameManager& Gm() { return *parts.gm; }
  void Unlock(Tools tool) { SavePrefInt(*engine, ToolUnlockKey(static_cast<int>(tool)), 1); }
  // The controller goes on without an interface (the UI's object is destroyed at once).
  void RemoveUi() {
    engine->DestroyImmediate(&parts.ui->Object());
    parts.ui = nullptr;
  }

  SceneParts parts;

 private:
  platform::SceneObject& Obj(const std::string& name, platform::SceneObject* parent = nullptr,
                             bool active = true) {
    platform::SceneObject& o = engine->CreateObject(name, parent);
    o.SetActive(active);
    return o;
  }
  platform::SceneObject& Marker(const std::string& name, const platform::Vector3& at, float yaw) {
    platform::SceneObject& o = Obj(name);
    o.SetPositionAndRotation(at, platform::EulerToQuaternion(platform::Vector3(0, yaw, 0)));
    return o;
  }
  platform::Text* TextOn(const std::string& name, platform::SceneObject* parent = nullptr) {
    return &Obj(name, parent).AddComponent<platform::Text>();
  }
  MissionScript* Mission(const std::string& name, float x) {
    auto& m = Obj(name, nullptr, false).AddComponent<MissionScript>();
    m.MissionName = name;
    m.PlayerPos = &Marker(name + " start", platform::Vector3(x, 0, 0), 90.0f);
    m.VehiclePos = &Marker(name + " truck", platform::Vector3(x, 0, 5), 180.0f);
    m.Tasks = {{TaskType::RemoveStain, "Stains", 3, 0}, {TaskType::CollectTrash, "Trash", 2, 0}};
    return &m;
  }

  void Build(platform::Engine&) {
    parts = SceneParts{};
    BuildUi();
    auto& gm = Obj("GameManager").AddComponent<GameManager>();
    parts.gm = &gm;
    gm._Store = &Obj("Computer").AddComponent<StoreController>();
    gm._tutorial = &Obj("Tutorial").AddComponent<TutorialManager>();
    BuildPlayer(gm);
    gm.PlayerSafeHouse = &Marker("PlayerSafeHouse", kPlayerHome, 45.0f);
    gm.VehicleSafeHouse = &Marker("VehicleSafeHouse", kTruckHome, 0.0f);
    for (const char* name : {"Truck A", "Truck B"}) {
      platform::SceneObject& truck = Obj(name);
      Obj("Body", &truck).AddComponent<platform::MeshRenderer>();
      gm.Vehicles.push_back(&truck);
      parts.trucks.push_back(&truck);
    }
    for (const char* name : {"Collect Tools", "First Job", "Wash Tools", "Check Computer"}) {
      parts.safeHouse.push_back(Mission(name, 10.0f));
      gm.SafeHouseMissions.push_back(parts.safeHouse.back());
    }
    for (const char* name : {"Back Alley", "Motel Room"}) {
      parts.house.push_back(Mission(name, 40.0f));
      gm.HouseMissions.push_back(parts.house.back());
    }
    parts.office.push_back(Mission("Office Floor", 80.0f));
    gm.OfcMissions.push_back(parts.office.back());
    gm.Missions = gm.HouseMissions;
    parts.prop = &Obj("Safe house sofa");
    gm.SafeHouseProps.push_back(parts.prop);
    BuildToolPanel(gm);
    BuildSinkAndSense(gm);
  }

  void BuildUi() {
    auto& ui = Obj("Canvas").AddComponent<UIManager>();
    parts.ui = &ui;
    ui.MoneyTxt = TextOn("Money");
    ui.StarTxt = TextOn("Stars");
    ui.GameLevelTxt = TextOn("Level");
    ui.GameLevelFiller = &Obj("LevelBar").AddComponent<platform::Image>();
    ui.blackBg = &Obj("BlackBg", nullptr, false);
    ui.ControlsPanel = &Obj("ControlsPanel");
    ui.JoyStick = &Obj("JoyStick", ui.ControlsPanel.Get());
    ui.infoTxt = TextOn("Info");
  }

  void BuildPlayer(GameManager& gm) {
    platform::SceneObject& player = Obj("Player");
    parts.player = &player;
    parts.walker = &player.AddComponent<platform::FirstPersonController>();
    parts.selector = &player.AddComponent<ToolSelector>();
    gm._Player = &player;
    gm._playerTools = parts.selector;
  }

  // The tools button (also the interface's), the panel with one button per tool (lock overlay
  // first, then the tutorial pointer where there is one), the dirt bar and the notices.
  void BuildToolPanel(GameManager& gm) {
    UIManager& ui = *parts.ui;
    platform::SceneObject& toolsButton = Obj("ToolsButton", ui.ControlsPanel.Get());
    toolsButton.AddComponent<platform::Image>();
    toolsButton.AddComponent<platform::Button>();
    gm.ToolsBtn = &toolsButton;
    ui.ToolsButton = &toolsButton;
    ui.ToolsBtn_Hand = &Obj("ToolsBtn_Hand", &toolsButton);
    ui.ToolsBtn_Hand->AddComponent<platform::Image>();
    parts.toolsPanel = &Obj("ToolsPanel", nullptr, false);
    gm.ToolsPanel = parts.toolsPanel;
    const char* names[] = {"Hands", "Sponge", "Mop", "TrashBin", "Bucket", "Washer"};
    platform::Ref<platform::SceneObject>* pointers[] = {&ui.HandsBtn_Hand,  &ui.SpongeBtn_Hand,
                                                        &ui.MopBtn_Hand,    &ui.TrashBtn_Hand,
                                                        &ui.BucketBtn_Hand, nullptr};
    for (int i = 0; i < 6; ++i) {
      platform::SceneObject& holder = Obj(std::string(names[i]) + "Btn", parts.toolsPanel);
      auto& button = holder.AddComponent<platform::Button>();
      Obj("Lock", &holder);
      if (pointers[i] != nullptr)
        *pointers[i] = &Obj(std::string(names[i]) + "Btn_Hand", &holder, false);
      gm.toolsBtn.push_back(&button);
      parts.toolButtons.push_back(&button);
      platform::Sprite sprite;
      sprite.name = std::string("icon ") + names[i];
      gm.toolsSprites.push_back(&engine->Assets().AddSprite(sprite));
    }
    parts.barFrame = &Obj("ToolBar", nullptr, false);
    gm.ToolBarImg = &Obj("Fill", parts.barFrame).AddComponent<platform::Image>();
    gm.toolInfoTxt = TextOn("ToolInfoTxt");
    gm.toolInfoTxt->Object().SetActive(false);
    gm.DirtyTxt = &Obj("DirtyTxt", nullptr, false);
    gm.cleanTxt = TextOn("CleanTxt");
    gm.cleanTxt->Object().SetActive(false);
  }

  void BuildSinkAndSense(GameManager& gm) {
    gm.SinkCleanBtn = &Obj("SinkCleanBtn", nullptr, false).AddComponent<platform::Button>();
    gm.SinkCleanArrow = &Obj("SinkCleanArrow", nullptr, false);
    gm.CleanerSenseVal_object = &Obj("SensePrice");
    gm.CleanerSenseTime_object = &Obj("SenseTime", nullptr, false);
    gm.CleanerSense_valTxt = TextOn("SensePriceTxt", gm.CleanerSenseVal_object.Get());
    gm.CleanerSense_timeTxt = TextOn("SenseTimeTxt", gm.CleanerSenseTime_object.Get());
    gm.NoStarsObject = &Obj("NoStars", nullptr, false);
    gm.computerBtn = &Obj("ComputerBtn", nullptr, false).AddComponent<platform::Button>();
    gm.computerArrow = &Obj("ComputerArrow", nullptr, false);
  }
};

}  // namespace crewtest
