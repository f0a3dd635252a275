/*
 * Handles bodies in two runs. In the first, an unpacked body moves to the player, is hidden while
 * a timed job runs, and is replaced by a packed copy that moves to its spot and enters the
 * mission's record. In the second, a packed body is picked up and then thrown into the truck or
 * put down. packingBody_ marks the first run; BodyPicked and HavePackDead mark the second, set at
 * the click and on arrival. The moves finish in callbacks that hold references and check them,
 * because the objects may be gone by then.
 */
#include "game/cleaning/dead_body_picker.h"

#include "game/app/sound_manager.h"
#include "game/cleaning/carry_support.h"
#include "game/cleaning/dead_body_script.h"
#include "game/cleaning/vehicle_script.h"
#include "game/core/game_data.h"
#include "game/missions/mission_script.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"

namespace {

constexpr const char* kPackingTitle = "Packing Dead Body";

// The truck behind a looked-at truck object: on it, above it or below it.
VehicleScript* TruckOf(platform::SceneObject* object) {
  if (object == nullptr) return nullptr;
  // A truck on the object or above it wins over one below; the children are searched only when the
  // first search finds nothing.
  if (auto* truck = object->GetComponentInParent<VehicleScript>()) return truck;
  return object->GetComponentInChildren<VehicleScript>(true);
}

}  // namespace

// --- buttons -------------------------------------------------------------------------------------

void DeadBodyPicker::EnableDeadPicker() {
  // While a packed body is carried no other is offered. CollectDead tests the same flag again, so
  // a button still on screen cannot get round it.
  if (BodyPicked) return;
  ShowOffer(CollectDead_Btn, CollectDead_Arrow);
}

void DeadBodyPicker::DisableDeadPicker() {
  HideOffer(CollectDead_Btn, CollectDead_Arrow);
}

void DeadBodyPicker::EnablePackedDeadPicker() {
  if (BodyPicked) return;
  ShowOffer(CollectPackedDead_Btn, CollectPackedDead_Arrow);
}

void DeadBodyPicker::DisablePackedDeadPicker() {
  HideOffer(CollectPackedDead_Btn, CollectPackedDead_Arrow);
}

void DeadBodyPicker::EnableThrow() {
  ShowOffer(ThrowBody_Btn, ThrowBody_Arrow);
}

void DeadBodyPicker::DisableThrow() {
  HideOffer(ThrowBody_Btn, ThrowBody_Arrow);
}

// The button appears every time, the arrow and the dimming only until the tool tutorial is over.
void DeadBodyPicker::ShowOffer(const platform::Ref<platform::Button>& button,
                               const platform::Ref<platform::SceneObject>& arrow) {
  carry::SetShown(button, true);
  if (GameData::Instance(GetEngine()).UseToolTutorial) return;
  carry::SetShown(arrow, true);
  carry::Dim(GetEngine(), true);
}

void DeadBodyPicker::HideOffer(const platform::Ref<platform::Button>& button,
                               const platform::Ref<platform::SceneObject>& arrow) {
  carry::SetShown(button, false);
  const GameData& record = GameData::Instance(GetEngine());
  // The same test as InToolTutorial: the button always goes, but the arrow and the UI's dark
  // background are touched only while that tutorial runs.
  if (record.UseToolTutorial || !record.Tutorial || !record.CollectTools) return;
  carry::SetShown(arrow, false);
  carry::Dim(GetEngine(), false);
}

// --- packing -------------------------------------------------------------------------------------

void DeadBodyPicker::CollectDead() {
  if (BodyPicked) return;
  // A body already on its way or being packed counts as busy too, so a second click during the
  // move ends here.
  if (carry::BusyWithTimedJob(GetEngine(), Object())) {
    GetLog().Info("Another job is running: the body is not packed now");
    return;
  }
  GameManager* game = GameManager::Find(GetEngine());
  platform::SceneObject* body = game != nullptr ? game->_deadBody.Get() : nullptr;
  // StartPacking makes a body inactive, so one that has been packed cannot be collected again.
  if (body == nullptr || !body->ActiveInHierarchy()) return;
  collectedBody = body;
  // Makes IsPacking true from the click on. BodyPicked stays false, because this body is being
  // packed and not carried, and so the throw methods refuse it.
  packingBody_ = body;
  carry::SetHeld(*body, true);
  body->SetParent(&Object());
  carry::PlaySfx(GetEngine(), &SoundManager::dropDead);
  // Without a marked place the body's own position is the target. The move then goes nowhere, but
  // its completion still starts the packing.
  const platform::Vector3 to =
      _playerDeadBodyPos ? _playerDeadBodyPos->Position() : body->Position();
  platform::Ref<DeadBodyPicker> self(this);
  carry::MoveInParent(*body, to).OnComplete([self] {
    if (DeadBodyPicker* picker = self.Get()) picker->StartPacking();
  });
}

