// UiManagerWorld: a gameplay scene with the UI controller and the panels, buttons and labels
// it drives, on a 1920x1080 screen, with the game record loaded from the test's own folder and
// an in-memory preferences store. The scene is a registered builder, so reloading it builds
// everything again.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/game_world.h"
#include "game/missions/mission_script.h"
#include "game/missions/task_script.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/ui/delayed_counter.h"
#include "game/ui/ui_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"

namespace crewtest {

// Wires a UIManager by hand to freshly made scene objects and steps the engine at a fixed frame
// length. The constructor only prepares the engine and registers the scene builders; nothing is
// built until Open loads the gameplay scene, which runs BuildScene and then one frame. BuildScene
// sets canvasObject first, because the object helpers fall back to it as parent, and fills the
// panels before the parts that hang under them. The raw pointers ui, game and mission belong to
// the latest build, so a test reads them again after a reload. Game() adds the scene controller on
// demand, once per build.
class UiManagerWorld : public GameWorld {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  UiManagerWorld() {
    Launch();
    engine->SetPrefs(platform::Prefs::OpenInMemory(engine->GetLog()));
    engine->GetScreen().SetSize(1920, 1080);
    engine->Scenes().SetBuildList({"Consent", "SplashScreen", kGameplay, "EvidenceHunt"});
    // The builder calls BuildScene when the scene loads, not from this constructor, so an override
    // in a derived fixture is the one that runs. It captures the fixture, which therefore has to
    // outlive every load.
    engine->Scenes().RegisterBuilder(kGameplay, [this](platform::Engine&) {
      ++builds;
      BuildScene();
    });
    // Empty scenes are enough here: a test can follow the UI out of gameplay and check the result
    // with Scene().
    engine->Scenes().RegisterBuilder("SplashScreen", [](platform::Engine&) {});
    engine->Scenes().RegisterBuilder("EvidenceHunt", [](platform::Engine&) {});
  }
  // Destroys the objects while the engine and the fixture's members still exist.
  void TearDown() override { engine->DestroyAll(); }

  // Loads the gameplay scene and runs its first frame (the UI's start-up).
  void Open() {
    // A failed assertion leaves only Open, not the test that called it; on a first load ui would
    // then still be null.
    ASSERT_TRUE(engine->Scenes().LoadNow(kGameplay));
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(kFrame);
  }
  // Runs frames until `seconds` have passed since the start of the test's clock.
  void Until(double seconds) {
    while (engine->GetTime().unscaledTime + kFrame / 2 < seconds) engine->Tick(kFrame);
  }
  // The target is the current time plus seconds, and Until stops within half a frame of it, so
  // rounding in the clock does not add a frame. From 0, Seconds(0.05f) runs three frames: at 0.033
  // the check is 0.042 < 0.05 and it ticks once more, at 0.05 it is 0.058 and it stops. Zero or a
  // negative value runs none.
  void Seconds(float seconds) { Until(engine->GetTime().unscaledTime + seconds); }
  double Now() const { return engine->GetTime().unscaledTime; }

  const std::string& Scene() const { return engine->Scenes().ActiveScene().name; }
  int PrefIntOf(const std::string& key) { return PrefInt(*engine, key, -1); }
  // The save file's copy of a member of the record.
  platform::Json Saved(const char* member) { return SavedJson()[member]; }

  platform::SceneObject& Rect(const std::string& name, platform::SceneObject* parent = nullptr) {
    // Without a parent the object goes under the canvas of the current build, so canvasObject must
    // be set before this is called.
    platform::SceneObject& o = engine->CreateObject(name, parent ? parent : canvasObject);
    o.AddComponent<platform::RectTransform>().SetSizeDelta({400, 300});
    return o;
  }
  platform::SceneObject& Picture(const std::string& name, platform::SceneObject* parent = nullptr) {
    platform::SceneObject& o = Rect(name, parent);
    o.AddComponent<platform::Image>();
    return o;
  }
  platform::Text& Label(const std::string& name, platform::SceneObject* parent = nullptr) {
    return Rect(name, parent).AddComponent<platform::Text>();
  }
  platform::Button& Btn(const std::string& name, platform::SceneObject* parent = nullptr) {
    // The button shares its object with an Image, so Alpha works on it too; callers that need the
    // scene object take Object() of the result.
    platform::SceneObject& o = Picture(name, parent);
    return o.AddComponent<platform::Button>();
  }
  // A label that counts with a DelayedCounter.
  platform::Text& Counter(const std::string& name, platform::SceneObject* parent = nullptr) {
    platform::Text& label = Label(name, parent);
    label.Object().AddComponent<DelayedCounter>();
    return label;
  }
  float Alpha(const platform::Ref<platform::SceneObject>& o) {
    // Needs an object with an Image, such as one from Picture or Btn; a plain Rect has none.
    return o->GetComponent<platform::Image>()->color.a;
  }
  // World height of a panel's pivot in canvas units (the canvas scale is 1 at 1920x1080).
  float Y(const platform::Ref<platform::SceneObject>& o) { return o->Position().y; }
  platform::Vector2 Anchored(const platform::Ref<platform::SceneObject>& o) {
    return platform::FindRectTransform(*o)->AnchoredPosition();
  }

