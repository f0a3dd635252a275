// TaskScript: one row of the task panel — a task's name, its progress, and its strike-through.
#pragma once

#include "game/core/game_data.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// On each task row (made from the row template).
class TaskScript : public platform::Component {
 public:
  TaskType Type = TaskType::CollectSponge;
  int TotalValue = 0;
  int Value = 0;
  platform::Ref<platform::Text> taskNameTxt;
  platform::Ref<platform::Text> progressTxt;
  platform::Ref<platform::SceneObject> LineImg;
  bool isTask = false;

  void Init(const TaskValues& task);
  void UpdateProgress(int val);
  void CompleteTask(bool istask);

  static void Describe(platform::ClassBuilder<TaskScript>& b);
};