// The body has reached the player: it disappears while the packing job runs.
void DeadBodyPicker::StartPacking() {
  platform::SceneObject* body = packingBody_.Get();
  if (body == nullptr) return;
  // Hidden, not destroyed: SpawnPackedDead still reads its ID and, without a marked place, its
  // position and rotation. LandPackedBody later saves its progress.
  body->SetActive(false);
  platform::Engine& engine = GetEngine();
  if (SoundManager* sound = SoundManager::Find(engine)) sound->PlaySfxLoop(sound->deadPacking);
  UIManager* ui = UIManager::Find(engine);
  if (ui == nullptr) {  // no working-on-task panel to time the job: it is done at once
    SpawnPackedDead();
    return;
  }
  platform::Ref<DeadBodyPicker> self(this);
  // packingBody_ stays set for the whole job, which keeps IsPacking true until SpawnPackedDead
  // clears it.
  ui->ShowWorkingOnTaskPanel(kPackingTitle, price, packTime, [self] {
    if (DeadBodyPicker* picker = self.Get()) picker->SpawnPackedDead();
  });
}

// Ends the packing job, called by the panel or directly when there is no UI. packingBody_ tells
// whether a body is waiting, so a repeated call only logs and makes no second packed body.
void DeadBodyPicker::SpawnPackedDead() {
  platform::Engine& engine = GetEngine();
  platform::SceneObject* unpacked = packingBody_.Get();
  if (unpacked == nullptr) {
    GetLog().Info("No body is being packed");
    return;
  }
  if (SoundManager* sound = SoundManager::Find(engine)) sound->StopSfxLoop();
  // Cleared ahead of the steps that can fail, so none of them leaves IsPacking stuck at true. The
  // local pointer serves for the rest of the function.
  packingBody_.Reset();
  if (PackedDeadBody == nullptr) {
    GetLog().Error("DeadBodyPicker has no packed-body template: the body stays unpacked");
    return;
  }
  platform::InstantiateOptions place;
  place.hasPlace = true;
  place.position = _playerDeadBodyPos ? _playerDeadBodyPos->Position() : unpacked->Position();
  place.rotation = _playerDeadBodyPos ? _playerDeadBodyPos->Rotation() : unpacked->Rotation();
  // Made inactive, so that the copy has its ID and its held physics before it is switched on
  // below.
  place.active = false;
  platform::SceneObject* packed = engine.Instantiate(*PackedDeadBody, place);
  if (packed == nullptr) return;
  const DeadBodyScript* source = unpacked->GetComponent<DeadBodyScript>();
  if (auto* script = packed->GetComponent<DeadBodyScript>(); script && source) {
    // The ID is built from the unpacked body's, so the same body gives the same packed ID each
    // time, and the two do not share one.
    script->objectID = source->objectID + DeadBodyScript::kPackedSuffix;
  }
  carry::SetHeld(*packed, true);
  packed->SetActive(true);

  // Without a marked spot the packed body stays where it appeared. The move still runs, since its
  // completion is what calls LandPackedBody.
  const platform::SceneObject* spot = source != nullptr ? source->_PackedBody.Get() : nullptr;
  const platform::Vector3 to = spot != nullptr ? spot->Position() : packed->Position();
  const platform::Quaternion turn = spot != nullptr ? spot->Rotation() : packed->Rotation();
  // Turn and move run side by side for the same 0.5 seconds, so the callback on the move alone is
  // enough to tell that both are through.
  engine.Tweens().Rotate(*packed, platform::QuaternionToEuler(turn), carry::kMoveTime);
  platform::Ref<DeadBodyPicker> self(this);
  platform::Ref<platform::SceneObject> packedRef(packed);
  platform::Ref<platform::SceneObject> unpackedRef(unpacked);
  engine.Tweens().Move(*packed, to, carry::kMoveTime).OnComplete([self, packedRef, unpackedRef] {
    DeadBodyPicker* picker = self.Get();
    platform::SceneObject* landed = packedRef.Get();
    // The player and the packed body must still exist; the unpacked one may be gone, and
    // LandPackedBody accepts null for it.
    if (picker != nullptr && landed != nullptr) picker->LandPackedBody(*landed, unpackedRef.Get());
  });
}

