// ObjectMover: carries the bucket or the washer in front of the player's view and puts it down
// where it fits; also runs the bucket's change-water job.
#pragma once

#include <map>
#include <vector>

#include "game/core/singleton.h"
#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/scene/ref.h"

namespace platform {
class MeshRenderer;
}  // namespace platform

// The tint of a carried object.
enum class Mesh_color { green = 0, red = 1, white = 2 };

// On the player (a scene singleton). Carries one object at a time; the carried object can be put
// down only where it overlaps nothing. The change-water job runs on one bucket at a time.
class ObjectMover : public Singleton<ObjectMover> {
 public:
  bool isWasher = false;
  platform::Ref<platform::SceneObject> BucketPos;  // its height is the carrying height
  platform::Ref<platform::SceneObject> ObjectToPick;
  float distanceFromCamera = 3.0f;
  platform::Ref<platform::Button> pickUpButton;
  platform::Ref<platform::Button> dropButton;
  platform::Ref<platform::SceneObject> dropButtonArrow;
  platform::Ref<platform::Button> ChangeWaterButton;
  platform::Ref<platform::SceneObject> selectedObject;
  bool isObjectHeld = false;
  std::vector<platform::Ref<platform::MeshRenderer>> meshRenderers;
  platform::Color colorInsideBounds{0.0f, 1.0f, 0.0f, 1.0f};
  platform::Color colorOutsideBounds{1.0f, 0.0f, 0.0f, 1.0f};
  platform::Ref<platform::Camera> customCam;
  float initialYPosition = 0.0f;
  bool bucketDroped = false;
  std::map<const platform::SceneObject*, float> originalTransparency;
  // The change-water job.
  platform::Ref<platform::SceneObject> _playerBucketPos;
  int SpeedPrice = 0;
  float ChangeTime = 0.0f;
  platform::Vector3 prevPos{0.0f, 0.0f, 0.0f};
  platform::Quaternion prevRot{1.0f, 0.0f, 0.0f, 0.0f};  // w first: no turn

  void Awake() override;  // registers itself
  void Start() override;
  void Update() override;

  void PickUpObject();
  void DropObject();
  void MoveObject();
  void CheckDropButton();
  void ChangeColorOfMesh(Mesh_color mesh_Color);
  void StoreOriginalTransparency(platform::SceneObject& obj);
  void RestoreOriginalTransparency(platform::SceneObject& obj);
  void ChangeWater();
  void SetAfterChangingWater();

  // True from a change-water click until the bucket is back in its place.
  bool IsChangingWater() const { return waterJob_ != WaterJob::None; }

  static void Describe(platform::ClassBuilder<ObjectMover>& b);

 private:
  // The steps of the change-water job.
  enum class WaterJob { None, Fetching, Working, Returning };

  platform::SceneObject* BucketToChange() const;
  void StartWaterWork();
  void PutBucketBack();

  WaterJob waterJob_ = WaterJob::None;
  platform::Ref<platform::SceneObject> changingBucket_;
};
