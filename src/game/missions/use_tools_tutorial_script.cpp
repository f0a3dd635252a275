#include "game/missions/use_tools_tutorial_script.h"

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

void UseToolsTutorialScript::ShowToolIns() { /* unbuilt */
}
void UseToolsTutorialScript::ShowRemoveStainInsPanel() { /* unbuilt */
}
void UseToolsTutorialScript::ShowCollectBodyInsPanel() { /* unbuilt */
}
void UseToolsTutorialScript::ShowCollectTrashInsPanel() { /* unbuilt */
}
void UseToolsTutorialScript::EnableBloodStains() { /* unbuilt */
}
void UseToolsTutorialScript::EnableDeadBodies() { /* unbuilt */
}
void UseToolsTutorialScript::EnableTrash() { /* unbuilt */
}
void UseToolsTutorialScript::DisableAll() { /* unbuilt */
}
void UseToolsTutorialScript::Describe(platform::ClassBuilder<UseToolsTutorialScript>& b) {
  b.Field("BloodStains", &UseToolsTutorialScript::BloodStains)
      .Field("DeadBodies", &UseToolsTutorialScript::DeadBodies)
      .Field("Trash", &UseToolsTutorialScript::Trash)
      .Method("ShowToolIns", &UseToolsTutorialScript::ShowToolIns)
      .Method("ShowRemoveStainInsPanel", &UseToolsTutorialScript::ShowRemoveStainInsPanel)
      .Method("ShowCollectBodyInsPanel", &UseToolsTutorialScript::ShowCollectBodyInsPanel)
      .Method("ShowCollectTrashInsPanel", &UseToolsTutorialScript::ShowCollectTrashInsPanel)
      .Method("EnableBloodStains", &UseToolsTutorialScript::EnableBloodStains)
      .Method("EnableDeadBodies", &UseToolsTutorialScript::EnableDeadBodies)
      .Method("EnableTrash", &UseToolsTutorialScript::EnableTrash)
      .Method("DisableAll", &UseToolsTutorialScript::DisableAll);
}
