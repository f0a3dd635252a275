/*
 * Runs two jobs on scene objects that share selectedObject. Carrying starts in PickUpObject;
 * Update then places the object in front of the camera each frame and shows or hides the drop
 * button, until DropObject ends it. Changing water is a chain of callbacks: ChangeWater brings the
 * bucket to the player, StartWaterWork hides it and times the work, SetAfterChangingWater renews
 * the water and sends it back, and PutBucketBack ends the job. waterJob_ records the current step,
 * and changingBucket_ keeps the job's bucket apart from the selection, which may change meanwhile.
 */
#include "game/cleaning/object_mover.h"

#include <string>

#include "game/cleaning/carry_support.h"
#include "game/cleaning/save_load_transform.h"
#include "game/cleaning/water_bucket_script.h"
#include "game/core/game_data.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/scene/tool_selector.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/io/format.h"
#include "platform/render/camera.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"

namespace {

constexpr const char* kChangingTitle = "Changing Water";

// Accepts null, so callers can pass an empty selection; a null result also means that the object
// has no SaveLoadTransform.
SaveLoadTransform* MovableOf(const platform::SceneObject* object) {
  return object != nullptr ? object->GetComponent<SaveLoadTransform>() : nullptr;
}

// The component may sit on the object itself or on a child, and the object's own one is preferred.
WaterBucketScript* BucketOf(const platform::SceneObject* object) {
  if (object == nullptr) return nullptr;
  if (auto* bucket = object->GetComponent<WaterBucketScript>()) return bucket;
  return object->GetComponentInChildren<WaterBucketScript>(true);
}

}  // namespace

void ObjectMover::Awake() {
  Slot(GetEngine()).Reset(this);
}

void ObjectMover::Start() {
  // All three buttons start hidden; CheckDropButton later shows the drop button during a carry.
  carry::SetShown(pickUpButton, false);
  carry::SetShown(dropButton, false);
  carry::SetShown(ChangeWaterButton, false);
  if (pickUpButton) pickUpButton->onClick.Connect(*this, &ObjectMover::PickUpObject);
  if (dropButton) dropButton->onClick.Connect(*this, &ObjectMover::DropObject);
  if (ChangeWaterButton) ChangeWaterButton->onClick.Connect(*this, &ObjectMover::ChangeWater);
}

void ObjectMover::Update() {
  // Both are tested because ChangeWater selects the bucket without setting isObjectHeld.
  if (!isObjectHeld || !selectedObject) return;
  MoveObject();
  CheckDropButton();
}

// --- carrying ------------------------------------------------------------------------------------

void ObjectMover::PickUpObject() {
  GetLog().Info("Pick Up Object");
  if (IsChangingWater()) {
    // This is the object the click would carry: the new target if there is one, otherwise the
    // current selection. During a water change the selection can be the bucket itself, so a click
    // with no target must be refused too.
    const platform::SceneObject* next = ObjectToPick ? ObjectToPick.Get() : selectedObject.Get();
    if (next == changingBucket_.Get()) {
      GetLog().Info("The bucket cannot be carried while its water is changed");
      return;
    }
  }
  if (platform::SceneObject* object = ObjectToPick.Get()) {
    selectedObject = object;
    GetLog().Info("Before setting initialYPosition: " +
                  platform::FormatFloat(object->Position().y));
    // The height is fixed here for the whole carry. With BucketPos at y = 1.2, an object lying at
    // y = 0 is carried at 1.2; without BucketPos it stays at 0.
    initialYPosition = BucketPos ? BucketPos->Position().y : object->Position().y;
    GetLog().Info("After setting initialYPosition: " + platform::FormatFloat(initialYPosition));
    // The washer's ready animation belongs to the washer only, however the carry began.
    if (object->CompareTag("Washer")) isWasher = true;
    // An object with neither tag keeps the isWasher value from before.
    if (object->CompareTag("WaterBucket")) isWasher = false;
    // The old list is dropped first, so an object without a SaveLoadTransform does not tint the
    // renderers of the one carried before it.
    meshRenderers.clear();
    if (SaveLoadTransform* movable = MovableOf(object)) {
      meshRenderers = movable->MeshRenderer;
      movable->Pick();
    }
    carry::SetShown(pickUpButton, false);
    if (GameManager* game = GameManager::Find(GetEngine())) {
      if (platform::Outline* outline = game->_waterBucketOutline.Get()) outline->SetEnabled(false);
      if (platform::Outline* outline = game->_washerOutline.Get()) outline->SetEnabled(false);
    }
  }
  // This also runs when there was no new target, in which case an object that is still selected
  // becomes held again.
  if (platform::SceneObject* held = selectedObject.Get()) {
    isObjectHeld = true;
    bucketDroped = false;
    // Must follow the renderer list being filled above, since the stored value is written to those
    // renderers.
    RestoreOriginalTransparency(*held);
  }
}

