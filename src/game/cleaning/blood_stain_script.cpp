/*
 * Keeps one number, alpha_, as both the sprite's opacity and the dirt that is left, and stores it
 * under the object id. Start restores it, Clean lowers it step by step, and MakeObjectUndetectable
 * ends the stain's life by storing 0. Clean itself never stores 0, so a stored 0 tells the next
 * Start that the removal was completed.
 */
#include "game/cleaning/blood_stain_script.h"

#include <algorithm>
#include <cmath>

#include "game/cleaning/blood_color_selection.h"
#include "game/cleaning/progress_key_checks.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace {

void SetActiveIfSet(const platform::Ref<platform::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void BloodStainScript::Start() {
  // The blood colour first: the opacity loaded below replaces its alpha.
  if (GameManager* manager = GameManager::Find(GetEngine())) {
    if (manager->_bloodColorSelection && objectSprite) {
      objectSprite->color = manager->_bloodColorSelection->LoadSelectedColor();
    }
  }
  // The id has to be settled before the first use of Key(), which is built from it.
  if (objectID.empty()) objectID = GenerateUniqueObjectID();
  NoteProgressKey(*this, Key());
  // The stored value is deleted before LoadProgress runs, so after a failed attempt the load finds
  // nothing and the stain starts at full opacity.
  if (IsFailedRestart(GetEngine())) {
    GetLog().Error("Reset Data");
    ResetProgress();
  }
  LoadProgress();
  // A stored 0 is a stain whose cleaning was reported. One cleaned but never reported (the game
  // stopped between the two writes) stays where the tool can find it, and is reported then.
  if (alpha_ <= 0.0f) {
    MakeObjectUndetectable();
  } else {
    SetActiveIfSet(Arrow, true);
  }
}

float BloodStainScript::Clean(float cleaningPower) {
  // Written as a negated test so that a modifier that is not a number is refused as well, along
  // with zero and negatives. The error is logged once per component, as cleaning may be tried
  // every frame.
  if (!(dirtinessModifier > 0.0f)) {
    if (!reportedModifier_) {
      GetLog().Error("The stain \"" + Object().Path() +
                     "\" has a dirtinessModifier that is not above 0; it cannot be cleaned");
      reportedModifier_ = true;
    }
    return 0.0f;
  }
  const float before = alpha_;
  // With rate 0.1, power 1, modifier 1 and a frame of 0.02 s the step is 0.002; a modifier of 2
  // halves it to 0.001.
  const float step =
      cleaningRate * GetEngine().GetTime().deltaTime * cleaningPower / dirtinessModifier;
  SetObjectAlpha(before - step);
  // Only the report stores a clean stain as 0 (see Start).
  SavePrefFloat(GetEngine(), Key(), std::max(alpha_, kUnreportedAlpha));
  // The difference after clamping, not the step: with 0.001 left and a step of 0.002 the result is
  // 0.001. Amounts summed over many calls thus cannot exceed the dirt that was there.
  return before - alpha_;
}

bool BloodStainScript::IsCleaned() const {
  // A stain restored at kUnreportedAlpha (0.001) is below the 0.05 limit, so it counts as cleaned
  // as soon as it is loaded.
  return alpha_ <= kCleanedThreshold;
}

void BloodStainScript::MakeObjectUndetectable() {
  if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
  Object().SetTag("Untagged");
  // Must come before SaveProgress, which writes the current alpha_; the remainder of up to 0.05
  // would otherwise be stored in place of 0.
  SetObjectAlpha(0.0f);
  SaveProgress();
  SetActiveIfSet(Highlighter, false);
  SetActiveIfSet(Arrow, false);
  SetActiveIfSet(SenseObj, false);
  undetectable_ = true;
  GetLog().Info("Object is fully cleaned and is now undetectable.");
}

void BloodStainScript::SetObjectAlpha(float alpha) {
  // Not a number needs its own test because clamp would pass it through. The value is kept even
  // when there is no sprite to show it.
  alpha_ = std::isnan(alpha) ? 1.0f : std::clamp(alpha, 0.0f, 1.0f);
  if (objectSprite) objectSprite->color.a = alpha_;
}

void BloodStainScript::ResetObject() {
  SetObjectAlpha(1.0f);
  SaveProgress();
}

std::string BloodStainScript::GenerateUniqueObjectID() const {
  return ObjectIdOf(Object());
}

void BloodStainScript::LoadProgress() {
  const std::string key = Key();
  if (PrefHas(GetEngine(), key)) {
    SetObjectAlpha(PrefFloat(GetEngine(), key, 1.0f));
  } else {
    DeletePref(GetEngine(), key);
    SetObjectAlpha(1.0f);
  }
}

void BloodStainScript::SaveProgress() {
  SavePrefFloat(GetEngine(), Key(), alpha_);
}

// Removes only the stored value; alpha_ stays as it is until LoadProgress or SetObjectAlpha
// changes it.
void BloodStainScript::ResetProgress() {
  DeletePref(GetEngine(), Key());
}

std::string BloodStainScript::Key() const {
  return objectID + ProgressKeys::kCleanliness;
}

void BloodStainScript::Describe(platform::ClassBuilder<BloodStainScript>& b) {
  b.Field("Arrow", &BloodStainScript::Arrow)
      .Field("SenseObj", &BloodStainScript::SenseObj)
      .Field("objectSprite", &BloodStainScript::objectSprite)
      .Field("Highlighter", &BloodStainScript::Highlighter)
      .Field("cleaningRate", &BloodStainScript::cleaningRate, {0.0, 1000.0})
      .Field("dirtinessModifier", &BloodStainScript::dirtinessModifier, {0.001, 1000.0})
      .Field("objectID", &BloodStainScript::objectID)
      .Method("MakeObjectUndetectable", &BloodStainScript::MakeObjectUndetectable)
      .Method("SetObjectAlpha", &BloodStainScript::SetObjectAlpha)
      .Method("ResetObject", &BloodStainScript::ResetObject)
      .Method("LoadProgress", &BloodStainScript::LoadProgress)
      .Method("SaveProgress", &BloodStainScript::SaveProgress)
      .Method("ResetProgress", &BloodStainScript::ResetProgress);
}
