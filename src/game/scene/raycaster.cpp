/*
 * Casts a ray from the middle of the main camera's view at each update and offers the player what
 * the object hit allows with the tool in hand. The object's tag and the selected tool choose a
 * row; the row stores its target in GameManager and switches on the highlight, buttons or hint. A
 * row that shows something calls BeginOffer first, which withdraws or hands over the old offer,
 * and Offered last, which records the new one. DisableThings relies on that record and on the
 * targets kept in GameManager to take everything down again.
 */
#include "game/scene/raycaster.h"

#include <optional>

#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/dead_body_picker.h"
#include "game/cleaning/mop_script.h"
#include "game/cleaning/object_mover.h"
#include "game/cleaning/pick_initial_tools.h"
#include "game/cleaning/save_load_transform.h"
#include "game/cleaning/sponge_script.h"
#include "game/cleaning/trash_controller.h"
#include "game/cleaning/vehicle_script.h"
#include "game/cleaning/wash_script.h"
#include "game/cleaning/water_bucket_script.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/outline.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace {

using platform::SceneObject;

// The wording mirrors ApplyCleaningToolRow: a ground stain is accepted from the mop, the sponge
// and the washer, a sponge stain from the sponge alone. Change the two together.
constexpr const char* kHintGroundStain = "Use Mop \nOr Sponge \nOr Washer \nTo Clean It.";
constexpr const char* kHintSponge = "Use \nSponge \nTo Clean It.";
constexpr const char* kHintTrash = "Use \nTrash Bin \nTo Collect It.";
constexpr const char* kHintHands = "Use \nHands \nTo Collect It.";

// The null tests in these helpers let the rows and DisableThings pass on references that were
// never assigned or whose object is gone.
void SetOutline(platform::Outline* outline, bool on) {
  if (outline != nullptr) outline->SetEnabled(on);
}

// An object's outline: on the object itself, else on its model below it.
void SetOutline(SceneObject* object, bool on) {
  if (object == nullptr) return;
  platform::Outline* outline = object->GetComponent<platform::Outline>();
  if (outline == nullptr) outline = object->GetComponentInChildren<platform::Outline>(true);
  SetOutline(outline, on);
}

void SetActive(const platform::Ref<platform::Button>& button, bool active) {
  if (platform::Button* b = button.Get()) b->Object().SetActive(active);
}

void SetHighlighter(const BloodStainScript* stain, bool active) {
  if (stain == nullptr) return;
  if (SceneObject* highlighter = stain->Highlighter.Get()) highlighter->SetActive(active);
}

// The tagged object is expected to sit directly below the one with the script. Only that one level
// is searched, unlike the GetComponentInParent calls elsewhere.
PickInitialTools* StarterToolOf(const SceneObject* toolObject) {
  SceneObject* parent = toolObject != nullptr ? toolObject->Parent() : nullptr;
  return parent != nullptr ? parent->GetComponent<PickInitialTools>() : nullptr;
}

}  // namespace

GameManager* Raycaster::Manager() {
  // The lookup is repeated while the reference is empty, so a manager that appears after the first
  // update is still found. Ui and Mover work the same way, and each of the three can return null.
  if (!manager_) manager_.Reset(GameManager::Find(GetEngine()));
  return manager_.Get();
}

UIManager* Raycaster::Ui() {
  if (!ui_) ui_.Reset(UIManager::Find(GetEngine()));
  return ui_.Get();
}

ObjectMover* Raycaster::Mover() {
  if (!mover_) mover_.Reset(ObjectMover::Find(GetEngine()));
  return mover_.Get();
}

void Raycaster::Update() {
  platform::Engine& engine = GetEngine();
  GameManager* gm = Manager();
  if (gm == nullptr) return;  // nothing to offer without the scene controller

  std::optional<platform::RaycastHit> hit;
  if (platform::Camera* camera = platform::Camera::Main(engine)) {
    // Viewport coordinates run from 0 to 1, so 0.5 and 0.5 is the centre of the view at any
    // resolution. Without a main camera, hit stays empty and the update is treated like a ray that
    // met nothing.
    const platform::Ray ray = camera->ViewportPointToRay(platform::Vector2(0.5f, 0.5f));
    hit = engine.Physics().Raycast(ray, raycastDistance, hitLayers, hitTriggers);
  }
  if (!hit || hit->object == nullptr) {
    DisableThings();
    return;
  }
  SceneObject& x = *hit->object;
  // The computer and the sink are tried before the tool's own row. A true result means the object
  // has been dealt with, even if nothing was offered, and the tool rows must not run.
  if (ApplyAnyToolRow(*gm, x)) return;
  switch (gm->selectedTool) {
    case Tools::Hand:
      ApplyHandRow(*gm, x);
      break;
    case Tools::Sponge:
    case Tools::Mop:
    case Tools::Washer:
      ApplyCleaningToolRow(*gm, x);
      break;
    case Tools::TrashBin:
      ApplyTrashBinRow(*gm, x);
      break;
    default:  // the bucket: nothing to offer
      DisableThings();
      break;
  }
}