  // The scene controller the UI reaches, with a current mission. Its own lifecycle is held
  // back (component disabled, mission object inactive): these tests drive the UI alone.
  GameManager& Game() {
    // Later calls return the same controller until BuildScene clears the pointer. Call this after
    // Open, since a controller made earlier is forgotten by the load.
    if (game) return *game;
    platform::SceneObject& o = engine->CreateObject("GameManager");
    game = &o.AddComponent<GameManager>();
    game->SetEnabled(false);
    platform::SceneObject& m = engine->CreateObject("Mission");
    // Made inactive before the component is added, so the mission script is never on an active
    // object.
    m.SetActive(false);
    mission = &m.AddComponent<MissionScript>();
    game->CurrentMission = mission;
    return *game;
  }

  // Everything the UI controller drives, built fresh with each load of the scene.
  virtual void BuildScene() {
    // Cleared so that Game() makes a new controller and mission for this build instead of
    // returning those of the previous one.
    game = nullptr;
    mission = nullptr;
    canvasObject = &engine->CreateObject("Canvas");
    canvasObject->AddComponent<platform::Canvas>();
    platform::SceneObject& uiObject = engine->CreateObject("UI", canvasObject);
    ui = &uiObject.AddComponent<UIManager>();
    UIManager& u = *ui;
    u.ControlsPanel = &Rect("Controls");
    // Parents are read back from the fields just assigned, so each one has to be made before its
    // children.
    u.TasksPanel = &Rect("Tasks", u.ControlsPanel.Get());
    u.TasksGrid = &Rect("Grid", u.TasksPanel.Get());
    u.MissionNameTxt = &Label("MissionName", u.TasksPanel.Get());
    u.blackBg = &Picture("BlackBg");
    u.blackBg->SetActive(false);
    // These panels start hidden and are all named "Panel"; the labels and buttons below, also
    // those in BuildResult and BuildPrompts, are parented to several of them, so this loop stays
    // ahead of them.
    for (auto* panel : {&u.WelcomePanel, &u.BloodSelectionPanel, &u.LookAroundPanel,
                        &u.MoveAroundPanel, &u.InstructionsPanel, &u.ToolInstructionPanel,
                        &u.WorkingTaskPanel, &u.EvidenceHuntPanel, &u.CleanBloodStainPanel,
                        &u.CompletePanel, &u.FailPanel, &u.LoadingPanel, &u.SettingsPanel}) {
      *panel = &Rect("Panel");
      (*panel)->SetActive(false);
    }
    u.WelcomePanel->SetName("Welcome");
    u.ToolInsTitleTxt = &Label("ToolInsTitle", u.ToolInstructionPanel.Get());
    u.ToolInsDescTxt = &Label("ToolInsDesc", u.ToolInstructionPanel.Get());
    u.MissionPanel = &Picture("MissionPanel");
    u.MissionPanel->SetActive(false);
    u.MissionImg = &Rect("MissionImg", u.MissionPanel.Get());
    u.MissionText = &Label("MissionText", u.MissionImg.Get());
    u.SettingsBg = &Picture("SettingsBg");
    u.SettingsBg->SetActive(false);
    u.JoyStick = &Rect("JoyStick");
    u.JoyStick->SetActive(false);
    u.FillImg = Picture("Fill", u.LoadingPanel.Get()).GetComponent<platform::Image>();
    u.TimeToLoad = 1.0f;
    u.StarTxt = &Label("StarTxt");
    u.StoreBtn = &Rect("StoreBtn");
    u.EvidenceHuntBtn = &Rect("EvidenceHuntBtn");
    u.EvidenceHuntBtn->SetActive(false);
    // Both helpers hang their objects under panels assigned above, so they come last.
    BuildResult(u);
    BuildPrompts(u);
  }

