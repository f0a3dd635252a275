// MissionWorld: a game on its own data folder with a preferences store, the scene controller and
// the gameplay UI's mission fields, and builders for missions and task rows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/game_world.h"
#include "game/missions/mission_script.h"
#include "game/missions/task_script.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace crewtest {

class MissionWorld : public GameWorld {
 protected:
  MissionWorld() {
    Launch();  // the save file is loaded, so saves reach the disk
    engine->SetPrefs(platform::Prefs::OpenInMemory(engine->GetLog()));
    game = &Make("GameManager").AddComponent<GameManager>();
    ui = &Make("UIManager").AddComponent<UIManager>();
    ui->MissionTimeObj = &Make("MissionTime");
    ui->MissionTimeObj->SetActive(false);
    ui->CountDown = &Make("CountDown");
    ui->CountDown->SetActive(false);
    ui->CountDownTxt = &Label("CountDownTxt");
    ui->timeTxt = &Label("timeTxt");
    ui->timeLeftTxt = &Label("timeLeftTxt");
    ui->timeFillImg = &Make("timeFill").AddComponent<platform::Image>();
    ui->WatchVideoBtnForTime = &Make("MoreTime");
    ui->WatchVideoBtnForTime->SetActive(false);
    ui->FailPanel = &Make("FailPanel");
    ui->FailPanel->SetActive(false);
    ui->FailLvlNameTxt = &Label("FailLvlNameTxt");
  }
  // Objects go before the engine's contexts (the record the components write to).
  void TearDown() override { engine->DestroyAll(); }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine->Tick(dt);
  }
  void Seconds(float seconds, float dt = 1.0f / 60.0f) {
    Frames(static_cast<int>(seconds / dt + 0.5f), dt);
  }

  platform::SceneObject& Make(const std::string& name, platform::SceneObject* parent = nullptr) {
    return engine->CreateObject(name, parent);
  }
  platform::Text& Label(const std::string& name, platform::SceneObject* parent = nullptr) {
    return Make(name, parent).AddComponent<platform::Text>();
  }

  // A mission on an inactive object (the scene controller activates it), made the current one.
  MissionScript& Mission(const std::string& name) {
    platform::SceneObject& object = Make(name);
    object.SetActive(false);
    MissionScript& mission = object.AddComponent<MissionScript>();
    mission.MissionName = name;
    game->CurrentMission = &mission;
    return mission;
  }

  // A task row as the task panel makes it: name and progress labels, a hidden strike-through
  // line, filled from the task and listed on the mission.
  TaskScript& Row(MissionScript& mission, const TaskValues& task) {
    platform::SceneObject& object = Make("Row " + task.Name);
    TaskScript& row = object.AddComponent<TaskScript>();
    row.taskNameTxt = &Label("Name", &object);
    row.progressTxt = &Label("Progress", &object);
    row.LineImg = &Make("Line", &object);
    row.LineImg->SetActive(false);
    row.Init(task);
    mission._tasks.push_back(&row);
    return row;
  }

  int Pref(const std::string& key) { return PrefInt(*engine, key, 0); }
  bool Logged(const std::string& text) const { return engine->GetLog().Contains(text); }
  std::size_t LogCount(const std::string& text) const {
    std::size_t n = 0;
    for (const platform::LogLine& line : engine->GetLog().Lines()) {
      n += line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return n;
  }

  GameManager* game = nullptr;
  UIManager* ui = nullptr;
};

}  // namespace crewtest