bool Raycaster::ApplyAnyToolRow(GameManager& gm, SceneObject& x) {
  if (x.CompareTag("Computer")) {
    BeginOffer(gm, x, Offer::Computer);
    SetOutline(gm._Computer.Get(), true);
    gm.EnableComputer();
    Offered(x, Offer::Computer);
    return true;
  }
  // Until the tool tutorial has started, the sink is an ordinary object of the tool in hand.
  if (!x.CompareTag("Sink") || !GameData::Instance(GetEngine()).UseToolTutorial) return false;
  UIManager* ui = Ui();
  // While a task is running, only the wash button is hidden; the offer on record stays as it is.
  // When the task is over, the next update aimed at the sink goes through the full offer and
  // switches the button on again.
  if (ui != nullptr && ui->IsWorkingOnTask) {
    SetActive(gm.SinkCleanBtn, false);
    return true;
  }
  BeginOffer(gm, x, Offer::Sink);
  // The target is remembered so that DisableThings can find it and remove the outline later, when
  // the ray is already on something else. The other rows store their targets for the same reason.
  gm._Sink = &x;
  SetOutline(&x, true);
  gm.EnableCleanInSink();
  Offered(x, Offer::Sink);
  return true;
}

void Raycaster::ApplyHandRow(GameManager& gm, SceneObject& x) {
  if (x.CompareTag("ToolToPick")) {
    BeginOffer(gm, x, Offer::ToolToPick);
    gm._ToolToPick = &x;
    SetOutline(&x, true);
    if (PickInitialTools* tool = StarterToolOf(&x)) tool->EnablePickButton();
    Offered(x, Offer::ToolToPick);
  } else if (x.CompareTag("WaterBucket") || x.CompareTag("Washer")) {
    ApplyMovableRow(gm, x, x.CompareTag("Washer"));
  } else if (x.CompareTag("GroundStain") || x.CompareTag("SpongeStain") || x.CompareTag("Trash")) {
    // All three hints share one offer kind. Moving from trash to a ground stain therefore
    // withdraws nothing: BeginOffer leaves the panel up, and ShowHint replaces the text and the
    // saved tag.
    BeginOffer(gm, x, Offer::Hint);
    if (x.CompareTag("GroundStain")) {
      ShowHint(kHintGroundStain, "GroundStain");
    } else if (x.CompareTag("SpongeStain")) {
      ShowHint(kHintSponge, "SpongeStain");
    } else {
      ShowHint(kHintTrash, "Trash");
    }
    Offered(x, Offer::Hint);
  } else if (x.CompareTag("DeadBody") || x.CompareTag("PackedDeadBody")) {
    ApplyBodyRow(gm, x);
  } else if (x.CompareTag("Vehicle")) {
    ApplyVehicleRow(gm, x);
  } else {
    DisableThings();
  }
}

void Raycaster::ApplyMovableRow(GameManager& gm, SceneObject& x, bool washer) {
  ObjectMover* mover = Mover();
  if (washer) gm._washer = &x;
  // The mover's target is set before the test for carrying, so it is up to date even when the row
  // stops there and offers nothing.
  if (mover != nullptr) mover->ObjectToPick = &x;
  const SaveLoadTransform* movable = x.GetComponentInParent<SaveLoadTransform>();
  if (movable != nullptr && movable->isPicked) return;  // being carried: nothing more

  const Offer offer = washer ? Offer::Washer : Offer::Bucket;
  BeginOffer(gm, x, offer);
  // These outlines come from fixed fields of GameManager and not from the object hit, which is why
  // BeginOffer has no mark to remove when the target changes.
  SetOutline(washer ? gm._washerOutline.Get() : gm._waterBucketOutline.Get(), true);
  if (mover != nullptr) {
    SetActive(mover->pickUpButton, true);
    if (!washer && BucketIsDirty(gm, x)) SetActive(mover->ChangeWaterButton, true);
  }
  Offered(x, offer);
}

