/*
 * Runs one task row from its stored values to its removal. Init fills the row, and each report
 * then goes through UpdateProgress, which adds it, hands the new count to the current mission for
 * the record, and either returns, perhaps with a reward offer, or completes the row. Completion
 * marks the row done at once, but the mission removes it only after the strike-through has
 * finished. While the tool tutorial runs, completing a row also stores its lesson and asks for the
 * next one.
 */
#include "game/missions/task_script.h"

#include <string>

#include "game/app/sound_manager.h"
#include "game/missions/mission_script.h"
#include "game/missions/mission_support.h"
#include "game/missions/use_tools_tutorial_script.h"
#include "game/persistence/progress_keys.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/io/format.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/text.h"

namespace {

constexpr float kStrikeTime = 0.5f;  // the strike-through line grows in
constexpr int kStainsPerOffer = 3;   // every third cleaned stain offers the clean-stains reward

// These are the kinds ShowProgress has a text for. The two must agree, since ShowProgress hides
// the label for any other kind.
bool IsMeasured(TaskType type) {
  return type == TaskType::RemoveStain || type == TaskType::CollectTrash ||
         type == TaskType::CollectBody;
}

// The tool lesson a finished task of this kind completes, or null.
const char* LessonKey(TaskType type) {
  switch (type) {
    case TaskType::RemoveStain:
      return ProgressKeys::kRemoveStains;
    case TaskType::CollectBody:
      return ProgressKeys::kCollectBody;
    case TaskType::CollectTrash:
      return ProgressKeys::kCollectTrash;
    default:
      return nullptr;
  }
}

}  // namespace

// Shows the task as stored. A task stored as done (the game stopped during its strike-through)
// strikes itself through again at once, so that the mission can still complete.
void TaskScript::Init(const TaskValues& task) {
  Type = task.Type;
  TotalValue = task.totalValue;
  Value = task.Value;
  done_ = false;
  missions::SetText(taskNameTxt, task.Name);
  GetLog().Info("type is " + EnumName(Type) + " value is " + std::to_string(Value));
  ShowProgress();
  Object().SetLocalScale({1.0f, 1.0f, 1.0f});
  // The test on the total keeps a task with total 0 from counting as done the moment it is shown.
  // Passing false leaves out the completion sound.
  if (TotalValue > 0 && Value >= TotalValue) CompleteTask(false);
}

void TaskScript::ShowProgress() {
  platform::Text* label = progressTxt.Get();
  if (label == nullptr) return;
  switch (Type) {
    case TaskType::RemoveStain:
    case TaskType::CollectTrash: {
      // 3 of 4 shows 75%. A total of 0 shows 100% instead of dividing by zero.
      const float percent =
          TotalValue > 0 ? static_cast<float>(Value) / static_cast<float>(TotalValue) * 100.0f
                         : 100.0f;
      label->text = platform::FormatFixed(percent, 0) + "%";
      break;
    }
    case TaskType::CollectBody:
      label->text = std::to_string(Value) + "/" + std::to_string(TotalValue);
      break;
    default:
      label->Object().SetActive(false);
      break;
  }
}

void TaskScript::UpdateProgress(int val) {
  // Reports that arrive during the strike-through are dropped; otherwise the row would complete,
  // and be removed, a second time.
  if (done_) return;
  Value += val;
  if (IsMeasured(Type)) {
    ShowProgress();
    // Makes the completion below play its sound; for other kinds the flag keeps the value it had.
    isTask = true;
  }
  platform::Engine& engine = GetEngine();
  // The mission is given the row's new count, not the increment.
  MissionScript* mission = missions::CurrentMission(engine);
  // Stored also when done: a restart during the strike-through finds the task done.
  if (mission != nullptr) mission->Update_TaskToGameData(Type, Value);
  // With a total of 8, a report that brings the count from 5 to 6 is stored, may open the offer
  // since 6 is a multiple of 3, and returns here; the one that reaches 8 goes on to complete the
  // row.
  if (Value < TotalValue) {
    if (OffersCleanStains()) {
      GetLog().Info(std::to_string(Value) + " stains cleaned, offering the clean-stains reward");
      if (UIManager* ui = UIManager::Find(engine)) ui->ShowCleanStainPopup();
    }
    return;
  }
  CompleteTask(isTask);
  AdvanceToolTutorial();
}

bool TaskScript::OffersCleanStains() const {
  if (done_ || Type != TaskType::RemoveStain || Value >= TotalValue) return false;
  // Zero needs its own test, because 0 % 3 is 0 as well and would bring the offer before a stain
  // is cleaned.
  if (Value <= 0 || Value % kStainsPerOffer != 0) return false;
  platform::Engine& engine = GetEngine();
  if (!GameData::Instance(engine).UseToolTutorial) return false;
  const MissionScript* mission = missions::CurrentMission(engine);
  return mission == nullptr || !mission->IsCleaningByReward();
}

void TaskScript::AdvanceToolTutorial() {
  platform::Engine& engine = GetEngine();
  const GameData& data = GameData::Instance(engine);
  if (data.UseToolTutorial || !data.CollectTools) return;
  // Stored before ShowToolIns, whose choice of lesson reads these values. In the other order the
  // lesson just finished would open again.
  if (const char* key = LessonKey(Type)) SavePrefInt(engine, key, 1);
  MissionScript* mission = missions::CurrentMission(engine);
  if (auto* tutorial =
          mission != nullptr ? mission->GetComponent<UseToolsTutorialScript>() : nullptr) {
    tutorial->ShowToolIns();
  }
}

// Strikes the row through; when the line has grown in, the current mission takes the row away.
void TaskScript::CompleteTask(bool istask) {
  done_ = true;
  platform::Engine& engine = GetEngine();
  if (istask) missions::PlaySound(engine, &SoundManager::taskComplete);
  // The strike-through outlasts this call and the row may be gone by its end, so the callback
  // holds a reference it can check instead of the bare pointer.
  platform::Ref<TaskScript> self(this);
  auto finish = [self] {
    TaskScript* row = self.Get();
    if (row == nullptr) return;
    if (MissionScript* mission = missions::CurrentMission(row->GetEngine())) {
      mission->Remove_Task(*row);
    }
    // Looked up again because Remove_Task may have destroyed the row.
    if ((row = self.Get()) != nullptr) row->Object().SetActive(false);
  };
  platform::SceneObject* line = LineImg.Get();
  if (line == nullptr) {
    // Without a line image the same ending runs after the same delay, so the task is still
    // removed.
    Invoke(finish, kStrikeTime);
    return;
  }
  line->SetActive(true);
  // The 0 is the scale the line starts from; From() makes it grow to its present size.
  engine.Tweens().Scale(*line, 0.0f, kStrikeTime).From().OnComplete(finish);
}

void TaskScript::Describe(platform::ClassBuilder<TaskScript>& b) {
  b.Field("Type", &TaskScript::Type)
      .Field("TotalValue", &TaskScript::TotalValue)
      .Field("Value", &TaskScript::Value)
      .Field("taskNameTxt", &TaskScript::taskNameTxt)
      .Field("progressTxt", &TaskScript::progressTxt)
      .Field("LineImg", &TaskScript::LineImg)
      .Field("isTask", &TaskScript::isTask)
      .Method("UpdateProgress", &TaskScript::UpdateProgress)
      .Method("CompleteTask", &TaskScript::CompleteTask);
}
