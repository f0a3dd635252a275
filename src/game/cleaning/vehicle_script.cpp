/*
 * Manages the truck's load of bodies and bags, and its button for starting a mission. Each kind
 * has a list of slot objects and an index that is both the number of filled slots and the position
 * of the next free one. Start shows the slots for the counts in the game record. A new item takes
 * a slot, the new count is saved, and a tween carries the item there; on arrival the slot object
 * is shown and the item destroyed. Emptying the truck sets indices and record back to zero.
 */
#include "game/cleaning/vehicle_script.h"

#include <algorithm>
#include <string>

#include "game/app/sound_manager.h"
#include "game/cleaning/carry_support.h"
#include "game/core/game_data.h"
#include "game/missions/job_selection.h"
#include "game/missions/mission_script.h"
#include "game/persistence/file_manager.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"

namespace {

// Shows the first count slots and returns how many there were to show.
int ShowFilledSlots(const std::vector<platform::Ref<platform::SceneObject>>& slots, int count,
                    platform::Log& log, const char* what) {
  // With 5 slots, a count of 7 shows 5 and logs a warning, while a count of -1 shows none and logs
  // nothing.
  const int shown = std::clamp(count, 0, static_cast<int>(slots.size()));
  if (count > shown) {
    log.Warning("The truck holds " + std::to_string(count) + " " + what + " but has " +
                std::to_string(shown) + " slots for them");
  }
  for (int i = 0; i < shown; ++i) carry::SetShown(slots[static_cast<std::size_t>(i)], true);
  return shown;
}

}  // namespace

void VehicleScript::Start() {
  EnableDeadBodiesInVehicle();
  EnableTrashBagInVehicle();
  if (startMission_Btn) startMission_Btn->onClick.Connect(*this, &VehicleScript::StartMission);
}

void VehicleScript::EnableDeadBodiesInVehicle() {
  // The number shown is also the next free position: after 2 bodies, slots 0 and 1 are visible and
  // the next body goes to slot 2.
  BodyIndex = ShowFilledSlots(Bodies, GameData::Instance(GetEngine()).DeadBodiesInVehicle, GetLog(),
                              "bodies");
}

void VehicleScript::EnableTrashBagInVehicle() {
  BagIndex =
      ShowFilledSlots(Bags, GameData::Instance(GetEngine()).TrashBagsInVehicle, GetLog(), "bags");
}

void VehicleScript::MoveBody(platform::SceneObject& Obj) {
  MoveIntoSlot(Obj, true);
}

void VehicleScript::MoveBag(platform::SceneObject& Obj) {
  MoveIntoSlot(Obj, false);
}

// Takes the next free slot (none once the truck is full), stores the count and moves obj there.
void VehicleScript::MoveIntoSlot(platform::SceneObject& obj, bool isBody) {
  // Both are references, so one routine serves bodies and bags and the increment below changes the
  // member itself.
  std::vector<platform::Ref<platform::SceneObject>>& slots = isBody ? Bodies : Bags;
  int& index = isBody ? BodyIndex : BagIndex;
  // The index is a registered public field and can hold any number, so it is brought into range
  // before it is used on the list.
  index = std::clamp(index, 0, static_cast<int>(slots.size()));
  platform::SceneObject* slot = nullptr;
  // With 4 slots and an index of 3, the item gets slot 3 and the index becomes 4. The next one
  // finds no slot: slot stays null and the index remains 4.
  if (index < static_cast<int>(slots.size())) {
    slot = slots[static_cast<std::size_t>(index)].Get();
    ++index;
  } else {
    GetLog().Warning(std::string("The truck is full: no slot shows this ") +
                     (isBody ? "body" : "bag"));
  }
  platform::Engine& engine = GetEngine();
  GameData& record = GameData::Instance(engine);
  (isBody ? record.DeadBodiesInVehicle : record.TrashBagsInVehicle) = index;
  // Saved before the move begins, so the count is already stored if the game ends while the item
  // is still on its way.
  FileManager::SaveData(engine);

  // Without a slot the target is the item's own position, so the tween still completes and Arrive
  // still counts and removes the item.
  const platform::Vector3 to = slot != nullptr ? slot->Position() : obj.Position();
  // The callback runs later, when truck, item or slot may be gone. References can be checked for
  // that then, where raw pointers would dangle.
  platform::Ref<VehicleScript> self(this);
  platform::Ref<platform::SceneObject> objRef(&obj);
  platform::Ref<platform::SceneObject> slotRef(slot);
  engine.Tweens().Move(obj, to, carry::kMoveTime).OnComplete([self, objRef, slotRef, isBody] {
    VehicleScript* truck = self.Get();
    platform::SceneObject* moved = objRef.Get();
    if (truck != nullptr && moved != nullptr) truck->Arrive(*moved, slotRef.Get(), isBody);
  });
}

