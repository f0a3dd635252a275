#include "game/cleaning/door_script.h"

#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/tween/tween_manager.h"

namespace {

constexpr float kSwingSeconds = 0.5f;

}  // namespace

void DoorScript::OpenDoor() {
  SwingTo(openRotation);
}

void DoorScript::CloseDoor() {
  SwingTo(closeRotation);
}

void DoorScript::SwingTo(const platform::Vector3& euler) {
  // A new swing replaces one still running, so a door closed while it opens turns back at once.
  platform::TweenManager& tweens = GetEngine().Tweens();
  tweens.Kill(Object());
  tweens.LocalRotate(Object(), euler, kSwingSeconds);
}

void DoorScript::Describe(platform::ClassBuilder<DoorScript>& b) {
  b.Field("openRotation", &DoorScript::openRotation)
      .Field("closeRotation", &DoorScript::closeRotation)
      .Method("OpenDoor", &DoorScript::OpenDoor)
      .Method("CloseDoor", &DoorScript::CloseDoor);
}
