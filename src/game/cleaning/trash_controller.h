// TrashController: the trash bin, whose bag counts the collected items.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// The trash bin: collects the item in view half a second after the collect button.
class TrashController : public platform::Component {
 public:
  platform::Ref<platform::Text> percentageText;  // optional
  platform::Ref<platform::Button> CollectBtn;
  platform::Ref<platform::SceneObject> CollectBtn_Arrow;
  int currentDirtiness = 0;
  int maxDirtiness = 25;
  float dirtPercentage = 0.0f;
  std::string toolID;

  void Start() override;

  void SetPower();
  void GetProgress();
  void EnableTrashBin();
  void DisableTrashBin();
  void CollectTrash();
  void Collect();
  void UpdateCollectionPercentage();
  void ResetToolDirtiness();
  void LoadProgress();
  void SaveProgress();

  static void Describe(platform::ClassBuilder<TrashController>& b);
};
