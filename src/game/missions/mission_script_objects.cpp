// The mission's objects: packed bodies left at the scene, props, doors, the cleaner-sense
// markers and the clean-stains reward.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/dead_body_script.h"
#include "game/cleaning/door_script.h"
#include "game/cleaning/trash_object_script.h"
#include "game/missions/mission_script.h"
#include "game/persistence/file_manager.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"

namespace {

// A stored rotation as a usable one: an all-zero (never set) rotation is no turn at all.
platform::Quaternion UsableRotation(const platform::Quaternion& stored) {
  // The length of the stored quaternion decides whether it can be used at all: a turn needs length
  // 1, and the record may hold something else.
  const float length = std::sqrt(stored.w * stored.w + stored.x * stored.x + stored.y * stored.y +
                                 stored.z * stored.z);
  // Writing the test as a negated "greater than" also catches NaN, for which every comparison is
  // false; an infinite length needs the second test. A stored (0, 0, 0, 0) has length 0 and comes
  // back with w = 1.
  if (!(length > 1e-6f) || !std::isfinite(length)) return platform::Quaternion(1, 0, 0, 0);
  // Scaling to length 1 keeps the turn itself: a stored w of 2 with zeros elsewhere becomes w = 1.
  return stored / length;
}

// References that lead to no object are skipped, so a list may have empty slots.
void SetAllShown(const std::vector<platform::Ref<platform::SceneObject>>& objects, bool shown) {
  for (const platform::Ref<platform::SceneObject>& object : objects) {
    if (platform::SceneObject* target = object.Get()) target->SetActive(shown);
  }
}

void ShowMarker(const platform::Ref<platform::SceneObject>& marker, bool shown) {
  if (platform::SceneObject* target = marker.Get()) target->SetActive(shown);
}

}  // namespace

// --- packed bodies -------------------------------------------------------------------------------

// Stores the packed body's place under its object id. A body already stored (picked up and put
// down again) keeps one entry, moved to the new place.
void MissionScript::Map_PackedDeadToGameData(platform::SceneObject& body) {
  platform::Engine& engine = GetEngine();
  // Taken by reference, so the edits below change the game record itself and not a copy.
  SharedList<DeadBodyStat>& stored = GameData::Instance(engine).PackedDeadBodies;
  GetLog().Info("bodies count is " + std::to_string(stored.size()));
  const DeadBodyScript* script = body.GetComponent<DeadBodyScript>();
  // The id on DeadBodyScript is the key of the entry; without it there is nothing to store the
  // place under.
  if (script == nullptr) {
    GetLog().Warning("Packed body " + body.Name() + " has no DeadBodyScript; not stored");
    return;
  }
  auto same = std::find_if(stored.begin(), stored.end(), [script](const DeadBodyStat& entry) {
    return entry.Id == script->objectID;
  });
  // With ids 4 and 7 stored, putting body 7 down again overwrites its position and rotation and
  // the count stays 2, while a body with id 9 is appended and makes it 3.
  if (same != stored.end()) {
    same->Position = body.Position();
    same->Rotation = body.Rotation();
  } else {
    stored.push_back(DeadBodyStat{script->objectID, body.Position(), body.Rotation()});
  }
  FileManager::SaveData(engine);
  GetLog().Info("bodies count is " + std::to_string(stored.size()));
}

// Erases every entry that carries the body's id, duplicates included, and saves even when none
// matched. It is the counterpart of Map_PackedDeadToGameData and matches by id alone, so the body
// may have moved since it was stored.
void MissionScript::Remove_PackedDeadFromGameData(platform::SceneObject& body) {
  platform::Engine& engine = GetEngine();
  SharedList<DeadBodyStat>& stored = GameData::Instance(engine).PackedDeadBodies;
  GetLog().Info("bodies count is " + std::to_string(stored.size()));
  const DeadBodyScript* script = body.GetComponent<DeadBodyScript>();
  if (script == nullptr) {
    GetLog().Warning("Packed body " + body.Name() + " has no DeadBodyScript; nothing removed");
    return;
  }
  // The iterator is advanced by hand only past entries that stay, because erase already returns
  // the one after the removed entry; a step in the loop header would skip a neighbour. With ids 7,
  // 7, 4 and body 7, two erases follow each other and 4 is kept.
  for (auto it = stored.begin(); it != stored.end();) {
    if (it->Id != script->objectID) {
      ++it;
      continue;
    }
    it = stored.erase(it);
    GetLog().Info("bodies count is " + std::to_string(stored.size()));
  }
  FileManager::SaveData(engine);
  GetLog().Info("bodies count is " + std::to_string(stored.size()));
}

// Recreates the packed bodies of the game record where they were put down, as children of the
// mission. Done once per scene run, so a mission enabled again does not double them.
void MissionScript::Place_PackedDeadBodies() {
  if (bodiesPlaced_) return;
  // Raised before the work, so a pass that places nothing, for instance for lack of a template, is
  // not repeated by this component either.
  bodiesPlaced_ = true;
  platform::Engine& engine = GetEngine();
  // A local copy: activating a body below may run code that changes the record, and the loop must
  // not depend on that.
  const std::vector<DeadBodyStat> stored = GameData::Instance(engine).PackedDeadBodies.Items();
  if (!stored.empty() && PackedDeadBody == nullptr) {
    GetLog().Error("Mission " + MissionName + " has no packed-body template; " +
                   std::to_string(stored.size()) + " packed bodies not placed");
  }
  for (const DeadBodyStat& entry : stored) {
    if (PackedDeadBody == nullptr) break;
    platform::InstantiateOptions place;
    place.parent = &Object();
    place.hasPlace = true;
    place.position = entry.Position;
    place.rotation = UsableRotation(entry.Rotation);
    // Created inactive so that the stored id is in place before the body is activated.
    place.active = false;
    platform::SceneObject* body = engine.Instantiate(*PackedDeadBody, place);
    if (body == nullptr) continue;
    // The recreated body takes over the id of its entry. Moving or removing it later then finds
    // that entry; with another id, a move would add a second one and a removal would leave the old
    // one behind.
    if (auto* script = body->GetComponent<DeadBodyScript>()) script->objectID = entry.Id;
    body->SetActive(true);
  }
  GetLog().Info("bodies count is " + std::to_string(stored.size()));
}

