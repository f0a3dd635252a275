// SaveLoadTransform: a movable object (the bucket, the washer) switching between carried and
// placed, reporting overlaps while it is carried.
#pragma once

#include <vector>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {
class Collider;
class MeshRenderer;
}  // namespace platform

// On each movable object (with a box collider, a rigid body, and its model as first child).
// While carried, isColliding holds as long as any contact lasts: every other collider touching
// the trigger is kept until its own contact ends, or it is destroyed or leaves the world.
class SaveLoadTransform : public platform::Component {
 public:
  std::vector<platform::Ref<platform::MeshRenderer>> MeshRenderer;
  bool isPlaced = false;
  bool isPicked = false;
  bool isColliding = false;

  void Update() override;  // forgets contacts with colliders that are gone
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void OnDestroy() override;  // the tint goes back to white

  void Pick();
  void Drop();
  void Save();
  bool IsColliding() const;

  static void Describe(platform::ClassBuilder<SaveLoadTransform>& b);

 private:
  void Touching(platform::Collider& other);
  void ForgetGoneContacts();

  std::vector<platform::Ref<platform::Collider>> contacts_;  // while carried
};
