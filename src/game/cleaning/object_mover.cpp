#include "game/cleaning/object_mover.h"

#include "game/cleaning/save_load_transform.h"
#include "game/core/singleton.h"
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

void ObjectMover::Awake() {
  Slot(GetEngine()).Reset(this);
}
void ObjectMover::Update() { /* unbuilt */
}
void ObjectMover::PickUpObject() { /* unbuilt */
}
void ObjectMover::DropObject() { /* unbuilt */
}
void ObjectMover::MoveObject() { /* unbuilt */
}
void ObjectMover::CheckDropButton() { /* unbuilt */
}
void ObjectMover::ChangeColorOfMesh(Mesh_color) { /* unbuilt */
}
void ObjectMover::StoreOriginalTransparency(platform::SceneObject&) { /* unbuilt */
}
void ObjectMover::RestoreOriginalTransparency(platform::SceneObject&) { /* unbuilt */
}
void ObjectMover::ChangeWater() { /* unbuilt */
}
void ObjectMover::SetAfterChangingWater() { /* unbuilt */
}
void ObjectMover::Start() { /* unbuilt */
}
void ObjectMover::Describe(platform::ClassBuilder<ObjectMover>& b) {
  b.Field("isWasher", &ObjectMover::isWasher)
      .Field("BucketPos", &ObjectMover::BucketPos)
      .Field("distanceFromCamera", &ObjectMover::distanceFromCamera)
      .Field("pickUpButton", &ObjectMover::pickUpButton)
      .Field("dropButton", &ObjectMover::dropButton)
      .Field("dropButtonArrow", &ObjectMover::dropButtonArrow)
      .Field("ChangeWaterButton", &ObjectMover::ChangeWaterButton)
      .Field("selectedObject", &ObjectMover::selectedObject)
      .Field("isObjectHeld", &ObjectMover::isObjectHeld)
      .Field("meshRenderers", &ObjectMover::meshRenderers)
      .Field("colorInsideBounds", &ObjectMover::colorInsideBounds)
      .Field("colorOutsideBounds", &ObjectMover::colorOutsideBounds)
      .Field("customCam", &ObjectMover::customCam)
      .Field("initialYPosition", &ObjectMover::initialYPosition)
      .Field("bucketDroped", &ObjectMover::bucketDroped)
      .Field("_playerBucketPos", &ObjectMover::_playerBucketPos)
      .Field("SpeedPrice", &ObjectMover::SpeedPrice)
      .Field("ChangeTime", &ObjectMover::ChangeTime)
      .Field("prevPos", &ObjectMover::prevPos)
      .Field("prevRot", &ObjectMover::prevRot)
      .Method("PickUpObject", &ObjectMover::PickUpObject)
      .Method("DropObject", &ObjectMover::DropObject)
      .Method("MoveObject", &ObjectMover::MoveObject)
      .Method("CheckDropButton", &ObjectMover::CheckDropButton)
      .Method("ChangeWater", &ObjectMover::ChangeWater)
      .Method("SetAfterChangingWater", &ObjectMover::SetAfterChangingWater);
}
