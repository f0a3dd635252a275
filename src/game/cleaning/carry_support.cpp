/*
 * Helpers for picking up, moving and setting down objects: visibility, dimming, physics state,
 * layers, short tweens and a check for running jobs. They keep no state of their own. Those that
 * need a manager look it up on each call and do without it when none is found.
 */
#include "game/cleaning/carry_support.h"

#include <string>

#include "game/app/sound_manager.h"
#include "game/cleaning/dead_body_picker.h"
#include "game/cleaning/object_mover.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"

namespace carry {

void SetShown(const platform::Ref<platform::Button>& button, bool shown) {
  if (platform::Button* b = button.Get()) b->Object().SetActive(shown);
}

void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
  if (platform::SceneObject* o = object.Get()) o->SetActive(shown);
}

void Dim(platform::Engine& engine, bool dimmed) {
  UIManager* ui = UIManager::Find(engine);
  platform::SceneObject* bg = ui != nullptr ? ui->blackBg.Get() : nullptr;
  // A background that is not null also proves that ui is not null, so both branches below can use
  // ui directly.
  if (bg == nullptr) return;
  if (dimmed) {
    ui->OpenBlackBg(*bg, kDimOpacity);
  } else {
    ui->CloseBlackBg(*bg);
  }
}

// While held, the box collider is off and the body is kinematic, so physics does not push the
// object around; releasing reverses both. An object without a Rigidbody still has its collider
// switched.
void SetHeld(platform::SceneObject& object, bool held) {
  if (auto* box = object.GetComponent<platform::BoxCollider>()) box->SetEnabled(!held);
  auto* body = object.GetComponent<platform::Rigidbody>();
  if (body == nullptr) return;
  body->SetKinematic(held);
  if (!held) {  // set down at rest, whatever the moves while held left behind
    body->SetVelocity(platform::Vector3(0.0f));
    body->SetAngularVelocity(platform::Vector3(0.0f));
  }
}

void SetLayerByName(platform::SceneObject* object, std::string_view layerName) {
  if (object == nullptr) return;
  platform::Engine& engine = object->GetEngine();
  const int layer = engine.GetLayers().NameToLayer(layerName);
  // A negative index means the name is unknown. The object keeps its layer, because the index is
  // passed on unchecked below.
  if (layer < 0) {
    engine.GetLog().Warning("No layer named " + std::string(layerName) + ": " + object->Name() +
                            " keeps its layer");
    return;
  }
  DeadBodyPicker::SetLayerRecursively(object, layer);
}

// The tween works in the parent's space, so the world point is converted once, at the start. Under
// an unrotated, unscaled parent at (10, 0, 0), the world point (12, 1, 0) becomes (2, 1, 0). If
// the parent moves during the tween, the target moves with it.
platform::Tween MoveInParent(platform::SceneObject& object,
                             const platform::Vector3& worldPosition) {
  const platform::SceneObject* parent = object.Parent();
  const platform::Vector3 local =
      parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
  return object.GetEngine().Tweens().LocalMove(object, local, kMoveTime);
}

void TurnInParent(platform::SceneObject& object, const platform::Quaternion& worldRotation) {
  const platform::SceneObject* parent = object.Parent();
  // World rotation is parent times local, so the parent's inverse goes on the left. With the
  // parent turned 90 degrees about an axis and 120 wanted about the same axis, the local turn is
  // 30. Normalizing removes rounding error before the conversion to Euler angles.
  const platform::Quaternion local =
      parent != nullptr ? glm::normalize(glm::inverse(parent->Rotation()) * worldRotation)
                        : worldRotation;
  object.GetEngine().Tweens().LocalRotate(object, platform::QuaternionToEuler(local), kMoveTime);
}

// True as soon as one of three jobs is running: a task in the UI, a water change or the packing of
// a body. A missing manager counts as not busy.
bool BusyWithTimedJob(platform::Engine& engine, const platform::SceneObject& player) {
  if (const UIManager* ui = UIManager::Find(engine); ui != nullptr && ui->IsWorkingOnTask)
    return true;
  if (const ObjectMover* mover = ObjectMover::Find(engine); mover && mover->IsChangingWater()) {
    return true;
  }
  // The picker on the player's object decides when there is one; the game manager's reference is
  // only the fallback.
  const DeadBodyPicker* picker = player.GetComponent<DeadBodyPicker>();
  if (picker == nullptr) {
    const GameManager* game = GameManager::Find(engine);
    picker = game != nullptr ? game->_playerBodyPicker.Get() : nullptr;
  }
  return picker != nullptr && picker->IsPacking();
}

// Takes a pointer to a clip member, such as &SoundManager::click, so callers can name a sound
// without having the manager. The clip is read only once the manager is found.
void PlaySfx(platform::Engine& engine, const platform::AudioClip* SoundManager::*clip) {
  if (SoundManager* sound = SoundManager::Find(engine)) sound->PlaySfx(sound->*clip);
}

}  // namespace carry