void ObjectMover::MoveObject() {
  GetLog().Debug("moving object");  // every frame: debug lines only
  platform::SceneObject* object = selectedObject.Get();
  const platform::Camera* camera = customCam.Get();
  // Without a camera the object stays where it is but remains held.
  if (object == nullptr || camera == nullptr) return;
  const platform::SceneObject& view = camera->Object();
  const platform::Vector3 p = view.Position();
  const platform::Vector3 f = view.Forward();
  const float d = distanceFromCamera;
  // The camera's height and the vertical part of its direction are ignored. With the camera at x =
  // 1, z = 0, a forward of (0, 0, 1) and a distance of 3, the object goes to x = 1, z = 3. Looking
  // down with a forward of (0, -0.8, 0.6) brings it nearer, to z = 1.8.
  object->SetPosition(platform::Vector3(p.x + f.x * d, initialYPosition, p.z + f.z * d));
}

void ObjectMover::CheckDropButton() {
  const SaveLoadTransform* movable = MovableOf(selectedObject.Get());
  // An object without a SaveLoadTransform has no overlap state, so it can be dropped anywhere.
  if (movable == nullptr || !movable->isColliding) {
    carry::SetShown(dropButton, true);
    ChangeColorOfMesh(Mesh_color::green);
    if (!GameData::Instance(GetEngine()).UseToolTutorial) carry::SetShown(dropButtonArrow, true);
  } else {
    carry::SetShown(dropButton, false);
    ChangeColorOfMesh(Mesh_color::red);
  }
}

void ObjectMover::ChangeColorOfMesh(Mesh_color mesh_Color) {
  const platform::Color color = mesh_Color == Mesh_color::green ? colorInsideBounds
                                : mesh_Color == Mesh_color::red ? colorOutsideBounds
                                                                : platform::Color::White();
  for (const platform::Ref<platform::MeshRenderer>& ref : meshRenderers) {
    platform::MeshRenderer* renderer = ref.Get();
    if (renderer == nullptr) continue;
    platform::MaterialPropertyBlock block;
    // The current block is read first so that other overrides on the renderer, such as
    // _Transparency, survive the colour change.
    renderer->GetPropertyBlock(block);
    block.SetColor("_Color", color);
    renderer->SetPropertyBlock(block);
  }
}

void ObjectMover::DropObject() {
  if (!isObjectHeld) return;
  platform::SceneObject* object = selectedObject.Get();
  SaveLoadTransform* movable = MovableOf(object);
  // Checked here as well as in CheckDropButton, because this method can be called without the
  // button. Refusing before anything is changed leaves the carry running.
  if (movable != nullptr && movable->isColliding) {
    GetLog().Info("It cannot be put down where it overlaps something");
    return;
  }
  if (movable != nullptr) {
    movable->isPlaced = true;
    movable->Drop();
  }
  platform::Engine& engine = GetEngine();
  GameManager* game = GameManager::Find(engine);
  // A dropped washer turns on the washer tool; anything else counts as the bucket and puts the
  // player back to the hand tool.
  if (isWasher) {
    if (ToolSelector* tools = game != nullptr ? game->_playerTools.Get() : nullptr) {
      tools->EnableWasher();
    }
  } else {
    bucketDroped = true;
    if (game != nullptr) game->selectedTool = Tools::Hand;
    if (!GameData::Instance(engine).UseToolTutorial) {
      if (UIManager* ui = UIManager::Find(engine)) {
        ui->EnableInfo("");
        ui->MakeToolBtnArrowVisible(PrefString(engine, ProgressKeys::kPrevTool));
      }
      carry::SetShown(dropButtonArrow, false);
    }
  }
  selectedObject.Reset();
  isObjectHeld = false;
  carry::SetShown(dropButton, false);
  // Works after the selection is cleared because meshRenderers is kept until the next pick-up.
  ChangeColorOfMesh(Mesh_color::white);
  initialYPosition = 0.0f;
}

