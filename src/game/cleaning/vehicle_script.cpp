#include "game/cleaning/vehicle_script.h"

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

void VehicleScript::Start() { /* unbuilt */
}
void VehicleScript::EnableDeadBodiesInVehicle() { /* unbuilt */
}
void VehicleScript::EnableTrashBagInVehicle() { /* unbuilt */
}
void VehicleScript::MoveBody(platform::SceneObject&) { /* unbuilt */
}
void VehicleScript::MoveBag(platform::SceneObject&) { /* unbuilt */
}
void VehicleScript::EmptyVehicle() { /* unbuilt */
}
void VehicleScript::EnableStartMission() { /* unbuilt */
}
void VehicleScript::DisableStartMission() { /* unbuilt */
}
void VehicleScript::StartMission() { /* unbuilt */
}
void VehicleScript::Describe(platform::ClassBuilder<VehicleScript>& b) {
  b.Field("startMission_Btn", &VehicleScript::startMission_Btn)
      .Field("HandImg", &VehicleScript::HandImg)
      .Field("Bodies", &VehicleScript::Bodies)
      .Field("BodyIndex", &VehicleScript::BodyIndex)
      .Field("BagIndex", &VehicleScript::BagIndex)
      .Method("EnableDeadBodiesInVehicle", &VehicleScript::EnableDeadBodiesInVehicle)
      .Method("EnableTrashBagInVehicle", &VehicleScript::EnableTrashBagInVehicle)
      .Method("EmptyVehicle", &VehicleScript::EmptyVehicle)
      .Method("EnableStartMission", &VehicleScript::EnableStartMission)
      .Method("DisableStartMission", &VehicleScript::DisableStartMission)
      .Method("StartMission", &VehicleScript::StartMission);
}
