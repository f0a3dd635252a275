// HuntScene: an evidence-hunt scene built in code — an orthographic camera with PanZoom, the
// levels (a picture with a BackgroundScaler and its items), the list strip with its entry
// template, the countdown and the result, time-up and loading panels. It registers itself as the
// engine's "EvidenceHunt" scene, so loading that scene (again) builds it (again). No test
// framework here: the benchmarks build the same scene.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/minigame/background_scaler.h"
#include "game/minigame/game_manager_fh.h"
#include "game/minigame/hidden_object.h"
#include "game/minigame/pan_zoom.h"
#include "game/minigame/timer.h"
#include "game/minigame/ui_object.h"
#include "game/ui/delayed_counter.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/assets.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace crewtest {

// What a hunt scene holds.
struct HuntOptions {
  // Per level, the names of its items (one item per name, in this order).
  std::vector<std::vector<std::string>> levels{{"Knife", "Gun", "Phone", "Wallet", "Key"}};
  platform::Vector2 picturePixels{1920, 1080};  // the picture's size (its shape)
  bool isUsingName = false;
  int cashReward = 100;
  int starReward = 2;
  float seconds = 150.0f;
  bool withTemplate = true;  // the list-entry template is set
  bool withParent = true;    // m_UIParent is set
};

class HuntScene {
 public:
  static constexpr const char* kScene = "EvidenceHunt";
  static constexpr const char* kGameplay = "Gameplay_CrimeScene";
  static constexpr float kCameraSize = 5.0f;

  HuntScene(platform::Engine& engine, HuntOptions options)
      : engine_(engine), options_(std::move(options)) {
    platform::AssetLibrary& assets = engine_.Assets();
    picture_ = &assets.AddSprite(platform::Sprite{"HuntPicture", nullptr, options_.picturePixels});
    itemSprite_ = &assets.AddSprite(platform::Sprite{"HuntItem", nullptr, {100, 100}});
    outlineSprite_ = &assets.AddSprite(platform::Sprite{"HuntOutline", nullptr, {110, 110}});
    engine_.Scenes().SetBuildList({"Consent", "SplashScreen", kGameplay, kScene});
    engine_.Scenes().RegisterBuilder(kScene, [this](platform::Engine&) {
      ++builds;
      Build();
    });
    engine_.Scenes().RegisterBuilder(kGameplay, [](platform::Engine&) {});
  }
  HuntScene(const HuntScene&) = delete;
  HuntScene& operator=(const HuntScene&) = delete;

  HuntOptions& Options() { return options_; }

  // Loads the scene at once and runs its first frame (the hunt's start).
  bool Open(float dt = 1.0f / 60.0f) {
    if (!engine_.Scenes().LoadNow(kScene)) return false;
    engine_.Tick(dt);
    return true;
  }