void ObjectMover::StoreOriginalTransparency(platform::SceneObject& obj) {
  // The first stored value is kept, so a repeated call cannot replace the original alpha with a
  // changed one.
  if (originalTransparency.count(&obj) != 0) return;
  float alpha = 1.0f;
  bool found = false;
  for (const platform::Ref<platform::MeshRenderer>& ref : meshRenderers) {
    const platform::MeshRenderer* renderer = ref.Get();
    if (renderer == nullptr) continue;
    for (const platform::Material* material : renderer->sharedMaterials) {
      if (material == nullptr) continue;
      alpha = material->color.a;  // the last one wins
      found = true;
    }
  }
  // One alpha stands for the whole object: materials with 1.0 and then 0.5 store 0.5. If no
  // material was found, nothing is stored and a later restore does nothing.
  if (found) originalTransparency[&obj] = alpha;
}

void ObjectMover::RestoreOriginalTransparency(platform::SceneObject& obj) {
  auto it = originalTransparency.find(&obj);
  if (it == originalTransparency.end()) return;
  for (const platform::Ref<platform::MeshRenderer>& ref : meshRenderers) {
    platform::MeshRenderer* renderer = ref.Get();
    if (renderer == nullptr) continue;
    platform::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetFloat("_Transparency", it->second);
    renderer->SetPropertyBlock(block);
  }
  // Forgetting the value lets the next store take a fresh one.
  originalTransparency.erase(it);
}

// --- the change-water job ------------------------------------------------------------------------

// The bucket in view; when the probe last pointed the mover at something else (the washer), the
// scene's bucket.
platform::SceneObject* ObjectMover::BucketToChange() const {
  platform::SceneObject* target = ObjectToPick.Get();
  if (target == nullptr) return nullptr;
  // A target that has a bucket wins over the scene's bucket; with no target at all, no water
  // change starts.
  if (BucketOf(target) != nullptr) return target;
  const GameManager* game = GameManager::Find(GetEngine());
  const WaterBucketScript* bucket = game != nullptr ? game->_waterBucket.Get() : nullptr;
  return bucket != nullptr ? &bucket->Object() : nullptr;
}

void ObjectMover::ChangeWater() {
  if (carry::BusyWithTimedJob(GetEngine(), Object())) {
    GetLog().Info("Another job is running: the water is not changed now");
    return;
  }
  platform::SceneObject* bucket = BucketToChange();
  if (bucket == nullptr) return;
  const SaveLoadTransform* movable = MovableOf(bucket);
  // Either sign of carrying is enough to refuse, since the job would move the bucket while the
  // carry also positions it.
  if ((movable != nullptr && movable->isPicked) || (isObjectHeld && selectedObject == bucket)) {
    GetLog().Info("The water cannot be changed while the bucket is carried");
    return;
  }
  // Set before the movement starts, so IsChangingWater already blocks picking up this bucket while
  // it travels.
  waterJob_ = WaterJob::Fetching;
  changingBucket_ = bucket;
  selectedObject = bucket;
  // Saved before the bucket is reparented and moved, because the return trip needs the place where
  // it stood.
  prevPos = bucket->Position();
  prevRot = bucket->Rotation();
  carry::SetHeld(*bucket, true);
  // As a child of the player, the bucket keeps up if the player moves during the job.
  bucket->SetParent(&Object());
  const platform::Vector3 to = _playerBucketPos ? _playerBucketPos->Position() : bucket->Position();
  // The callback holds a Ref instead of a bare pointer, so a mover that no longer exists by then
  // is skipped.
  platform::Ref<ObjectMover> self(this);
  carry::MoveInParent(*bucket, to).OnComplete([self] {
    if (ObjectMover* mover = self.Get()) mover->StartWaterWork();
  });
}