void Raycaster::ApplyBodyRow(GameManager& gm, SceneObject& x) {
  DeadBodyPicker* picker = gm._playerBodyPicker.Get();
  // Returning without DisableThings leaves the present offer standing instead of withdrawing it.
  if (picker != nullptr && picker->BodyPicked) return;  // already holding a body
  if (x.CompareTag("DeadBody")) {
    BeginOffer(gm, x, Offer::DeadBody);
    gm._deadBody = &x;
    SetOutline(&x, true);
    if (picker != nullptr) picker->EnableDeadPicker();
    if (UIManager* ui = Ui()) ui->DisableInfo();
    Offered(x, Offer::DeadBody);
  } else {
    BeginOffer(gm, x, Offer::PackedDeadBody);
    gm._deadBodyPacked = &x;
    SetOutline(&x, true);
    if (picker != nullptr) picker->EnablePackedDeadPicker();
    Offered(x, Offer::PackedDeadBody);
  }
}

// The vehicle serves two offers that exclude each other through InMission: throwing in a packed
// body during a mission, and starting one otherwise. Both need CollectTools, so before that the
// vehicle offers nothing.
void Raycaster::ApplyVehicleRow(GameManager& gm, SceneObject& x) {
  const GameData& data = GameData::Instance(GetEngine());
  DeadBodyPicker* picker = gm._playerBodyPicker.Get();
  if (data.CollectTools && data.InMission && picker != nullptr && picker->HavePackDead) {
    BeginOffer(gm, x, Offer::Throw);
    gm._Vehicle = &x;
    SetOutline(&x, true);
    picker->EnableThrow();
    Offered(x, Offer::Throw);
  } else if (data.CollectTools && !data.InMission) {
    BeginOffer(gm, x, Offer::StartMission);
    gm._Vehicle = &x;
    SetOutline(&x, true);
    if (VehicleScript* vehicle = x.GetComponentInParent<VehicleScript>()) {
      vehicle->EnableStartMission();
    }
    Offered(x, Offer::StartMission);
  } else {
    // Nothing before the starter tools are collected, nor during a job without a packed body.
    DisableThings();
  }
}

void Raycaster::ApplyCleaningToolRow(GameManager& gm, SceneObject& x) {
  const Tools tool = gm.selectedTool;
  // The flag only decides whether a hint also saves its tag for the tool pointers; the hint text
  // is shown either way.
  const bool tutorialDone = GameData::Instance(GetEngine()).UseToolTutorial;
  const bool stainForTool =
      x.CompareTag("GroundStain") || (tool == Tools::Sponge && x.CompareTag("SpongeStain"));
  if (stainForTool) {
    // OfferStain fails before it has touched the old offer, so the old offer must be withdrawn
    // here or it would stay on screen.
    if (!OfferStain(gm, x)) DisableThings();
  } else if (x.CompareTag("SpongeStain")) {  // the mop or the washer
    BeginOffer(gm, x, Offer::Hint);
    ShowHint(kHintSponge, tutorialDone ? nullptr : "SpongeStain");
    Offered(x, Offer::Hint);
  } else if (x.CompareTag("DeadBody")) {
    const DeadBodyPicker* picker = gm._playerBodyPicker.Get();
    if (tool != Tools::Sponge && picker != nullptr && picker->BodyPicked) return;
    BeginOffer(gm, x, Offer::Hint);
    ShowHint(kHintHands, tutorialDone ? nullptr : "DeadBody");
    Offered(x, Offer::Hint);
  } else if (x.CompareTag("WaterBucket") && tool != Tools::Washer) {
    // Unlike the other rows, this one withdraws everything at each update and builds the offer
    // again. As a result the change-water button follows the bucket's state while the player keeps
    // looking at it.
    DisableThings();
    OfferToolWash(gm, x, tool == Tools::Mop);
    Offered(x, Offer::ToolWash);
  } else {
    DisableThings();
  }
}

