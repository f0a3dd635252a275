#include "game/scene/raycaster.h"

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

void Raycaster::DisableThings() { /* unbuilt */
}
void Raycaster::Update() { /* unbuilt */
}
void Raycaster::Describe(platform::ClassBuilder<Raycaster>& b) {
  b.Field("raycastDistance", &Raycaster::raycastDistance)
      .Field("hitLayers", &Raycaster::hitLayers)
      .Field("isDisabled", &Raycaster::isDisabled)
      .Method("DisableThings", &Raycaster::DisableThings);
}
