// DeadBodyPicker: the player's hands for bodies — pack an unpacked body, carry a packed one, throw
// it into the truck or put it down.
#pragma once

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// On the player; the look-at probe switches its buttons on and off.
class DeadBodyPicker : public platform::Component {
 public:
  platform::Ref<platform::Button> CollectDead_Btn;
  platform::Ref<platform::SceneObject> CollectDead_Arrow;
  platform::Ref<platform::Button> CollectPackedDead_Btn;
  platform::Ref<platform::SceneObject> CollectPackedDead_Arrow;
  platform::Ref<platform::Button> ThrowBody_Btn;
  platform::Ref<platform::SceneObject> ThrowBody_Arrow;
  int price = 0;
  float packTime = 0.0f;
  bool HavePackDead = false;
  bool BodyPicked = false;
  const platform::Template* PackedDeadBody = nullptr;  // the packed-body template
  platform::Ref<platform::SceneObject> _playerDeadBodyPos;
  platform::Ref<platform::SceneObject> _playerPackedDeadBodyPos;
  platform::Ref<platform::SceneObject> _playerPackedDeadThrowPos;
  platform::Ref<platform::SceneObject> collectedBody;

  void EnableDeadPicker();
  void DisableDeadPicker();
  void EnablePackedDeadPicker();
  void DisablePackedDeadPicker();
  void EnableThrow();
  void DisableThrow();
  void CollectDead();
  void SpawnPackedDead();
  void CollectPackedDead();
  void ThrowDeadBodyInVehicle();
  void ThrowDeadBody();
  // The layer of obj and of all its descendants, depth first; nothing for a missing object.
  static void SetLayerRecursively(platform::SceneObject* obj, int newLayer);

  // True from a click on the collect button until the packed body has been made: one body is
  // packed at a time.
  bool IsPacking() const { return packingBody_.Get() != nullptr; }

  static void Describe(platform::ClassBuilder<DeadBodyPicker>& b);

 private:
  void ShowOffer(const platform::Ref<platform::Button>& button,
                 const platform::Ref<platform::SceneObject>& arrow);
  void HideOffer(const platform::Ref<platform::Button>& button,
                 const platform::Ref<platform::SceneObject>& arrow);
  void StartPacking();
  void LandPackedBody(platform::SceneObject& packed, platform::SceneObject* unpacked);
  void PutDown(platform::SceneObject& body);

  platform::Ref<platform::SceneObject> packingBody_;  // the unpacked body on its way or packing
};
