// TrashController: the trash bin, whose bag counts the collected items.
#pragma once

#include <string>
#include <vector>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class GameManager;

// The trash bin: collects the item in view half a second after the collect button. The count
// is stored under toolID + "_Dirtiness"; the capacity (the record's TrashCapacity +
// ExtraTrashCapacity) only sets how full the bag looks: a full bag still takes items, since
// only the sink in the safe house empties it.
class TrashController : public platform::Component {
 public:
  platform::Ref<platform::Text> percentageText;  // optional
  platform::Ref<platform::Button> CollectBtn;
  platform::Ref<platform::SceneObject> CollectBtn_Arrow;
  int currentDirtiness = 0;
  int maxDirtiness = 25;
  float dirtPercentage = 0.0f;
  std::string toolID;

  // Capacity from the record, the stored count, the display; the collect button's listener.
  void Start() override;

  // Capacity from the record; refreshes the text, and the dirt bar while the bin is in hand.
  void SetPower();
  void GetProgress();
  void EnableTrashBin();
  void DisableTrashBin();
  // The collect button: the hand animation, and half a second later the item that was in view
  // at the click goes into the bin. A second click on an item already on its way is ignored.
  void CollectTrash();
  // Collects the item in view now (the scene controller's _trashObj).
  void Collect();
  void UpdateCollectionPercentage();
  void ResetToolDirtiness();
  void LoadProgress();
  void SaveProgress();

  static void Describe(platform::ClassBuilder<TrashController>& b);

 private:
  GameManager* Manager();
  void TakeCapacity();  // the record's TrashCapacity + ExtraTrashCapacity
  // One item into the bin, unless it is gone or already collected.
  void CollectItem(const platform::Ref<platform::SceneObject>& item);
  void RefreshDisplay(bool bar);
  bool IsPending(const platform::SceneObject* item) const;

  platform::Ref<GameManager> manager_;
  std::vector<platform::Ref<platform::SceneObject>> pending_;  // clicked, not yet collected
};
