#include "game/cleaning/dead_body_picker.h"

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

void DeadBodyPicker::EnableDeadPicker() { /* unbuilt */
}
void DeadBodyPicker::DisableDeadPicker() { /* unbuilt */
}
void DeadBodyPicker::EnablePackedDeadPicker() { /* unbuilt */
}
void DeadBodyPicker::DisablePackedDeadPicker() { /* unbuilt */
}
void DeadBodyPicker::EnableThrow() { /* unbuilt */
}
void DeadBodyPicker::DisableThrow() { /* unbuilt */
}
void DeadBodyPicker::CollectDead() { /* unbuilt */
}
void DeadBodyPicker::SpawnPackedDead() { /* unbuilt */
}
void DeadBodyPicker::CollectPackedDead() { /* unbuilt */
}
void DeadBodyPicker::ThrowDeadBodyInVehicle() { /* unbuilt */
}
void DeadBodyPicker::ThrowDeadBody() { /* unbuilt */
}
void DeadBodyPicker::SetLayerRecursively(platform::SceneObject*, int) { /* unbuilt */
}
void DeadBodyPicker::Describe(platform::ClassBuilder<DeadBodyPicker>& b) {
  b.Field("CollectDead_Btn", &DeadBodyPicker::CollectDead_Btn)
      .Field("CollectDead_Arrow", &DeadBodyPicker::CollectDead_Arrow)
      .Field("CollectPackedDead_Btn", &DeadBodyPicker::CollectPackedDead_Btn)
      .Field("CollectPackedDead_Arrow", &DeadBodyPicker::CollectPackedDead_Arrow)
      .Field("ThrowBody_Btn", &DeadBodyPicker::ThrowBody_Btn)
      .Field("ThrowBody_Arrow", &DeadBodyPicker::ThrowBody_Arrow)
      .Field("price", &DeadBodyPicker::price)
      .Field("packTime", &DeadBodyPicker::packTime)
      .Field("HavePackDead", &DeadBodyPicker::HavePackDead)
      .Field("BodyPicked", &DeadBodyPicker::BodyPicked)
      .Field("PackedDeadBody", &DeadBodyPicker::PackedDeadBody)
      .Field("_playerPackedDeadBodyPos", &DeadBodyPicker::_playerPackedDeadBodyPos)
      .Field("_playerPackedDeadThrowPos", &DeadBodyPicker::_playerPackedDeadThrowPos)
      .Field("collectedBody", &DeadBodyPicker::collectedBody)
      .Method("EnableDeadPicker", &DeadBodyPicker::EnableDeadPicker)
      .Method("DisableDeadPicker", &DeadBodyPicker::DisableDeadPicker)
      .Method("EnablePackedDeadPicker", &DeadBodyPicker::EnablePackedDeadPicker)
      .Method("DisablePackedDeadPicker", &DeadBodyPicker::DisablePackedDeadPicker)
      .Method("EnableThrow", &DeadBodyPicker::EnableThrow)
      .Method("DisableThrow", &DeadBodyPicker::DisableThrow)
      .Method("CollectDead", &DeadBodyPicker::CollectDead)
      .Method("SpawnPackedDead", &DeadBodyPicker::SpawnPackedDead)
      .Method("CollectPackedDead", &DeadBodyPicker::CollectPackedDead)
      .Method("ThrowDeadBodyInVehicle", &DeadBodyPicker::ThrowDeadBodyInVehicle)
      .Method("ThrowDeadBody", &DeadBodyPicker::ThrowDeadBody);
}
