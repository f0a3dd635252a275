#include "game/cleaning/dead_body_script.h"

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

void DeadBodyScript::Collect() { /* unbuilt */
}
std::string DeadBodyScript::GenerateUniqueObjectID() const { /* unbuilt */
  return {};
}
void DeadBodyScript::LoadProgress() { /* unbuilt */
}
void DeadBodyScript::SaveProgress() { /* unbuilt */
}
void DeadBodyScript::ResetProgress() { /* unbuilt */
}
void DeadBodyScript::OnEnable() { /* unbuilt */
}
void DeadBodyScript::SetId(int) { /* unbuilt */
}
void DeadBodyScript::Describe(platform::ClassBuilder<DeadBodyScript>& b) {
  b.Field("isPacked", &DeadBodyScript::isPacked)
      .Field("Arrow", &DeadBodyScript::Arrow)
      .Field("SenseObj", &DeadBodyScript::SenseObj)
      .Field("objectID", &DeadBodyScript::objectID)
      .Field("_PackedBody", &DeadBodyScript::_PackedBody)
      .Method("Collect", &DeadBodyScript::Collect)
      .Method("LoadProgress", &DeadBodyScript::LoadProgress)
      .Method("SaveProgress", &DeadBodyScript::SaveProgress)
      .Method("ResetProgress", &DeadBodyScript::ResetProgress);
}
