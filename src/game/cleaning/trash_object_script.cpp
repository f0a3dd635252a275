/*
 * Keeps one trash item's collected state in the preferences and hides the item once that state is
 * set. Enabling settles the object id, clears the state after a failed restart and then loads it.
 * Collect reports to the mission, stores the state and deactivates the object. Key builds the name
 * that loading, saving and resetting share.
 */
#include "game/cleaning/trash_object_script.h"

#include "game/app/sound_manager.h"
#include "game/cleaning/progress_key_checks.h"
#include "game/core/game_data.h"
#include "game/missions/mission_script.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"

void TrashObjectScript::OnEnable() {
  // OnEnable can run many times, but the id and the key check are needed once. The id must be
  // filled in first, since Key is built from it.
  if (!keyNoted_) {
    if (objectID.empty()) objectID = GenerateUniqueObjectID();
    NoteProgressKey(*this, Key());
    keyNoted_ = true;
  }
  // Must come before LoadProgress, or the old state would hide the item again before it was
  // cleared.
  if (IsFailedRestart(GetEngine())) {
    GetLog().Error("Reset Data");
    ResetProgress();
  }
  LoadProgress();
}

void TrashObjectScript::Collect() {
  // Counted (and saved) before it is stored as collected: a game killed between the two finds
  // the item still there to collect again, never an item gone for good that no task counted.
  if (GameManager* manager = GameManager::Find(GetEngine())) {
    if (MissionScript* mission = manager->CurrentMission.Get()) {
      mission->UpdateMissionTasks(TaskType::CollectTrash, amount);
    }
  }
  SaveProgress();
  Object().SetActive(false);
  if (SoundManager* sound = SoundManager::Find(GetEngine())) sound->PlaySfx(sound->collectTrash);
}

bool TrashObjectScript::CanBeCollected() const {
  // Also false when a parent is inactive, even if the item itself is switched on.
  return Object().ActiveInHierarchy();
}

std::string TrashObjectScript::GenerateUniqueObjectID() const {
  return ObjectIdOf(Object());
}

void TrashObjectScript::LoadProgress() {
  const std::string key = Key();
  // Only ever hides: a missing key or a value other than 1 leaves the object as it is.
  if (PrefHas(GetEngine(), key) && PrefInt(GetEngine(), key, 0) == 1) Object().SetActive(false);
}

void TrashObjectScript::SaveProgress() {
  SavePrefInt(GetEngine(), Key(), 1);
}

void TrashObjectScript::ResetProgress() {
  // Removes the stored state without reactivating the object.
  DeletePref(GetEngine(), Key());
}

std::string TrashObjectScript::Key() const {
  return objectID + ProgressKeys::kTrash;
}

void TrashObjectScript::Describe(platform::ClassBuilder<TrashObjectScript>& b) {
  b.Field("Arrow", &TrashObjectScript::Arrow)
      .Field("SenseObj", &TrashObjectScript::SenseObj)
      .Field("amount", &TrashObjectScript::amount, {0.0, 1.0e6})
      .Field("objectID", &TrashObjectScript::objectID)
      .Method("LoadProgress", &TrashObjectScript::LoadProgress)
      .Method("SaveProgress", &TrashObjectScript::SaveProgress)
      .Method("ResetProgress", &TrashObjectScript::ResetProgress);
}
