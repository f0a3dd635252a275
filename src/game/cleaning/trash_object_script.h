// TrashObjectScript: one trash item lying in a mission, tracked by its object id.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// One trash item, tracked by its object id.
class TrashObjectScript : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> Arrow;
  platform::Ref<platform::SceneObject> SenseObj;
  int amount = 1;
  std::string objectID;

  void OnEnable() override;  // id, failure flag, load

  void Collect();
  std::string GenerateUniqueObjectID() const;
  void LoadProgress();
  void SaveProgress();
  void ResetProgress();

  static void Describe(platform::ClassBuilder<TrashObjectScript>& b);
};
