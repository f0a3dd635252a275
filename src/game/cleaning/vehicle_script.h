// VehicleScript: the truck — its body and bag slots, and the button that opens the job board.
#pragma once

#include <vector>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// On the truck's model. The game record counts the filled slots; a count never exceeds the
// slots there are: what comes into a full truck is still taken (and a body still counts for
// its task) but shows in no further slot.
class VehicleScript : public platform::Component {
 public:
  platform::Ref<platform::Button> startMission_Btn;
  platform::Ref<platform::SceneObject> HandImg;
  std::vector<platform::Ref<platform::SceneObject>> Bodies;  // body slots (hidden objects)
  std::vector<platform::Ref<platform::SceneObject>> Bags;    // trash-bag slots
  platform::Ref<platform::SceneObject> VehiclPos;
  int BodyIndex = 0;
  int BagIndex = 0;

  void Start() override;

  void EnableDeadBodiesInVehicle();
  void EnableTrashBagInVehicle();
  void MoveBody(platform::SceneObject& Obj);
  void MoveBag(platform::SceneObject& Obj);
  void EmptyVehicle();
  void EnableStartMission();
  void DisableStartMission();
  void StartMission();

  static void Describe(platform::ClassBuilder<VehicleScript>& b);

 private:
  void MoveIntoSlot(platform::SceneObject& obj, bool isBody);
  void Arrive(platform::SceneObject& obj, platform::SceneObject* slot, bool isBody);
};
