/*
 * Switches an object between a carried state, where its box collider is a trigger and gravity is
 * off, and a resting state with both turned back. Pick and Drop make the switch; between them the
 * trigger callbacks and Update maintain a list of touched colliders. isColliding is derived from
 * that list and is what IsColliding reports. The callbacks and Update do nothing unless isPicked
 * is set.
 */
#include "game/cleaning/save_load_transform.h"

#include <algorithm>

#include "game/cleaning/carry_support.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

// Polled each frame because a collider that vanishes sends no exit callback, which would otherwise
// leave isColliding stuck at true during the carry.
void SaveLoadTransform::Update() {
  if (isPicked) ForgetGoneContacts();
}

void SaveLoadTransform::OnTriggerEnter(platform::Collider& other) {
  if (!isPicked) return;
  Touching(other);
  GetLog().Info("Collision started with: " + other.Object().Name());
}

// Also records the contact, so one whose enter callback came before isPicked was set is still
// picked up here.
void SaveLoadTransform::OnTriggerStay(platform::Collider& other) {
  if (!isPicked) return;
  Touching(other);
  GetLog().Info("Collision stay with: " + other.Object().Name());
}

void SaveLoadTransform::OnTriggerExit(platform::Collider& other) {
  if (!isPicked) return;
  std::erase_if(contacts_,
                [&other](const platform::Ref<platform::Collider>& c) { return c.Get() == &other; });
  // Recomputes isColliding from what is left: with two contacts, ending one keeps it true, ending
  // the other clears it.
  ForgetGoneContacts();
  GetLog().Info("Collision ended with: " + other.Object().Name());
}

// Enter and stay both report the same collider, so it is added only if absent; one exit then
// removes it completely.
void SaveLoadTransform::Touching(platform::Collider& other) {
  const bool known = std::any_of(contacts_.begin(), contacts_.end(),
                                 [&other](const auto& c) { return c.Get() == &other; });
  if (!known) contacts_.emplace_back(&other);
  isColliding = true;
}

// A collider that is destroyed or leaves the world ends its contact without a word.
void SaveLoadTransform::ForgetGoneContacts() {
  std::erase_if(contacts_, [](const platform::Ref<platform::Collider>& c) {
    const platform::Collider* collider = c.Get();
    return collider == nullptr || !collider->InWorld();
  });
  isColliding = !contacts_.empty();
}

void SaveLoadTransform::OnDestroy() {
  for (const platform::Ref<platform::MeshRenderer>& ref : MeshRenderer) {
    platform::MeshRenderer* renderer = ref.Get();
    if (renderer == nullptr) continue;
    // The current block is read first, so writing it back changes _Color and keeps the renderer's
    // other overrides.
    platform::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetColor("_Color", platform::Color::White());
    renderer->SetPropertyBlock(block);
  }
}

void SaveLoadTransform::Pick() {
  isPicked = true;
  contacts_.clear();  // a new carry hears of its contacts afresh
  isColliding = false;
  if (auto* box = GetComponent<platform::BoxCollider>()) box->SetTrigger(true);
  if (auto* body = GetComponent<platform::Rigidbody>()) {
    body->SetUseGravity(false);
    // Both velocities are zeroed because turning gravity off does not stop motion the body already
    // has.
    body->SetVelocity(platform::Vector3(0.0f));
    body->SetAngularVelocity(platform::Vector3(0.0f));
  }
  if (Object().ChildCount() > 0) carry::SetLayerByName(Object().GetChild(0), "Moveable");
}

// Leaves contacts_ and isColliding at their last values; the next Pick clears them.
void SaveLoadTransform::Drop() {
  isPicked = false;
  if (auto* box = GetComponent<platform::BoxCollider>()) box->SetTrigger(false);
  if (auto* body = GetComponent<platform::Rigidbody>()) body->SetUseGravity(true);
  if (Object().ChildCount() > 0) carry::SetLayerByName(Object().GetChild(0), "Default");
}

void SaveLoadTransform::Save() {
  isPlaced = true;
}

bool SaveLoadTransform::IsColliding() const {
  return isColliding;
}

void SaveLoadTransform::Describe(platform::ClassBuilder<SaveLoadTransform>& b) {
  b.Field("MeshRenderer", &SaveLoadTransform::MeshRenderer)
      .Field("isPlaced", &SaveLoadTransform::isPlaced)
      .Field("isPicked", &SaveLoadTransform::isPicked)
      .Field("isColliding", &SaveLoadTransform::isColliding)
      .Method("Pick", &SaveLoadTransform::Pick)
      .Method("Drop", &SaveLoadTransform::Drop)
      .Method("Save", &SaveLoadTransform::Save);
}