bool Raycaster::OfferStain(GameManager& gm, SceneObject& x) {
  BloodStainScript* stain = x.GetComponentInParent<BloodStainScript>();
  if (stain == nullptr) return false;  // a tagged object that cannot be cleaned
  BeginOffer(gm, x, Offer::Stain);
  gm._stain = stain;
  SetHighlighter(stain, true);
  switch (gm.selectedTool) {
    case Tools::Sponge:
      if (SpongeScript* sponge = gm.SpongController.Get()) sponge->EnableSponge();
      break;
    case Tools::Mop:
      if (MopScript* mop = gm.MopController.Get()) mop->EnableMop();
      break;
    // The washer is the only other tool that gets here, since Update sends just the sponge, the
    // mop and the washer to the cleaning row.
    default:
      if (WashScript* washer = gm.WasherController.Get()) washer->EnableWash();
      break;
  }
  if (UIManager* ui = Ui()) ui->DisableInfo();
  Offered(x, Offer::Stain);
  return true;
}

// The bucket object matters only as a fallback for BucketIsDirty, when GameManager has no bucket
// assigned.
void Raycaster::OfferToolWash(GameManager& gm, const SceneObject& bucket, bool mop) {
  if (mop) {
    if (MopScript* tool = gm.MopController.Get()) tool->EnableMopWash();
  } else {
    if (SpongeScript* tool = gm.SpongController.Get()) tool->EnableSpongeWash();
  }
  ObjectMover* mover = Mover();
  if (mover != nullptr && BucketIsDirty(gm, bucket)) SetActive(mover->ChangeWaterButton, true);
}

void Raycaster::ApplyTrashBinRow(GameManager& gm, SceneObject& x) {
  if (!x.CompareTag("Trash")) {
    DisableThings();
    return;
  }
  BeginOffer(gm, x, Offer::Trash);
  gm._trashObj = &x;
  SetOutline(&x, true);
  if (TrashController* bin = gm.TrashController_.Get()) bin->EnableTrashBin();
  if (UIManager* ui = Ui()) ui->DisableInfo();
  Offered(x, Offer::Trash);
}

void Raycaster::BeginOffer(GameManager& gm, SceneObject& x, Offer offer) {
  // Every offer is off already, or (the first offer of the scene) nothing was offered yet.
  if (isDisabled || offeredKind_ == Offer::None) return;
  // The computer and the sink offer the same thing whatever is in hand, so changing the tool does
  // not disturb them.
  const bool toolMatters = offer != Offer::Computer && offer != Offer::Sink;
  // Example: the player aims at a ground stain and changes from the mop to the sponge. The kind is
  // still Stain, but the tool differs, so the mop's controls are withdrawn before OfferStain
  // enables those of the sponge.
  if (offer != offeredKind_ || (toolMatters && gm.selectedTool != offeredTool_)) {
    DisableThings();
    return;
  }
  SceneObject* previous = offered_.Get();
  // On the same object there is nothing to hand over. A null previous means the old object no
  // longer exists, as its reference is empty, and so it has no highlight left to remove.
  if (previous == &x || previous == nullptr) return;
  // The same offer on another object: the buttons stay (the row switches them on again), only
  // the old object's own highlight goes. A held clean action carries on to the next stain.
  switch (offer) {
    case Offer::Stain:
      SetHighlighter(previous->GetComponentInParent<BloodStainScript>(), false);
      break;
    case Offer::Sink:
    case Offer::ToolToPick:
    case Offer::DeadBody:
    case Offer::PackedDeadBody:
    case Offer::Throw:
    case Offer::StartMission:
    case Offer::Trash:
      SetOutline(previous, false);
      break;
    default:  // hints, the computer, the bucket and the washer have no mark of their own
      break;
  }
}

// Must follow whatever a row switches on. It clears isDisabled; without that, the next
// DisableThings would return at once and leave the highlight and the buttons on. The tool is
// recorded for the comparison in BeginOffer.
void Raycaster::Offered(SceneObject& x, Offer offer) {
  isDisabled = false;
  offered_ = &x;
  offeredKind_ = offer;
  if (const GameManager* gm = Manager()) offeredTool_ = gm->selectedTool;
}

void Raycaster::ShowHint(const std::string& text, const char* toolInfoTag) {
  if (UIManager* ui = Ui()) ui->EnableInfo(text);
  // A null tag means show the text only, and the tag saved earlier stays in place.
  if (toolInfoTag != nullptr) SetToolInfo(toolInfoTag);
}

