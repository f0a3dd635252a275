// The scene controller's carrying by hand: a piece of furniture taken to its spot, and a trash
// item held in the hand or put into the trash bin. The scene names the target (HitObject) and
// binds the buttons.
#include "game/cleaning/pick_object_pos_handler.h"
#include "game/scene/game_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/outline.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"

namespace {

constexpr float kCarryTweenSeconds = 0.5f;
constexpr float kSettleSeconds = 0.2f;  // after the piece has landed, before it is let go

void SetOutline(platform::SceneObject& object, bool on) {
  if (auto* outline = object.GetComponent<platform::Outline>()) outline->SetEnabled(on);
}

void SetMeshCollider(platform::SceneObject& object, bool on) {
  if (auto* collider = object.GetComponent<platform::MeshCollider>()) collider->SetEnabled(on);
}

void HideButton(const platform::Ref<platform::Button>& button) {
  if (button) button->Object().SetActive(false);
}

// The first child of holder, the thing held there (null when nothing is).
platform::SceneObject* HeldUnder(const platform::Ref<platform::SceneObject>& holder) {
  return holder && holder->ChildCount() > 0 ? holder->GetChild(0) : nullptr;
}

}  // namespace

void GameManager::Pick_Furniture() {
  if (selectedTool != Tools::Hand || !HitObject || !OtherPos) return;
  platform::Engine& engine = GetEngine();
  platform::SceneObject& target = *HitObject;
  if (platform::SceneObject* held = HeldUnder(OtherPos)) {
    if (target.GetComponent<PickObjectPosHandler>() != nullptr) return;  // another piece
    // The target is the spot where the held piece belongs: it settles there.
    held->SetParent(&target);
    platform::SceneObject* piece = target.GetChild(1);
    if (piece != nullptr) {
      engine.Tweens().LocalMove(*piece, platform::Vector3(0.0f), kCarryTweenSeconds);
      engine.Tweens().LocalRotate(*piece, platform::Vector3(0.0f), kCarryTweenSeconds);
      piece->SetTag("Untagged");
      SetMeshCollider(*piece, true);
      platform::Ref<platform::SceneObject> pieceRef(piece);
      platform::Ref<platform::SceneObject> spotRef(&target);
      platform::Ref<GameManager> self(this);
      engine.Tweens()
          .Scale(*piece, platform::Vector3(1.0f), kCarryTweenSeconds)
          .OnComplete([self, pieceRef, spotRef] {
            if (!self) return;
            self->InvokeUnscaled(
                [pieceRef, spotRef] {
                  if (pieceRef) pieceRef->SetParent(nullptr);
                  if (spotRef) spotRef->SetActive(false);
                },
                kSettleSeconds);
          });
    }
    HideButton(Pick_btn);
    return;
  }
  target.SetParent(OtherPos.Get());
  auto* handler = target.GetComponent<PickObjectPosHandler>();
  if (handler != nullptr && handler->OrignalPos) handler->OrignalPos->SetActive(true);
  SetMeshCollider(target, false);
  engine.Tweens().LocalMove(target, platform::Vector3(0.0f), kCarryTweenSeconds);
  engine.Tweens().LocalRotate(target, platform::Vector3(-90.0f, 0.0f, 0.0f), kCarryTweenSeconds);
  SetOutline(target, false);
  GetLog().Info(target.Name());
}

void GameManager::Pick_Trash() {
  platform::Engine& engine = GetEngine();
  if (selectedTool == Tools::TrashBin) {
    if (HitObject) engine.Destroy(HitObject.Get());
    HitObject.Reset();
    HideButton(TrashPick_btn);
    return;
  }
  if (selectedTool != Tools::Hand) return;
  if (platform::SceneObject* held = HeldUnder(TrashPos)) {
    // Let go: it falls where it is.
    if (held->GetComponent<platform::Rigidbody>() == nullptr) {
      held->AddComponent<platform::Rigidbody>();
    }
    held->SetParent(nullptr);
    HideButton(TrashPick_btn);
    return;
  }
  if (!HitObject || !TrashPos) return;
  platform::SceneObject& item = *HitObject;
  if (auto* body = item.GetComponent<platform::Rigidbody>()) engine.Destroy(body);
  item.SetParent(TrashPos.Get());
  SetOutline(item, false);
  engine.Tweens().LocalMove(item, platform::Vector3(0.0f), kCarryTweenSeconds);
  engine.Tweens().LocalRotate(item, platform::Vector3(0.0f), kCarryTweenSeconds);
  engine.Tweens().Scale(item, platform::Vector3(1.0f), kCarryTweenSeconds);
  GetLog().Info(item.Name());
}

void GameManager::Pick_WaterBucket() {
  // The bucket is carried through the tool selection and the object mover; this operation has
  // nothing of its own to do, so no control is bound to it.
}

void GameManager::DescribeCarry(platform::ClassBuilder<GameManager>& b) {
  b.Field("HitObject", &GameManager::HitObject)
      .Field("OtherPos", &GameManager::OtherPos)
      .Field("TrashPos", &GameManager::TrashPos)
      .Field("WaterCanPos", &GameManager::WaterCanPos)
      .Field("DustBin", &GameManager::DustBin)
      .Field("Pick_btn", &GameManager::Pick_btn)
      .Field("TrashPick_btn", &GameManager::TrashPick_btn)
      .Method("Pick_Furniture", &GameManager::Pick_Furniture)
      .Method("Pick_Trash", &GameManager::Pick_Trash);
}
