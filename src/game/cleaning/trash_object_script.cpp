#include "game/cleaning/trash_object_script.h"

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

void TrashObjectScript::OnEnable() { /* unbuilt */
}
std::string TrashObjectScript::GenerateUniqueObjectID() const { /* unbuilt */
  return {};
}
void TrashObjectScript::LoadProgress() { /* unbuilt */
}
void TrashObjectScript::SaveProgress() { /* unbuilt */
}
void TrashObjectScript::ResetProgress() { /* unbuilt */
}
void TrashObjectScript::Collect() { /* unbuilt */
}
void TrashObjectScript::Describe(platform::ClassBuilder<TrashObjectScript>& b) {
  b.Field("Arrow", &TrashObjectScript::Arrow)
      .Field("SenseObj", &TrashObjectScript::SenseObj)
      .Field("amount", &TrashObjectScript::amount)
      .Field("objectID", &TrashObjectScript::objectID)
      .Method("LoadProgress", &TrashObjectScript::LoadProgress)
      .Method("SaveProgress", &TrashObjectScript::SaveProgress)
      .Method("ResetProgress", &TrashObjectScript::ResetProgress);
}