 private:
  void BuildResult(UIManager& u) {
    u.LvlNameTxt = &Label("LvlName", u.CompletePanel.Get());
    u.LvlMoneyTxt = &Counter("LvlMoney", u.CompletePanel.Get());
    platform::SceneObject& stars = Rect("StarsGroup", u.CompletePanel.Get());
    u.LvlStarsTxt = &Counter("LvlStars", &stars);
    u.BottomButtons = &Rect("BottomButtons", u.CompletePanel.Get());
    u.DoubleRewardBtn = &Btn("Double", u.BottomButtons.Get()).Object();
    u.FailLvlNameTxt = &Label("FailName", u.FailPanel.Get());
    u.WatchVideoBtnForTime = &Rect("MoreTime");
    u.timeLeftTxt = &Label("TimeLeft");
    u.timeFillImg = Picture("TimeFill").GetComponent<platform::Image>();
    u.timeTxt = &Label("Time");
    // Static, because the UI is given its address: the template outlives each scene and each test.
    // Its lambda captures nothing, so it holds on to no fixture.
    static const platform::Template row{"TaskRow", [](platform::SceneObject& r) {
                                          r.AddComponent<platform::RectTransform>();
                                          r.AddComponent<TaskScript>();
                                          r.SetLocalScale({0.8f, 1.0f, 1.0f});
                                        }};
    u.TaskRow = &row;
  }
  void BuildPrompts(UIManager& u) {
    u.infoTxt = &Label("Info");
    u.infoTxt->Object().SetActive(false);
    u.ToolsButton = &Btn("ToolsButton", u.ControlsPanel.Get()).Object();
    u.ToolsBtn_Hand = &Picture("ToolsHand", u.ToolsButton.Get());
    u.ToolsBtn_Hand->SetActive(false);
    platform::SceneObject* bar = &Rect("ToolBar", u.ControlsPanel.Get());
    // Each pointer gets a tool button of its own under the bar. Only the pointer is stored in the
    // UI; its button is reachable as the pointer's parent.
    for (auto* pointer : {&u.HandsBtn_Hand, &u.SpongeBtn_Hand, &u.MopBtn_Hand, &u.TrashBtn_Hand,
                          &u.BucketBtn_Hand}) {
      platform::Button& tool = Btn("Tool", bar);
      *pointer = &Picture("Pointer", &tool.Object());
    }
    u.CleanInSinkObject = &Rect("Notice");
    u.CleanInSinkObject->SetActive(false);
    u.DirtyToolTitle = &Label("NoticeTitle", u.CleanInSinkObject.Get());
    u.DirtyToolDesc = &Label("NoticeDesc", u.CleanInSinkObject.Get());
    u.VideoBtn_cleanStain = &Btn("WatchStains", u.CleanBloodStainPanel.Get());
    u.skip_cleanStain = &Btn("SkipStains", u.CleanBloodStainPanel.Get());
    u.SkipAdsButton = &Rect("SkipAds");
    u.TaskNameTxt = &Label("WorkName", u.WorkingTaskPanel.Get());
    u.working_fillImg =
        Picture("WorkFill", u.WorkingTaskPanel.Get()).GetComponent<platform::Image>();
    u.TaskSpeedUpButton = &Btn("SpeedUp", u.WorkingTaskPanel.Get());
    u.SpeedUpPriceTxt = &Label("SpeedUpPrice", u.WorkingTaskPanel.Get());
  }

 protected:
  static constexpr const char* kGameplay = "Gameplay_CrimeScene";
  // Counted in the registered builder rather than in BuildScene, so overriding BuildScene does not
  // affect it: 1 after Open, 2 after one reload.
  int builds = 0;
  // None of these pointers own their objects, and all are null until the first build or, for game
  // and mission, the first call of Game().
  platform::SceneObject* canvasObject = nullptr;
  UIManager* ui = nullptr;
  GameManager* game = nullptr;
  MissionScript* mission = nullptr;
};

}  // namespace crewtest
