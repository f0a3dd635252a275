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
  // True once the row has struck itself through; later reports change nothing on it.
  bool IsDone() const { return done_; }
  // True when the row's progress calls for the clean-stains offer now: after the tutorial, a
  // stain task not yet done whose count is a multiple of 3, unless that reward is cleaning.
  bool OffersCleanStains() const;

  static void Describe(platform::ClassBuilder<TaskScript>& b);

 private:
  // The progress text of the row's kind, or the text hidden for kinds without a measure.
  void ShowProgress();
  // The tool tutorial of the first job: the lesson done is stored and the next one opens.
  void AdvanceToolTutorial();

  bool done_ = false;
};
