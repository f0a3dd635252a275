#include "game/cleaning/trash_controller.h"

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

void TrashController::Start() { /* unbuilt */
}
void TrashController::SetPower() { /* unbuilt */
}
void TrashController::GetProgress() { /* unbuilt */
}
void TrashController::EnableTrashBin() { /* unbuilt */
}
void TrashController::DisableTrashBin() { /* unbuilt */
}
void TrashController::CollectTrash() { /* unbuilt */
}
void TrashController::Collect() { /* unbuilt */
}
void TrashController::UpdateCollectionPercentage() { /* unbuilt */
}
void TrashController::ResetToolDirtiness() { /* unbuilt */
}
void TrashController::LoadProgress() { /* unbuilt */
}
void TrashController::SaveProgress() { /* unbuilt */
}
void TrashController::Describe(platform::ClassBuilder<TrashController>& b) {
  b.Field("percentageText", &TrashController::percentageText)
      .Field("CollectBtn_Arrow", &TrashController::CollectBtn_Arrow)
      .Field("currentDirtiness", &TrashController::currentDirtiness)
      .Field("maxDirtiness", &TrashController::maxDirtiness)
      .Field("dirtPercentage", &TrashController::dirtPercentage)
      .Field("toolID", &TrashController::toolID)
      .Method("SetPower", &TrashController::SetPower)
      .Method("GetProgress", &TrashController::GetProgress)
      .Method("EnableTrashBin", &TrashController::EnableTrashBin)
      .Method("DisableTrashBin", &TrashController::DisableTrashBin)
      .Method("CollectTrash", &TrashController::CollectTrash)
      .Method("Collect", &TrashController::Collect)
      .Method("UpdateCollectionPercentage", &TrashController::UpdateCollectionPercentage)
      .Method("ResetToolDirtiness", &TrashController::ResetToolDirtiness)
      .Method("LoadProgress", &TrashController::LoadProgress)
      .Method("SaveProgress", &TrashController::SaveProgress);
}
