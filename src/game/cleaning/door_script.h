// DoorScript: a mission door that swings open when the mission starts and closed when it ends.
#pragma once

#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/scene/component.h"

// On a door.
class DoorScript : public platform::Component {
 public:
  platform::Vector3 openRotation{0.0f, 0.0f, 0.0f};   // local Euler angles, degrees
  platform::Vector3 closeRotation{0.0f, 0.0f, 0.0f};  // local Euler angles, degrees

  void OpenDoor();
  void CloseDoor();

  static void Describe(platform::ClassBuilder<DoorScript>& b);

 private:
  // Turns the door's local rotation to the Euler angles in half a second.
  void SwingTo(const platform::Vector3& euler);
};
