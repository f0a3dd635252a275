/*
 * Drives the tool animators and tool textures, and hands the bucket or washer to the ObjectMover.
 * Switching tools runs ResetAnimStates first, which clears the animator bools and puts away a
 * carried object; only then is the new tool raised. Carrying works through the mover's own fields:
 * Carry fills them and starts the pickup, PutAway clears the held state again. Textures take a
 * separate path, where an index in the game record picks an entry of a texture list for the
 * model's material.
 */
#include "game/scene/tool_selector.h"

#include <string>

#include "game/cleaning/object_mover.h"
#include "game/cleaning/save_load_transform.h"
#include "game/core/game_data.h"
#include "game/scene/game_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/render/animator.h"
#include "platform/render/assets.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace {

void SetBool(const platform::Ref<platform::Animator>& animator, const char* name, bool value) {
  if (animator) animator->SetBool(name, value);
}

// ResetAnimStates clears bools only, so a trigger fired just before a tool switch is left to the
// animator.
void Trigger(const platform::Ref<platform::Animator>& animator, const char* name) {
  if (animator) animator->SetTrigger(name);
}

// True while object is a movable object that the mover carries.
bool IsCarried(const platform::Ref<platform::SceneObject>& object) {
  // An unset reference and an object without SaveLoadTransform both count as not carried, so
  // PutAway leaves them alone.
  const auto* movable = object ? object->GetComponent<SaveLoadTransform>() : nullptr;
  return movable != nullptr && movable->isPicked;
}

}  // namespace

// Uses the indices the record holds at this moment; a later change shows only when the matching
// setter is called again.
void ToolSelector::Start() {
  SetSpongeTexture();
  SetMopTexture();
  SetTrashBinTexture();
  SetWasherTexture();
  SetBucketTexture();
}

void ToolSelector::ApplyTexture(const platform::Ref<platform::SceneObject>& model,
                                const std::vector<const platform::Texture*>& textures, int index) {
  if (!model) return;
  // The index comes from the game record and the list from this component, so they can disagree.
  // With three textures, 0 to 2 pass, while 3 or -1 logs a warning and leaves the model as it was.
  if (index < 0 || index >= static_cast<int>(textures.size())) {
    GetLog().Warning("No texture " + std::to_string(index) + " for the tool model " +
                     model->Name());
    return;
  }
  // The renderer may sit on the model or on a child; the model's own one takes precedence.
  auto* renderer = model->GetComponent<platform::MeshRenderer>();
  if (renderer == nullptr) renderer = model->GetComponentInChildren<platform::MeshRenderer>(true);
  platform::Material* material = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
  // This writes to the shared material, so whatever else uses that material shows the new texture
  // too.
  if (material != nullptr) material->mainTexture = textures[index];
}

void ToolSelector::SetSpongeTexture() {
  ApplyTexture(Sponge, SpongeTextures, GameData::Instance(GetEngine()).SpongeTextureIndex);
}

void ToolSelector::SetMopTexture() {
  ApplyTexture(Mop, MopTextures, GameData::Instance(GetEngine()).MopTextureIndex);
}

void ToolSelector::SetTrashBinTexture() {
  ApplyTexture(TrashBin, TrashBinTextures, GameData::Instance(GetEngine()).TrashBinTextureIndex);
}

void ToolSelector::SetWasherTexture() {
  ApplyTexture(WasherObj, WasherTextures, GameData::Instance(GetEngine()).WasherTextureIndex);
}

// The texture goes on WaterBucketObj, while Carry and PutAway work with WaterBucket; the washer
// has the same pair of references.
void ToolSelector::SetBucketTexture() {
  ApplyTexture(WaterBucketObj, WaterBucketTextures,
               GameData::Instance(GetEngine()).BucketTextureIndex);
}

void ToolSelector::PutAway(const platform::Ref<platform::SceneObject>& carried) {
  // A bucket or washer that is not being carried stays visible, and the mover's state is left
  // alone.
  if (!IsCarried(carried)) return;
  if (ObjectMover* mover = ObjectMover::Find(GetEngine())) {
    mover->isObjectHeld = false;
    mover->isWasher = false;
    if (mover->dropButton) mover->dropButton->Object().SetActive(false);
  }
  // Runs even when no mover was found, so the object does not stay in front of the new tool.
  carried->SetActive(false);
}

// Clears the bools of all three animators, so callers need not know which tool was in hand. A new
// tool's bool must be set after this call, or it would be erased at once.
void ToolSelector::ResetAnimStates() {
  SetBool(_handsAnimator, "PickSponge", false);
  SetBool(_handsAnimator, "Sponge", false);
  SetBool(_handsAnimator, "PickTrash", false);
  SetBool(_mopAnimator, "PickMop", false);
  SetBool(_mopAnimator, "Mop", false);
  SetBool(_washerAnimator, "PickWasher", false);
  SetBool(_washerAnimator, "Wash", false);
  // Another tool in hand: whatever was carried in front of the view is put away, the washer as
  // well as the bucket (it would otherwise float along beside the new tool).
  PutAway(WaterBucket);
  PutAway(Washer);
}

// Bare hands have no bool of their own: they are the state with every tool bool off.
void ToolSelector::SetHands() {
  ResetAnimStates();
}

void ToolSelector::PickSponge() {
  ResetAnimStates();
  SetBool(_handsAnimator, "PickSponge", true);
}

void ToolSelector::PickMop() {
  ResetAnimStates();
  SetBool(_mopAnimator, "PickMop", true);
}

