/*
 * Runs the trash bin: a click picks the item in view, and after a short delay that item is
 * counted, marked as collected and hidden. CollectTrash queues the item in pending_ and
 * CollectItem takes it out again, so repeated clicks cannot queue it twice. Each change of the
 * count goes through a display refresh and a save. The capacity comes from the game record and
 * affects only the display and the log, not whether an item is accepted.
 */
#include "game/cleaning/trash_controller.h"

#include <algorithm>

#include "game/cleaning/cleaning_tool.h"
#include "game/cleaning/progress_key_checks.h"
#include "game/cleaning/trash_object_script.h"
#include "game/core/game_data.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/scene/tool_selector.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/io/format.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

// In seconds, the time between the click and the item going into the bin.
constexpr float kCollectDelay = 0.5f;

void SetActiveIfSet(const platform::Ref<platform::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void TrashController::Start() {
  CheckToolId(*this, toolID);
  TakeCapacity();  // before the first display, so it never divides by the scene's value
  LoadProgress();
  // Refreshes the text and bar, and also writes the count just loaded back to the preferences.
  UpdateCollectionPercentage();
  if (CollectBtn) CollectBtn->onClick.Connect(*this, [this] { CollectTrash(); });
}

// Looks the manager up on first use and again whenever the cached reference has become empty. The
// result can still be null, so callers check it.
GameManager* TrashController::Manager() {
  if (!manager_) manager_.Reset(GameManager::Find(GetEngine()));
  return manager_.Get();
}

void TrashController::SetPower() {
  TakeCapacity();
  GameManager* manager = Manager();
  // The bar is shared between tools, so it is redrawn only while the bin is the selected one;
  // otherwise it would overwrite another tool's level.
  RefreshDisplay(manager != nullptr && manager->selectedTool == Tools::TrashBin);
}

void TrashController::TakeCapacity() {
  const GameData& record = GameData::Instance(GetEngine());
  // A capacity of 25 with 10 extra gives 35.
  maxDirtiness = record.TrashCapacity + record.ExtraTrashCapacity;
}

void TrashController::GetProgress() {
  SetPower();
}

void TrashController::EnableTrashBin() {
  if (CollectBtn) CollectBtn->Object().SetActive(true);
  // The button itself is shown either way; the arrow and the dimming are only for a player who has
  // not finished the tool tutorial.
  if (ToolTutorialDone(GetEngine())) return;
  SetActiveIfSet(CollectBtn_Arrow, true);
  DimForToolPrompt(GetEngine());
}

void TrashController::DisableTrashBin() {
  if (CollectBtn) CollectBtn->Object().SetActive(false);
  if (!InToolTutorial(GetEngine())) return;
  SetActiveIfSet(CollectBtn_Arrow, false);
  EndToolPromptDimming(GetEngine());
}

void TrashController::CollectTrash() {
  GameManager* manager = Manager();
  // Held by reference object for the whole delay, so looking at another item meanwhile does not
  // change which one is collected.
  const platform::Ref<platform::SceneObject> item =
      manager != nullptr ? manager->_trashObj : platform::Ref<platform::SceneObject>();
  if (!item) {
    GetLog().Info("No trash item in view to collect");
    return;
  }
  if (IsPending(item.Get())) {
    GetLog().Info("This trash item is already being collected");
    return;
  }
  if (ToolSelector* hands = manager->_playerTools.Get()) hands->Trash();
  // Queued before the delayed call is set up, so a second click within the half second finds it in
  // IsPending.
  pending_.push_back(item);
  Invoke([this, item] { CollectItem(item); }, kCollectDelay);
}

// Acts at once, without the animation, the delay or the pending check. With no manager it passes
// an empty reference, which CollectItem turns away.
void TrashController::Collect() {
  GameManager* manager = Manager();
  CollectItem(manager != nullptr ? manager->_trashObj : platform::Ref<platform::SceneObject>());
}

void TrashController::CollectItem(const platform::Ref<platform::SceneObject>& item) {
  // Drops this item and also entries whose object has since been destroyed, so the list does not
  // grow with dead references.
  std::erase_if(pending_, [&item](const platform::Ref<platform::SceneObject>& p) {
    return !p || p == item.Get();
  });
  // The object in view may be a child of the trash item, so the script is searched for up the
  // hierarchy. The check is repeated here because the item may have been collected or destroyed
  // during the delay.
  TrashObjectScript* trash = item ? item->GetComponentInParent<TrashObjectScript>() : nullptr;
  if (trash == nullptr || !trash->CanBeCollected()) {
    GetLog().Info("The trash item is gone or already collected");
    return;
  }
  // An item whose amount is 3 adds 3 to the mission task but still only 1 to the bag.
  currentDirtiness += 1;  // one item, whatever it counts for the mission
  trash->Collect();
  UpdateCollectionPercentage();
}

bool TrashController::IsPending(const platform::SceneObject* item) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [item](const platform::Ref<platform::SceneObject>& p) { return p == item; });
}