  // The screen point of a world point, through the hunt's camera.
  platform::Vector2 ScreenOf(const platform::Vector3& world) const {
    const platform::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  platform::Vector2 ScreenOf(const HiddenObject& item) const {
    return ScreenOf(item.Object().Position());
  }
  // The item of the current level with this name (the first one).
  HiddenObject* Item(const std::string& name, std::size_t level = 0) const {
    for (HiddenObject* item : items[level]) {
      if (item->m_ObjectName == name) return item;
    }
    return nullptr;
  }
  // A press and a release at a screen point, with the frames that route them.
  void TapAt(platform::Vector2 px, float dt = 1.0f / 60.0f) {
    engine_.GetInput().InjectPointerDown(px);
    engine_.GetInput().InjectPointerUp(px);
    engine_.Tick(dt);
    engine_.Tick(dt);
  }
  // A press at `from`, `steps` moves along the line to `to` (a frame each) and the release there.
  void DragAt(platform::Vector2 from, platform::Vector2 to, int steps = 8,
              float dt = 1.0f / 60.0f) {
    platform::Input& input = engine_.GetInput();
    input.InjectPointerDown(from);
    engine_.Tick(dt);
    for (int i = 1; i <= steps; ++i) {
      input.InjectPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
      engine_.Tick(dt);
    }
    input.InjectPointerUp(to);
    engine_.Tick(dt);
  }

  // --- what the last build made -----------------------------------------------------------------
  int builds = 0;
  GameManagerFH* hunt = nullptr;
  PanZoom* panZoom = nullptr;
  platform::Camera* camera = nullptr;
  Timer* timer = nullptr;
  std::vector<platform::SceneObject*> levels;
  std::vector<platform::SceneObject*> pictures;
  std::vector<std::vector<HiddenObject*>> items;
  platform::SceneObject* listParent = nullptr;
  platform::Text* timerText = nullptr;
  platform::Text* moneyTxt = nullptr;
  platform::Text* starsTxt = nullptr;
  platform::SceneObject* hintBtn = nullptr;
  platform::SceneObject* timeUpPanel = nullptr;
  platform::SceneObject* completePanel = nullptr;
  platform::SceneObject* bottomButtons = nullptr;
  platform::SceneObject* doubleBtn = nullptr;
  platform::SceneObject* loadingPanel = nullptr;
  const platform::Sprite* itemSprite() const { return itemSprite_; }

 private:
  // Everything of the scene; lifecycle calls wait until it is all built (scene loading).
  void Build() {
    levels.clear();
    pictures.clear();
    items.clear();
    platform::SceneObject& view = engine_.CreateObject("Main Camera");
    view.SetTag("MainCamera");
    view.SetPosition({0, 0, -10});
    camera = &view.AddComponent<platform::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kCameraSize;
    panZoom = &view.AddComponent<PanZoom>();
    for (std::size_t l = 0; l < options_.levels.size(); ++l) BuildLevel(l);
    BuildUi();
  }

  void BuildLevel(std::size_t index) {
    platform::SceneObject& level = engine_.CreateObject("Level" + std::to_string(index));
    levels.push_back(&level);
    platform::SceneObject& picture = engine_.CreateObject("Picture", &level);
    picture.AddComponent<platform::SpriteRenderer>().sprite = picture_;
    picture.AddComponent<BackgroundScaler>();
    pictures.push_back(&picture);
    items.emplace_back();
    const std::vector<std::string>& names = options_.levels[index];
    for (std::size_t i = 0; i < names.size(); ++i) {
      // In a row across the middle of the picture, 2 units apart, in front of it.
      platform::SceneObject& o = engine_.CreateObject(names[i] + std::to_string(i), &level);
      o.SetPosition(
          {-7.0f + 2.0f * static_cast<float>(i % 8), -1.5f * static_cast<float>(i / 8), -1.0f});
      o.AddComponent<platform::SpriteRenderer>().sprite = itemSprite_;
      o.AddComponent<platform::BoxCollider>(platform::Vector3(1.0f, 1.0f, 0.2f));
      HiddenObject& item = o.AddComponent<HiddenObject>();
      item.m_ObjectName = names[i];
      platform::SceneObject& outline = engine_.CreateObject("Outline", &o);
      outline.AddComponent<platform::SpriteRenderer>().sprite = outlineSprite_;
      item.outline = &outline;
      items.back().push_back(&item);
    }
  }

  platform::SceneObject& Rect(const std::string& name, platform::SceneObject* parent,
                              platform::Vector2 anchored, platform::Vector2 size) {
    platform::SceneObject& o = engine_.CreateObject(name, parent);
    platform::RectTransform& rect = o.AddComponent<platform::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchored);
    return o;
  }
  platform::SceneObject& Picture(const std::string& name, platform::SceneObject* parent,
                                 platform::Vector2 anchored, platform::Vector2 size) {
    platform::SceneObject& o = Rect(name, parent, anchored, size);
    o.AddComponent<platform::Image>();
    return o;
  }
  platform::Text& Counter(const std::string& name, platform::SceneObject* parent) {
    platform::SceneObject& o = Rect(name, parent, {0, 0}, {300, 80});
    platform::Text& label = o.AddComponent<platform::Text>();
    o.AddComponent<DelayedCounter>();
    return label;
  }