// --- props and doors -----------------------------------------------------------------------------

void MissionScript::SetProps(bool value) {
  SetAllShown(Props, value);
}

void MissionScript::DisableExtraThings() {
  SetAllShown(ExtraThings, false);
}

void MissionScript::EnableDoors() {
  for (const platform::Ref<platform::SceneObject>& door : Doors) {
    platform::SceneObject* target = door.Get();
    if (target == nullptr) continue;
    // Activated before OpenDoor, so the script acts on an active object. A door without a
    // DoorScript is still shown.
    target->SetActive(true);
    if (auto* script = target->GetComponent<DoorScript>()) script->OpenDoor();
  }
}

// Leaves the active state alone, unlike EnableDoors: a closed door stays in the scene.
void MissionScript::CloseDoors() {
  for (const platform::Ref<platform::SceneObject>& door : Doors) {
    platform::SceneObject* target = door.Get();
    if (auto* script = target != nullptr ? target->GetComponent<DoorScript>() : nullptr) {
      script->CloseDoor();
    }
  }
}

// --- cleaner sense -------------------------------------------------------------------------------

void MissionScript::EnableCleanSenser() {
  for (const platform::Ref<platform::SceneObject>& listed : ObjectToClean) {
    platform::SceneObject* object = listed.Get();
    if (object == nullptr) continue;
    // The first component found decides, in the order body, stain, trash. DisableCleanSenser tests
    // in the same order, so both reach the same marker of an object.
    if (auto* body = object->GetComponent<DeadBodyScript>()) {
      ShowMarker(body->SenseObj, true);
    } else if (auto* stain = object->GetComponent<BloodStainScript>()) {
      // The cleaned test sits inside the branch, so a cleaned stain gets no marker and does not
      // fall through to the trash test or the log line.
      if (!stain->IsCleaned()) ShowMarker(stain->SenseObj, true);
    } else if (auto* trash = object->GetComponent<TrashObjectScript>()) {
      ShowMarker(trash->SenseObj, true);
    } else {
      GetLog().Info("Object has no matching component");
    }
  }
}

void MissionScript::DisableCleanSenser() {
  for (const platform::Ref<platform::SceneObject>& listed : ObjectToClean) {
    platform::SceneObject* object = listed.Get();
    if (object == nullptr) continue;
    if (auto* body = object->GetComponent<DeadBodyScript>()) {
      ShowMarker(body->SenseObj, false);
    } else if (auto* stain = object->GetComponent<BloodStainScript>()) {
      // No cleaned test here: a stain cleaned while its marker was showing must still have it
      // turned off.
      ShowMarker(stain->SenseObj, false);
    } else if (auto* trash = object->GetComponent<TrashObjectScript>()) {
      ShowMarker(trash->SenseObj, false);
    } else {
      GetLog().Info("Object has no matching component");
    }
  }
}

// --- the clean-stains reward ---------------------------------------------------------------------

// Cleans `percentage` percent of the stains of the configured stain task (at least one while one
// is left), reporting each. Its reports open no new clean-stains offer.
void MissionScript::cleanPercentedStains(int percentage) {
  int total = 0;
  // The share is taken of the task's configured total, not of the stains still left. Without a
  // stain task the total stays 0.
  const auto task = std::find_if(Tasks.begin(), Tasks.end(), [](const TaskValues& t) {
    return t.Type == TaskType::RemoveStain;
  });
  if (task != Tasks.end()) total = task->totalValue;
  // Single precision, halves to the even neighbour (1.5 gives 2, 2.5 gives 2).
  const float share = static_cast<float>(percentage) / 100.0f * static_cast<float>(total);
  // For 50 percent of 7 stains the share is 3.5 and the target 4; for 50 percent of 5 it is 2.5
  // and the target 2.
  const float target = std::nearbyint(share);

  int cleaned = 0;
  // TaskScript::OffersCleanStains reads this flag through IsCleaningByReward while the reports
  // below come in. It has to cover the whole loop, so an exit added in between must lower it too.
  cleaningByReward_ = true;
  // Iterates over a copy, so a report that changes ObjectToClean cannot upset the loop.
  const std::vector<platform::Ref<platform::SceneObject>> objects = ObjectToClean;
  for (const platform::Ref<platform::SceneObject>& listed : objects) {
    platform::SceneObject* object = listed.Get();
    auto* stain = object != nullptr ? object->GetComponent<BloodStainScript>() : nullptr;
    // Stains already clean are passed over without being counted, so the reward goes to those
    // still dirty. If fewer are left than the target, the loop simply runs out.
    if (stain == nullptr || stain->IsCleaned()) continue;
    stain->MakeObjectUndetectable();
    UpdateMissionTasks(TaskType::RemoveStain, 1);
    ++cleaned;
    // Tested after the cleaning, which is what gives the minimum of one: 10 percent of 3 is 0.3,
    // the target is 0, and one stain is still cleaned.
    if (static_cast<float>(cleaned) >= target) break;
  }
  cleaningByReward_ = false;
  GetLog().Info("cleaned " + std::to_string(cleaned) + "stains");
}
