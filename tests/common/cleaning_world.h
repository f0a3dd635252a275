// CleaningWorld: a fixture for the stains, the cleaning tools, the water bucket and the trash
// bin. It owns an engine with an in-memory preferences store, a scene controller and a UI
// controller that are registered but switched off (so only what a test calls runs), and builds
// the objects those parts of the game need.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/test_world.h"
#include "game/cleaning/blood_stain_script.h"
#include "game/core/game_data.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace crewtest {

class CleaningWorld : public TestWorld {
 protected:
  CleaningWorld() : lines_(std::make_shared<std::vector<std::string>>()) {
    engine.SetPrefs(platform::Prefs::OpenInMemory(engine.GetLog()));
    engine.GetLog().AddSink(
        [lines = lines_](const platform::LogLine& line) { lines->push_back(line.text); });
    manager = &SwitchedOff(Make("GameManager").AddComponent<GameManager>());
    bar = &Make("ToolBar").AddComponent<platform::Image>();
    manager->ToolBarImg = bar;

    ui = &SwitchedOff(Make("UI").AddComponent<UIManager>());
    controlsPanel = &Make("ControlsPanel");
    blackBg = &Make("BlackBg");
    toolsButton = &Make("ToolsButton", blackBg);  // lifted above the dimming, as in the tutorial
    toolsButton->AddComponent<platform::Button>();
    ui->ControlsPanel = controlsPanel;
    ui->blackBg = blackBg;
    ui->ToolsButton = toolsButton;
  }

  // Registered (its Awake ran) but never started or updated.
  template <class T>
  static T& SwitchedOff(T& component) {
    component.SetEnabled(false);
    return component;
  }

  GameData& Record() { return GameData::Instance(engine); }
  platform::Prefs& Prefs() { return *engine.GetPrefs(); }

  // A dirty stain ("GroundStain") with a box collider, its sprite, a highlighter, a guide arrow
  // and a cleaner-sense marker; it starts on the next frame.
  BloodStainScript& MakeStain(const std::string& name,
                              platform::Vector3 position = platform::Vector3(0, 0, 0)) {
    platform::SceneObject& o = Make(name);
    o.SetPosition(position);
    o.SetTag("GroundStain");
    o.AddComponent<platform::BoxCollider>();
    auto& sprite = o.AddComponent<platform::SpriteRenderer>();
    auto& stain = o.AddComponent<BloodStainScript>();
    stain.objectSprite = &sprite;
    stain.Highlighter = &Make(name + " highlight", &o);
    stain.Arrow = &Make(name + " arrow", &o);
    stain.SenseObj = &Make(name + " sense", &o);
    stain.Arrow->SetActive(false);
    stain.SenseObj->SetActive(false);
    return stain;
  }

  // The tool tutorial of the first job is running (its disable operations end the dimming).
  void InToolTutorial() {
    Record().Tutorial = true;
    Record().CollectTools = true;
    Record().UseToolTutorial = false;
  }

  // Lines logged since the fixture began (all of them, not only the engine's recent ones).
  int Logged(const std::string& text) const {
    return static_cast<int>(std::count_if(lines_->begin(), lines_->end(), [&](const auto& line) {
      return line.find(text) != std::string::npos;
    }));
  }

  GameManager* manager = nullptr;
  platform::Image* bar = nullptr;
  UIManager* ui = nullptr;
  platform::SceneObject* controlsPanel = nullptr;
  platform::SceneObject* blackBg = nullptr;
  platform::SceneObject* toolsButton = nullptr;

 private:
  std::shared_ptr<std::vector<std::string>> lines_;
};

}  // namespace crewtest