// Trash and sponge share _handsAnimator, so without the reset PickSponge could stay on beside
// PickTrash.
void ToolSelector::PickTrash() {
  ResetAnimStates();
  SetBool(_handsAnimator, "PickTrash", true);
}

void ToolSelector::Carry(const platform::Ref<platform::SceneObject>& object, bool washer) {
  // Comes before the null check, so an unset object still leaves the previous tool put away. It
  // also has to precede SetActive(true), because it may hide this very object if it is already
  // carried.
  ResetAnimStates();
  if (!object) return;
  object->SetParent(Object().Parent());
  object->SetActive(true);
  ObjectMover* mover = ObjectMover::Find(GetEngine());
  // Without a mover the object is shown under its new parent, but nothing picks it up.
  if (mover == nullptr) return;
  // Set for the bucket too: a washer carried before must not make the bucket's drop act as one.
  mover->isWasher = washer;
  // PickUpObject takes no arguments, so the target and the washer flag must be in the mover before
  // the call.
  mover->ObjectToPick = object;
  mover->PickUpObject();
}

void ToolSelector::PickWaterBucket() {
  Carry(WaterBucket, false);
}

void ToolSelector::PickWasher() {
  // The manager is given the washer before the pickup starts; without a manager the washer is
  // carried all the same.
  if (GameManager* manager = GameManager::Find(GetEngine())) manager->_washer = Washer;
  Carry(Washer, true);
}

// Carry does not raise this bool. There is no reset here, since that would put away the washer
// being carried.
void ToolSelector::EnableWasher() {
  SetBool(_washerAnimator, "PickWasher", true);
}

void ToolSelector::DoSponge() {
  SetBool(_handsAnimator, "Sponge", true);
}

// Clears only the working bool; PickSponge stays set, so the sponge remains in hand. The mop and
// washer work the same way.
void ToolSelector::StopSponge() {
  SetBool(_handsAnimator, "Sponge", false);
}

void ToolSelector::DoMop() {
  SetBool(_mopAnimator, "Mop", true);
}

void ToolSelector::StopMop() {
  SetBool(_mopAnimator, "Mop", false);
}

void ToolSelector::DoWash() {
  SetBool(_washerAnimator, "Wash", true);
}

void ToolSelector::StopWash() {
  SetBool(_washerAnimator, "Wash", false);
}

// A trigger rather than a bool, hence no matching stop method.
void ToolSelector::WashSponge() {
  Trigger(_handsAnimator, "WashSponge");
}

void ToolSelector::WashMop() {
  Trigger(_mopAnimator, "WashMop");
}

void ToolSelector::Trash() {
  Trigger(_handsAnimator, "Trash");
}

// The strings are separate from the C++ identifiers, so renaming a member does not change the name
// it is exposed under.
void ToolSelector::Describe(platform::ClassBuilder<ToolSelector>& b) {
  b.Field("_handsAnimator", &ToolSelector::_handsAnimator)
      .Field("_mopAnimator", &ToolSelector::_mopAnimator)
      .Field("_washerAnimator", &ToolSelector::_washerAnimator)
      .Field("WaterBucket", &ToolSelector::WaterBucket)
      .Field("Washer", &ToolSelector::Washer)
      .Field("Sponge", &ToolSelector::Sponge)
      .Field("Mop", &ToolSelector::Mop)
      .Field("TrashBin", &ToolSelector::TrashBin)
      .Field("WaterBucketObj", &ToolSelector::WaterBucketObj)
      .Field("WasherObj", &ToolSelector::WasherObj)
      .Field("SpongeTextures", &ToolSelector::SpongeTextures)
      .Field("MopTextures", &ToolSelector::MopTextures)
      .Field("TrashBinTextures", &ToolSelector::TrashBinTextures)
      .Field("WaterBucketTextures", &ToolSelector::WaterBucketTextures)
      .Field("WasherTextures", &ToolSelector::WasherTextures)
      .Method("SetSpongeTexture", &ToolSelector::SetSpongeTexture)
      .Method("SetMopTexture", &ToolSelector::SetMopTexture)
      .Method("SetTrashBinTexture", &ToolSelector::SetTrashBinTexture)
      .Method("SetWasherTexture", &ToolSelector::SetWasherTexture)
      .Method("SetBucketTexture", &ToolSelector::SetBucketTexture)
      .Method("ResetAnimStates", &ToolSelector::ResetAnimStates)
      .Method("SetHands", &ToolSelector::SetHands)
      .Method("PickSponge", &ToolSelector::PickSponge)
      .Method("PickMop", &ToolSelector::PickMop)
      .Method("PickTrash", &ToolSelector::PickTrash)
      .Method("PickWaterBucket", &ToolSelector::PickWaterBucket)
      .Method("PickWasher", &ToolSelector::PickWasher)
      .Method("EnableWasher", &ToolSelector::EnableWasher)
      .Method("DoSponge", &ToolSelector::DoSponge)
      .Method("StopSponge", &ToolSelector::StopSponge)
      .Method("DoMop", &ToolSelector::DoMop)
      .Method("StopMop", &ToolSelector::StopMop)
      .Method("DoWash", &ToolSelector::DoWash)
      .Method("StopWash", &ToolSelector::StopWash)
      .Method("WashSponge", &ToolSelector::WashSponge)
      .Method("WashMop", &ToolSelector::WashMop)
      .Method("Trash", &ToolSelector::Trash);
}