// The packed body lies at its spot: from now on the unpacked one is stored as packed and the
// packed one is in the game record.
void DeadBodyPicker::LandPackedBody(platform::SceneObject& packed,
                                    platform::SceneObject* unpacked) {
  carry::SetHeld(packed, false);
  if (unpacked != nullptr) {
    if (auto* script = unpacked->GetComponent<DeadBodyScript>()) script->SaveProgress();
  }
  GameManager* game = GameManager::Find(GetEngine());
  // Without a current mission the body still lands and the sound still plays; only the record
  // entry is left out.
  if (MissionScript* mission = game != nullptr ? game->CurrentMission.Get() : nullptr) {
    mission->Map_PackedDeadToGameData(packed);
  }
  carry::PlaySfx(GetEngine(), &SoundManager::dropDead);
}

// --- carrying ------------------------------------------------------------------------------------

void DeadBodyPicker::CollectPackedDead() {
  // Picking up a packed body starts no timed job, so there is no busy check here as there is in
  // CollectDead.
  if (BodyPicked) return;
  GameManager* game = GameManager::Find(GetEngine());
  platform::SceneObject* body = game != nullptr ? game->_deadBodyPacked.Get() : nullptr;
  if (body == nullptr || !body->ActiveInHierarchy()) return;
  const MissionScript* mission = game->CurrentMission.Get();
  // The marker is shown only in the mission with index 0, and only when that mission has its
  // Cutscene set. ThrowDeadBodyInVehicle hides it without repeating this test.
  if (game->CurrentMissionIndex == 0 && mission != nullptr && mission->Cutscene) {
    carry::SetShown(game->BodyTutorialObj, true);
  }
  // Set at the click, while HavePackDead follows when the body arrives. In between, another
  // pick-up is refused by the first flag and a throw by the second.
  BodyPicked = true;
  collectedBody = body;
  carry::SetHeld(*body, true);
  // Hangs the body on the player's first child when there is one, so that it follows that child's
  // movement as well as the player's.
  body->SetParent(Object().ChildCount() > 0 ? Object().GetChild(0) : &Object());
  carry::PlaySfx(GetEngine(), &SoundManager::dropDead);
  if (platform::SceneObject* carryPos = _playerPackedDeadBodyPos.Get()) {
    carry::TurnInParent(*body, carryPos->Rotation());
    platform::Ref<DeadBodyPicker> self(this);
    carry::MoveInParent(*body, carryPos->Position()).OnComplete([self] {
      if (DeadBodyPicker* picker = self.Get()) picker->HavePackDead = true;
    });
  } else {
    // With no carrying place there is no move and so no callback. The flag has to be set here, or
    // the body could never be thrown.
    HavePackDead = true;
  }
  // A body is on this layer while carried, and both throw methods put it on "Cleanable" again. The
  // names must match existing layers, otherwise the layer stays as it was.
  carry::SetLayerByName(body, "Moveable");
}

void DeadBodyPicker::ThrowDeadBodyInVehicle() {
  platform::SceneObject* body = collectedBody.Get();
  if (!BodyPicked || !HavePackDead || body == nullptr) return;  // nothing carried, or in flight
  GameManager* game = GameManager::Find(GetEngine());
  VehicleScript* truck = TruckOf(game != nullptr ? game->_Vehicle.Get() : nullptr);
  if (truck == nullptr) {
    GetLog().Warning("No truck to throw the body into");
    return;
  }
  // Cleared only once a truck is known: a throw without one leaves the body in the player's hands.
  // From here on a second click is refused, although HavePackDead is still true until the move
  // ends.
  BodyPicked = false;
  body->SetParent(&truck->Object());
  // Without a marked place in the truck the body moves to where it already is, and the callback
  // still hands it over.
  const platform::Vector3 to = truck->VehiclPos ? truck->VehiclPos->Position() : body->Position();
  carry::SetLayerByName(body, "Cleanable");
  // game cannot be null at this point, because the truck was found through it.
  carry::SetShown(game->BodyTutorialObj, false);
  platform::Ref<DeadBodyPicker> self(this);
  platform::Ref<VehicleScript> truckRef(truck);
  platform::Ref<platform::SceneObject> bodyRef(body);
  GetEngine().Tweens().Move(*body, to, carry::kMoveTime).OnComplete([self, truckRef, bodyRef] {
    if (DeadBodyPicker* picker = self.Get()) picker->HavePackDead = false;
    VehicleScript* into = truckRef.Get();
    platform::SceneObject* thrown = bodyRef.Get();
    // Nothing in this method releases the body's physics: it reaches MoveBody still held, as it
    // was carried.
    if (into != nullptr && thrown != nullptr) into->MoveBody(*thrown);
  });
}

