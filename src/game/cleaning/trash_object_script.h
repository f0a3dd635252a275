// TrashObjectScript: one trash item lying in a mission, tracked by its object id.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// One trash item (tag "Trash"). Its collected state is stored as 1 under its object id +
// "_Trash" and re-applied each time it is enabled.
class TrashObjectScript : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> Arrow;
  platform::Ref<platform::SceneObject> SenseObj;
  int amount = 1;  // how much it counts towards the mission's trash task
  std::string objectID;

  void OnEnable() override;  // id, failure flag, load

  // Taken by the bin: stored, reported to the running mission, hidden, with its sound.
  void Collect();
  // True while the item lies in the scene (active): not collected, not switched off.
  bool CanBeCollected() const;
  std::string GenerateUniqueObjectID() const;
  void LoadProgress();
  void SaveProgress();
  void ResetProgress();

  static void Describe(platform::ClassBuilder<TrashObjectScript>& b);

 private:
  std::string Key() const;

  bool keyNoted_ = false;
};
