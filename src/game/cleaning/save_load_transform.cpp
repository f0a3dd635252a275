#include "game/cleaning/save_load_transform.h"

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

void SaveLoadTransform::OnTriggerEnter(platform::Collider&) { /* unbuilt */
}
void SaveLoadTransform::OnTriggerStay(platform::Collider&) { /* unbuilt */
}
void SaveLoadTransform::OnTriggerExit(platform::Collider&) { /* unbuilt */
}
void SaveLoadTransform::OnDestroy() { /* unbuilt */
}
void SaveLoadTransform::Drop() { /* unbuilt */
}
void SaveLoadTransform::Save() { /* unbuilt */
}
bool SaveLoadTransform::IsColliding() const { /* unbuilt */
  return false;
}
void SaveLoadTransform::Pick() { /* unbuilt */
}
void SaveLoadTransform::Describe(platform::ClassBuilder<SaveLoadTransform>& b) {
  b.Field("MeshRenderer", &SaveLoadTransform::MeshRenderer)
      .Field("isPlaced", &SaveLoadTransform::isPlaced)
      .Field("isPicked", &SaveLoadTransform::isPicked)
      .Field("isColliding", &SaveLoadTransform::isColliding)
      .Method("Drop", &SaveLoadTransform::Drop)
      .Method("Save", &SaveLoadTransform::Save);
}