// Reaching the capacity, as with 25 of 25, only logs a line; the save follows regardless.
void TrashController::UpdateCollectionPercentage() {
  RefreshDisplay(true);
  if (currentDirtiness >= maxDirtiness) GetLog().Info("trash bag is full");
  SaveProgress();
}

void TrashController::RefreshDisplay(bool bar) {
  if (maxDirtiness <= 0) GetLog().Warning("The trash bin has no capacity");
  // Holds a fraction despite its name, hence the factor of 100 below: 0.5 is shown as "Collection:
  // 50.00%".
  dirtPercentage =
      DirtFraction(static_cast<float>(currentDirtiness), static_cast<float>(maxDirtiness));
  if (bar) SetToolBar(GetEngine(), dirtPercentage);
  if (percentageText) {
    percentageText->text =
        "Collection: " + platform::FormatFixed(static_cast<double>(dirtPercentage) * 100.0, 2) +
        "%";
  }
}

void TrashController::ResetToolDirtiness() {
  currentDirtiness = 0;
  SetToolBar(GetEngine(), 0.0f);
  // Passes false because the line above has already emptied the bar; this call updates the
  // fraction and the text.
  RefreshDisplay(false);
  SaveProgress();
}

void TrashController::LoadProgress() {
  // The same key as in SaveProgress: a toolID of "bin" gives "bin_Dirtiness". Changing toolID
  // after Start would make later saves go to a different key.
  const std::string key = toolID + ProgressKeys::kDirtiness;
  if (!PrefHas(GetEngine(), key)) {
    currentDirtiness = 0;
    return;
  }
  currentDirtiness = PrefInt(GetEngine(), key, 0);
  GetLog().Info("Trash Bin dirtPercentage " +
                platform::FormatFloat(DirtFraction(static_cast<float>(currentDirtiness),
                                                   static_cast<float>(maxDirtiness))));
}

void TrashController::SaveProgress() {
  SavePrefInt(GetEngine(), toolID + ProgressKeys::kDirtiness, currentDirtiness);
}

void TrashController::Describe(platform::ClassBuilder<TrashController>& b) {
  b.Field("percentageText", &TrashController::percentageText)
      .Field("CollectBtn", &TrashController::CollectBtn)
      .Field("CollectBtn_Arrow", &TrashController::CollectBtn_Arrow)
      .Field("currentDirtiness", &TrashController::currentDirtiness, {0.0, 1.0e6})
      .Field("maxDirtiness", &TrashController::maxDirtiness, {1.0, 1.0e6})
      .Field("dirtPercentage", &TrashController::dirtPercentage)
      .Field("toolID", &TrashController::toolID)
      .Method("SetPower", &TrashController::SetPower)
      .Method("GetProgress", &TrashController::GetProgress)
      .Method("EnableTrashBin", &TrashController::EnableTrashBin)
      .Method("DisableTrashBin", &TrashController::DisableTrashBin)
      .Method("CollectTrash", &TrashController::CollectTrash)
      .Method("Collect", &TrashController::Collect)
      .Method("UpdateCollectionPercentage", &TrashController::UpdateCollectionPercentage)
      .Method("ResetToolDirtiness", &TrashController::ResetToolDirtiness)
      .Method("LoadProgress", &TrashController::LoadProgress)
      .Method("SaveProgress", &TrashController::SaveProgress);
}
