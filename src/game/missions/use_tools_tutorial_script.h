// UseToolsTutorialScript: the tool tutorial of the first job — stains, then bodies, then trash,
// each group unlocked after its instruction panel.
#pragma once

#include <vector>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// On the mission that teaches the tools.
class UseToolsTutorialScript : public platform::Component {
 public:
  std::vector<platform::Ref<platform::SceneObject>> BloodStains;
  std::vector<platform::Ref<platform::SceneObject>> DeadBodies;
  std::vector<platform::Ref<platform::SceneObject>> Trash;

  void ShowToolIns();
  void ShowRemoveStainInsPanel();
  void ShowCollectBodyInsPanel();
  void ShowCollectTrashInsPanel();
  void EnableBloodStains();
  void EnableDeadBodies();
  void EnableTrash();
  void DisableAll();

  static void Describe(platform::ClassBuilder<UseToolsTutorialScript>& b);
};