void Raycaster::SetToolInfo(const std::string& tag) {
  platform::Engine& engine = GetEngine();
  // The rows run again at each update, so the saved value is compared first and written only when
  // it changes.
  if (PrefString(engine, ProgressKeys::kToolInfo) != tag) {
    SavePrefString(engine, ProgressKeys::kToolInfo, tag);
  }
}

bool Raycaster::BucketIsDirty(const GameManager& gm, const SceneObject& x) {
  // The bucket known to GameManager decides, even if the object hit is another one. The object's
  // own script is asked only when none is assigned, and with neither the water counts as clean.
  if (const WaterBucketScript* bucket = gm._waterBucket.Get()) return bucket->isDirty;
  const WaterBucketScript* own = x.GetComponentInParent<WaterBucketScript>();
  return own != nullptr && own->isDirty;
}

void Raycaster::DisableThings() {
  // Makes repeated calls cheap: while the ray meets nothing useful this runs at each update, but
  // the work below is done once per offer.
  if (isDisabled) return;
  isDisabled = true;
  offered_.Reset();
  offeredKind_ = Offer::None;

  // Everything is switched off without asking which offer was on, so a new kind of offer needs its
  // own lines here or below. Without the manager, only the info panel, the mover's buttons and the
  // saved tool info are handled.
  GameManager* gm = Manager();
  if (gm != nullptr) {
    SetOutline(gm->_Computer.Get(), false);
    gm->DisableComputer();
    SetOutline(gm->_Sink.Get(), false);
    gm->DisableCleanInSink();
    if (SceneObject* tool = gm->_ToolToPick.Get()) {
      SetOutline(tool, false);
      if (PickInitialTools* starter = StarterToolOf(tool)) starter->DisablePickButton();
    }
  }
  if (UIManager* ui = Ui()) ui->DisableInfo();
  if (gm != nullptr) {
    if (SpongeScript* sponge = gm->SpongController.Get()) {
      sponge->DisableSponge();
      sponge->DisableSpongeWash();
    }
    if (MopScript* mop = gm->MopController.Get()) {
      mop->DisableMop();
      mop->DisableMopWash();
    }
    if (WashScript* washer = gm->WasherController.Get()) washer->DisableWash();
    SetHighlighter(gm->_stain.Get(), false);
    SetOutline(gm->_waterBucketOutline.Get(), false);
    SetOutline(gm->_washerOutline.Get(), false);
    SetOutline(gm->_trashObj.Get(), false);
    if (TrashController* bin = gm->TrashController_.Get()) bin->DisableTrashBin();
  }
  DisableBodiesAndCarrying(gm);
}

// Accepts a null manager, because the mover's buttons and the saved tool info do not depend on it
// and still have to be reset.
void Raycaster::DisableBodiesAndCarrying(GameManager* gm) {
  if (gm != nullptr) {
    DeadBodyPicker* picker = gm->_playerBodyPicker.Get();
    SetOutline(gm->_deadBody.Get(), false);
    if (picker != nullptr) picker->DisableDeadPicker();
    SetOutline(gm->_deadBodyPacked.Get(), false);
    if (picker != nullptr) picker->DisablePackedDeadPicker();
    if (SceneObject* vehicle = gm->_Vehicle.Get()) {
      SetOutline(vehicle, false);
      // The script is looked up from the stored object in the same way as in ApplyVehicleRow, so
      // the start button goes off on the vehicle that showed it.
      if (VehicleScript* truck = vehicle->GetComponentInParent<VehicleScript>()) {
        truck->DisableStartMission();
      }
    }
    if (picker != nullptr) picker->DisableThrow();
  }
  if (ObjectMover* mover = Mover()) {
    SetActive(mover->pickUpButton, false);
    SetActive(mover->ChangeWaterButton, false);
  }
  // Withdrawing an offer also replaces the saved tag that EnableToolArrow reads, so the tag of an
  // old hint does not outlive the look at its object.
  SetToolInfo("");
}

void Raycaster::Describe(platform::ClassBuilder<Raycaster>& b) {
  // isDisabled is registered next to the ray settings, while the record of the current offer is
  // not. BeginOffer tests that record as well, which covers isDisabled being false before anything
  // was offered.
  b.Field("raycastDistance", &Raycaster::raycastDistance)
      .Field("hitLayers", &Raycaster::hitLayers)
      .Field("hitTriggers", &Raycaster::hitTriggers)
      .Field("isDisabled", &Raycaster::isDisabled)
      .Method("DisableThings", &Raycaster::DisableThings);
}
