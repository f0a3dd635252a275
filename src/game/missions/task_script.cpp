#include "game/missions/task_script.h"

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

void TaskScript::Init(const TaskValues&) { /* unbuilt */
}
void TaskScript::UpdateProgress(int) { /* unbuilt */
}
void TaskScript::CompleteTask(bool) { /* unbuilt */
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
