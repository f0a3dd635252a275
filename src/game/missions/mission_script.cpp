#include "game/missions/mission_script.h"

#include "game/missions/task_script.h"
#include "game/scene/game_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/render/animator.h"
#include "platform/render/assets.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

void MissionScript::OnEnable() { /* unbuilt */
}
void MissionScript::Update() { /* unbuilt */
}
void MissionScript::UpdateMissionTasks(TaskType, int) { /* unbuilt */
}
void MissionScript::Map_TaskToGameData(const TaskValues&) { /* unbuilt */
}
void MissionScript::Update_TaskToGameData(TaskType, int) { /* unbuilt */
}
void MissionScript::Remove_TaskToGameData(TaskType) { /* unbuilt */
}
void MissionScript::Remove_Task(TaskScript&) { /* unbuilt */
}
void MissionScript::MissionComplete() { /* unbuilt */
}
void MissionScript::EmptyTasksList() { /* unbuilt */
}
void MissionScript::Map_PackedDeadToGameData(platform::SceneObject&) { /* unbuilt */
}
void MissionScript::Remove_PackedDeadFromGameData(platform::SceneObject&) { /* unbuilt */
}
void MissionScript::Place_PackedDeadBodies() { /* unbuilt */
}
void MissionScript::SetProps(bool) { /* unbuilt */
}
void MissionScript::DisableExtraThings() { /* unbuilt */
}
void MissionScript::EnableDoors() { /* unbuilt */
}
void MissionScript::CloseDoors() { /* unbuilt */
}
void MissionScript::EnableCleanSenser() { /* unbuilt */
}
void MissionScript::DisableCleanSenser() { /* unbuilt */
}
void MissionScript::cleanPercentedStains(int) { /* unbuilt */
}
void MissionScript::MissionTimer() { /* unbuilt */
}
void MissionScript::Describe(platform::ClassBuilder<MissionScript>& b) {
  b.Field("MissionName", &MissionScript::MissionName)
      .Field("MoneyReward", &MissionScript::MoneyReward)
      .Field("StarsReward", &MissionScript::StarsReward)
      .Field("isTimerEnabled", &MissionScript::isTimerEnabled)
      .Field("LevelTime", &MissionScript::LevelTime)
      .Field("CutsceneDuration", &MissionScript::CutsceneDuration)
      .Field("DisableExtra", &MissionScript::DisableExtra)
      .Field("ExtraThings", &MissionScript::ExtraThings)
      .Field("Props", &MissionScript::Props)
      .Field("Doors", &MissionScript::Doors)
      .Field("ObjectToClean", &MissionScript::ObjectToClean)
      .Field("PackedDeadBody", &MissionScript::PackedDeadBody)
      .Field("Tasks", &MissionScript::Tasks)
      .Field("_tasks", &MissionScript::_tasks)
      .Field("isComplete", &MissionScript::isComplete)
      .Field("TimerEnded", &MissionScript::TimerEnded)
      .Field("TotalMissionTime", &MissionScript::TotalMissionTime)
      .Field("minutes", &MissionScript::minutes)
      .Field("seconds", &MissionScript::seconds)
      .Field("time", &MissionScript::time)
      .Method("MissionComplete", &MissionScript::MissionComplete)
      .Method("EmptyTasksList", &MissionScript::EmptyTasksList)
      .Method("Place_PackedDeadBodies", &MissionScript::Place_PackedDeadBodies)
      .Method("SetProps", &MissionScript::SetProps)
      .Method("DisableExtraThings", &MissionScript::DisableExtraThings)
      .Method("EnableDoors", &MissionScript::EnableDoors)
      .Method("CloseDoors", &MissionScript::CloseDoors)
      .Method("EnableCleanSenser", &MissionScript::EnableCleanSenser)
      .Method("DisableCleanSenser", &MissionScript::DisableCleanSenser)
      .Method("cleanPercentedStains", &MissionScript::cleanPercentedStains);
}