  void BuildUi() {
    platform::SceneObject& canvasObject = engine_.CreateObject("Canvas");
    canvasObject.AddComponent<platform::Canvas>();
    platform::SceneObject& gm = engine_.CreateObject("GameManagerFH");
    gm.AddComponent<platform::AudioSource>();
    hunt = &gm.AddComponent<GameManagerFH>();
    GameManagerFH& h = *hunt;
    for (platform::SceneObject* level : levels) h.levels.emplace_back(level);
    h.Cam_PanZoom = panZoom;
    h.objectFound = &objectFound_;
    h.objectCollect = &objectCollect_;
    h.isUsingName = options_.isUsingName;
    h.CashReward = options_.cashReward;
    h.StarReward = options_.starReward;
    h.TimeToLoad = 0.5f;
    // The strip along the top of the screen, clear of the items.
    listParent = &Rect("List", &canvasObject, {0, 460}, {1200, 140});
    auto& grid = listParent->AddComponent<platform::GridLayoutGroup>();
    grid.cellSize = {120, 120};
    grid.spacing = {10, 0};
    if (options_.withParent) h.m_UIParent = listParent;
    if (options_.withTemplate) h.m_ListEntryTemplate = &entry_;
    hintBtn = &Picture("Hint", &canvasObject, {850, -450}, {150, 100});
    h.HintBtn = hintBtn;
    timeUpPanel = &Picture("TimeUpPanel", &canvasObject, {0, 0}, {800, 500});
    timeUpPanel->SetActive(false);
    h.TimeUpPanel = timeUpPanel;
    BuildResult(canvasObject);
    platform::SceneObject& timerObject = Rect("Timer", &canvasObject, {-850, 460}, {200, 80});
    timerText = &timerObject.AddComponent<platform::Text>();
    timer = &timerObject.AddComponent<Timer>();
    timer->m_TimerText = timerText;
    timer->m_ReverceTimeInSeconds = options_.seconds;
  }

  void BuildResult(platform::SceneObject& canvasObject) {
    GameManagerFH& h = *hunt;
    completePanel = &Picture("CompletePanel", &canvasObject, {0, 0}, {900, 600});
    completePanel->SetActive(false);
    h.CompletePanel = completePanel;
    moneyTxt = &Counter("LvlMoney", completePanel);
    platform::SceneObject& stars = Rect("StarsGroup", completePanel, {0, -100}, {300, 80});
    starsTxt = &Counter("LvlStars", &stars);
    h.LvlMoneyTxt = moneyTxt;
    h.LvlStarsTxt = starsTxt;
    bottomButtons = &Rect("BottomButtons", completePanel, {0, -250}, {800, 100});
    h.BottomButtons = bottomButtons;
    doubleBtn = &Picture("Double", bottomButtons, {-200, 0}, {300, 100});
    h.DoubleRewardBtn = doubleBtn;
    loadingPanel = &Picture("LoadingPanel", &canvasObject, {0, 0}, {1920, 1080});
    loadingPanel->SetActive(false);
    h.LoadingPanel = loadingPanel;
    h.FillImg = Picture("Fill", loadingPanel, {0, 0}, {600, 40}).GetComponent<platform::Image>();
  }

  // A list entry: its picture and name, a tick and a sparkle shown when it is done.
  static void BuildEntry(platform::SceneObject& root) {
    platform::Engine& engine = root.GetEngine();
    root.AddComponent<platform::RectTransform>().SetSizeDelta({120, 120});
    root.AddComponent<platform::Image>();
    auto child = [&](const char* name) -> platform::SceneObject& {
      platform::SceneObject& o = engine.CreateObject(name, &root);
      o.AddComponent<platform::RectTransform>().SetSizeDelta({100, 100});
      return o;
    };
    platform::SceneObject& image = child("Image");
    image.AddComponent<platform::Image>();
    platform::SceneObject& text = child("Text");
    text.AddComponent<platform::Text>();
    platform::SceneObject& tick = child("Tick");
    tick.AddComponent<platform::Image>();
    tick.SetActive(false);
    platform::SceneObject& particle = child("Particle");
    particle.SetActive(false);
    UiObject& entry = root.AddComponent<UiObject>();
    entry.Icon = &image;
    entry.Name = &text;
    entry.Tick = &tick;
    entry.Particle = &particle;
  }

  platform::Engine& engine_;
  HuntOptions options_;
  const platform::Sprite* picture_ = nullptr;
  const platform::Sprite* itemSprite_ = nullptr;
  const platform::Sprite* outlineSprite_ = nullptr;
  platform::AudioClip objectFound_{"objectFound", "", 0.5f};
  platform::AudioClip objectCollect_{"objectCollect", "", 0.5f};
  platform::Template entry_{"HiddenEntry", &HuntScene::BuildEntry};
};

}  // namespace crewtest
