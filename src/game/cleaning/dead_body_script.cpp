/*
 * Remembers through a stored preference whether an unpacked body has been collected. On enable, an
 * unpacked body settles its id first, because the preference key and the sharing check are both
 * built from it. A failed restart then deletes the stored value before the load reads it, so the
 * body stays in the scene. Collect just writes the value; hiding the object is left to
 * LoadProgress.
 */
#include "game/cleaning/dead_body_script.h"

#include <map>

#include "game/persistence/progress_keys.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"

namespace {

// The unpacked bodies of one engine by object id, to notice two bodies sharing one stored state.
struct BodyIds {
  std::map<std::string, platform::Ref<DeadBodyScript>> byId;
};

}  // namespace

void DeadBodyScript::OnEnable() {
  if (isPacked) return;  // packed bodies come back through the game record
  if (objectID.empty()) objectID = GenerateUniqueObjectID();
  WarnIfIdShared();
  if (IsFailedRestart(GetEngine())) {
    GetLog().Error("Reset Data");
    ResetProgress();
  }
  LoadProgress();
}

void DeadBodyScript::SetId(int index) {
  objectID = "DeadBody_" + std::to_string(index);
}

void DeadBodyScript::Collect() {
  SaveProgress();
}

std::string DeadBodyScript::GenerateUniqueObjectID() const {
  return ObjectIdOf(Object());
}

void DeadBodyScript::LoadProgress() {
  platform::Engine& engine = GetEngine();
  // A missing key, or a stored value other than 1, leaves the body as it is.
  if (PrefHas(engine, Key()) && PrefInt(engine, Key()) == 1) Object().SetActive(false);
}

void DeadBodyScript::SaveProgress() {
  SavePrefInt(GetEngine(), Key(), 1);
}

void DeadBodyScript::ResetProgress() {
  DeletePref(GetEngine(), Key());
}

std::string DeadBodyScript::Key() const {
  // After SetId(3) the key is "DeadBody_3_DeadBody".
  return objectID + ProgressKeys::kDeadBody;
}

void DeadBodyScript::WarnIfIdShared() {
  // Indexing the map adds an empty entry for a new id, which the last line of this method then
  // fills.
  platform::Ref<DeadBodyScript>& holder = GetEngine().Context<BodyIds>().byId[objectID];
  DeadBodyScript* other = holder.Get();
  // The entry may be out of date, so the earlier body counts only if it still exists, is still
  // unpacked and still has this id.
  if (other != nullptr && other != this && !other->isPacked && other->objectID == objectID) {
    GetLog().Warning("Bodies '" + other->Object().Path() + "' and '" + Object().Path() +
                     "' share the object id " + objectID + " and so one stored state");
    return;
  }
  holder.Reset(this);
}

void DeadBodyScript::Describe(platform::ClassBuilder<DeadBodyScript>& b) {
  b.Field("isPacked", &DeadBodyScript::isPacked)
      .Field("Arrow", &DeadBodyScript::Arrow)
      .Field("SenseObj", &DeadBodyScript::SenseObj)
      .Field("objectID", &DeadBodyScript::objectID)
      .Field("_PackedBody", &DeadBodyScript::_PackedBody)
      .Method("SetId", &DeadBodyScript::SetId)
      .Method("Collect", &DeadBodyScript::Collect)
      .Method("LoadProgress", &DeadBodyScript::LoadProgress)
      .Method("SaveProgress", &DeadBodyScript::SaveProgress)
      .Method("ResetProgress", &DeadBodyScript::ResetProgress);
}