void DeadBodyPicker::ThrowDeadBody() {
  platform::SceneObject* body = collectedBody.Get();
  if (!BodyPicked || !HavePackDead || body == nullptr) return;  // nothing carried, or in flight
  BodyPicked = false;
  carry::SetLayerByName(body, "Cleanable");
  platform::SceneObject* dropPos = _playerPackedDeadThrowPos.Get();
  if (dropPos == nullptr) {
    // With no marked place to drop it, the body is released at once where it is carried.
    PutDown(*body);
    return;
  }
  // The body still hangs on the player during this move, hence the turn and move in the parent's
  // space. PutDown detaches it at the end.
  carry::TurnInParent(*body, dropPos->Rotation());
  platform::Ref<DeadBodyPicker> self(this);
  platform::Ref<platform::SceneObject> bodyRef(body);
  carry::MoveInParent(*body, dropPos->Position()).OnComplete([self, bodyRef] {
    DeadBodyPicker* picker = self.Get();
    platform::SceneObject* dropped = bodyRef.Get();
    if (picker != nullptr && dropped != nullptr) picker->PutDown(*dropped);
  });
}

// A dropped body lies in the mission again, and its record moves with it.
void DeadBodyPicker::PutDown(platform::SceneObject& body) {
  HavePackDead = false;
  GameManager* game = GameManager::Find(GetEngine());
  MissionScript* mission = game != nullptr ? game->CurrentMission.Get() : nullptr;
  // With no current mission the body is left without a parent, which still takes it off the
  // player.
  body.SetParent(mission != nullptr ? &mission->Object() : nullptr);
  // Released only after it has left the player, so its collider does not come back while it still
  // hangs on them.
  carry::SetHeld(body, false);
  if (mission != nullptr) {
    // The removal has to come first: in the other order it would act on the entry just written.
    mission->Remove_PackedDeadFromGameData(body);
    mission->Map_PackedDeadToGameData(body);
  }
}

// Takes a layer number, which is handed down unchanged to every level. The carrying methods above
// use carry::SetLayerByName instead.
void DeadBodyPicker::SetLayerRecursively(platform::SceneObject* obj, int newLayer) {
  if (obj == nullptr) return;
  obj->SetLayer(newLayer);
  for (platform::SceneObject* child : obj->Children()) SetLayerRecursively(child, newLayer);
}

// Registers the members under string names. The compiler does not compare a string with its
// member, so a rename has to be made in both places. packingBody_ is left out: it holds only the
// state of a running job.
void DeadBodyPicker::Describe(platform::ClassBuilder<DeadBodyPicker>& b) {
  b.Field("CollectDead_Btn", &DeadBodyPicker::CollectDead_Btn)
      .Field("CollectDead_Arrow", &DeadBodyPicker::CollectDead_Arrow)
      .Field("CollectPackedDead_Btn", &DeadBodyPicker::CollectPackedDead_Btn)
      .Field("CollectPackedDead_Arrow", &DeadBodyPicker::CollectPackedDead_Arrow)
      .Field("ThrowBody_Btn", &DeadBodyPicker::ThrowBody_Btn)
      .Field("ThrowBody_Arrow", &DeadBodyPicker::ThrowBody_Arrow)
      .Field("price", &DeadBodyPicker::price)
      .Field("packTime", &DeadBodyPicker::packTime)
      .Field("HavePackDead", &DeadBodyPicker::HavePackDead)
      .Field("BodyPicked", &DeadBodyPicker::BodyPicked)
      .Field("PackedDeadBody", &DeadBodyPicker::PackedDeadBody)
      .Field("_playerDeadBodyPos", &DeadBodyPicker::_playerDeadBodyPos)
      .Field("_playerPackedDeadBodyPos", &DeadBodyPicker::_playerPackedDeadBodyPos)
      .Field("_playerPackedDeadThrowPos", &DeadBodyPicker::_playerPackedDeadThrowPos)
      .Field("collectedBody", &DeadBodyPicker::collectedBody)
      .Method("EnableDeadPicker", &DeadBodyPicker::EnableDeadPicker)
      .Method("DisableDeadPicker", &DeadBodyPicker::DisableDeadPicker)
      .Method("EnablePackedDeadPicker", &DeadBodyPicker::EnablePackedDeadPicker)
      .Method("DisablePackedDeadPicker", &DeadBodyPicker::DisablePackedDeadPicker)
      .Method("EnableThrow", &DeadBodyPicker::EnableThrow)
      .Method("DisableThrow", &DeadBodyPicker::DisableThrow)
      .Method("CollectDead", &DeadBodyPicker::CollectDead)
      .Method("SpawnPackedDead", &DeadBodyPicker::SpawnPackedDead)
      .Method("CollectPackedDead", &DeadBodyPicker::CollectPackedDead)
      .Method("ThrowDeadBodyInVehicle", &DeadBodyPicker::ThrowDeadBodyInVehicle)
      .Method("ThrowDeadBody", &DeadBodyPicker::ThrowDeadBody);
}