// The bucket has reached the player: it disappears while the job runs.
void ObjectMover::StartWaterWork() {
  platform::SceneObject* bucket = changingBucket_.Get();
  // If the bucket vanished on the way, the job is closed here; otherwise IsChangingWater would
  // stay true.
  if (bucket == nullptr) {
    waterJob_ = WaterJob::None;
    return;
  }
  // Must be set before SetAfterChangingWater can run, as that method turns away any other step.
  waterJob_ = WaterJob::Working;
  bucket->SetActive(false);
  UIManager* ui = UIManager::Find(GetEngine());
  if (ui == nullptr) {  // no working-on-task panel to time the job: it is done at once
    SetAfterChangingWater();
    return;
  }
  platform::Ref<ObjectMover> self(this);
  ui->ShowWorkingOnTaskPanel(kChangingTitle, SpeedPrice, ChangeTime, [self] {
    if (ObjectMover* mover = self.Get()) mover->SetAfterChangingWater();
  });
}

void ObjectMover::SetAfterChangingWater() {
  platform::SceneObject* bucket = changingBucket_.Get();
  // Makes finishing a one-time step: a second call finds Returning or None and changes nothing.
  if (waterJob_ != WaterJob::Working || bucket == nullptr) {
    GetLog().Info("No water change is waiting to finish");
    return;
  }
  waterJob_ = WaterJob::Returning;
  if (WaterBucketScript* water = BucketOf(bucket)) water->ReplaceWater();
  // The bucket becomes a sibling of the player, so the player's movement no longer drags it along
  // on the way back.
  bucket->SetParent(Object().Parent());
  platform::Engine& engine = GetEngine();
  // Both tweens last equally long, and the end of the move alone finishes the job. The bucket is
  // still inactive during them; PutBucketBack turns it on again.
  engine.Tweens().Rotate(*bucket, platform::QuaternionToEuler(prevRot), carry::kMoveTime);
  platform::Ref<ObjectMover> self(this);
  engine.Tweens().Move(*bucket, prevPos, carry::kMoveTime).OnComplete([self] {
    if (ObjectMover* mover = self.Get()) mover->PutBucketBack();
  });
}

// The bucket stands where it stood before, with clean water.
void ObjectMover::PutBucketBack() {
  platform::SceneObject* bucket = changingBucket_.Get();
  // Cleared before the null check, so a bucket lost on the way back does not leave the job marked
  // as running.
  waterJob_ = WaterJob::None;
  changingBucket_.Reset();
  if (bucket == nullptr) return;
  carry::SetHeld(*bucket, false);
  bucket->SetActive(true);
  // The player may have picked up something else, such as the washer, during the job; that
  // selection must be left alone.
  if (selectedObject == bucket) selectedObject.Reset();
}

void ObjectMover::Describe(platform::ClassBuilder<ObjectMover>& b) {
  // ObjectToPick, originalTransparency and the private job state are not registered here.
  b.Field("isWasher", &ObjectMover::isWasher)
      .Field("BucketPos", &ObjectMover::BucketPos)
      .Field("distanceFromCamera", &ObjectMover::distanceFromCamera)
      .Field("pickUpButton", &ObjectMover::pickUpButton)
      .Field("dropButton", &ObjectMover::dropButton)
      .Field("dropButtonArrow", &ObjectMover::dropButtonArrow)
      .Field("ChangeWaterButton", &ObjectMover::ChangeWaterButton)
      .Field("selectedObject", &ObjectMover::selectedObject)
      .Field("isObjectHeld", &ObjectMover::isObjectHeld)
      .Field("meshRenderers", &ObjectMover::meshRenderers)
      .Field("colorInsideBounds", &ObjectMover::colorInsideBounds)
      .Field("colorOutsideBounds", &ObjectMover::colorOutsideBounds)
      .Field("customCam", &ObjectMover::customCam)
      .Field("initialYPosition", &ObjectMover::initialYPosition)
      .Field("bucketDroped", &ObjectMover::bucketDroped)
      .Field("_playerBucketPos", &ObjectMover::_playerBucketPos)
      .Field("SpeedPrice", &ObjectMover::SpeedPrice)
      .Field("ChangeTime", &ObjectMover::ChangeTime)
      .Field("prevPos", &ObjectMover::prevPos)
      .Field("prevRot", &ObjectMover::prevRot)
      .Method("PickUpObject", &ObjectMover::PickUpObject)
      .Method("DropObject", &ObjectMover::DropObject)
      .Method("MoveObject", &ObjectMover::MoveObject)
      .Method("CheckDropButton", &ObjectMover::CheckDropButton)
      .Method("ChangeWater", &ObjectMover::ChangeWater)
      .Method("SetAfterChangingWater", &ObjectMover::SetAfterChangingWater);
}