// A body or bag has reached its slot: the slot shows it instead; a body counts for its task.
void VehicleScript::Arrive(platform::SceneObject& obj, platform::SceneObject* slot, bool isBody) {
  // Null when the truck was full, or when the slot object was destroyed during the move.
  if (slot != nullptr) slot->SetActive(true);
  platform::Engine& engine = GetEngine();
  if (isBody) {
    GameManager* game = GameManager::Find(engine);
    // Without a running mission the body counts for no task, but it is still removed below.
    if (MissionScript* mission = game != nullptr ? game->CurrentMission.Get() : nullptr) {
      mission->UpdateMissionTasks(TaskType::CollectBody, 1);
      // Needs the body object itself, so it comes before the Destroy call.
      mission->Remove_PackedDeadFromGameData(obj);
    }
  }
  engine.Destroy(&obj);
  if (isBody) carry::PlaySfx(engine, &SoundManager::dropDead);
}

void VehicleScript::EmptyVehicle() {
  // The indices are cleared along with the record because MoveIntoSlot writes the index into the
  // record: an index left at 3 would store 4 for the next item.
  BodyIndex = 0;
  BagIndex = 0;
  platform::Engine& engine = GetEngine();
  GameData& record = GameData::Instance(engine);
  record.DeadBodiesInVehicle = 0;
  record.TrashBagsInVehicle = 0;
  FileManager::SaveData(engine);
  GetLog().Info("dead bodies in vehicle count is " + std::to_string(record.DeadBodiesInVehicle));
}

void VehicleScript::EnableStartMission() {
  carry::SetShown(startMission_Btn, true);
  // When FirstMission is set, only the button appears; the hand image and the dimming are left
  // out.
  if (GameData::Instance(GetEngine()).FirstMission) return;
  carry::SetShown(HandImg, true);
  carry::Dim(GetEngine(), true);
}

void VehicleScript::DisableStartMission() {
  carry::SetShown(startMission_Btn, false);
  carry::Dim(GetEngine(), false);
}

// Opens the job board through InitModes when UseToolTutorial is set and through InitMissions(1)
// otherwise. A missing UI manager or panel gives a warning instead.
void VehicleScript::StartMission() {
  platform::Engine& engine = GetEngine();
  UIManager* ui = UIManager::Find(engine);
  JobSelection* board = ui != nullptr ? ui->MissionModeSelectionPanel.Get() : nullptr;
  if (board == nullptr) {
    GetLog().Warning("The truck has no job board to open");
  } else if (GameData::Instance(engine).UseToolTutorial) {
    board->InitModes();
  } else {
    board->InitMissions(1);
  }
  // Runs on all three paths, so the screen does not stay dimmed even when there was no board to
  // open.
  carry::Dim(engine, false);
}

void VehicleScript::Describe(platform::ClassBuilder<VehicleScript>& b) {
  b.Field("startMission_Btn", &VehicleScript::startMission_Btn)
      .Field("HandImg", &VehicleScript::HandImg)
      .Field("Bodies", &VehicleScript::Bodies)
      .Field("Bags", &VehicleScript::Bags)
      .Field("VehiclPos", &VehicleScript::VehiclPos)
      .Field("BodyIndex", &VehicleScript::BodyIndex)
      .Field("BagIndex", &VehicleScript::BagIndex)
      .Method("EnableDeadBodiesInVehicle", &VehicleScript::EnableDeadBodiesInVehicle)
      .Method("EnableTrashBagInVehicle", &VehicleScript::EnableTrashBagInVehicle)
      .Method("EmptyVehicle", &VehicleScript::EmptyVehicle)
      .Method("EnableStartMission", &VehicleScript::EnableStartMission)
      .Method("DisableStartMission", &VehicleScript::DisableStartMission)
      .Method("StartMission", &VehicleScript::StartMission);
}
