#include "game/cleaning/pick_initial_tools.h"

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

void PickInitialTools::OnEnable() { /* unbuilt */
}
void PickInitialTools::DisablePickButton() { /* unbuilt */
}
void PickInitialTools::Collect() { /* unbuilt */
}
void PickInitialTools::PlayExtraSound() { /* unbuilt */
}
std::string PickInitialTools::GenerateUniqueObjectID() const { /* unbuilt */
  return {};
}
void PickInitialTools::LoadProgress() { /* unbuilt */
}
void PickInitialTools::SaveProgress() { /* unbuilt */
}
void PickInitialTools::EnablePickButton() { /* unbuilt */
}
void PickInitialTools::Describe(platform::ClassBuilder<PickInitialTools>& b) {
  b.Field("_Pick", &PickInitialTools::_Pick)
      .Field("objectID", &PickInitialTools::objectID)
      .Field("Type", &PickInitialTools::Type)
      .Field("voice", &PickInitialTools::voice)
      .Method("DisablePickButton", &PickInitialTools::DisablePickButton)
      .Method("Collect", &PickInitialTools::Collect)
      .Method("PlayExtraSound", &PickInitialTools::PlayExtraSound)
      .Method("LoadProgress", &PickInitialTools::LoadProgress)
      .Method("SaveProgress", &PickInitialTools::SaveProgress);
}
