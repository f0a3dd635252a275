/*
 * Teaches the tools one group of objects at a time. ShowToolIns asks NextLesson, which works from
 * the stored progress values, and opens an instruction panel; the panel's callback then locks all
 * groups and unlocks the one being taught. Completion is not recorded here: TaskScript stores the
 * lesson when its row is finished and calls ShowToolIns again, which moves on to the next group.
 */
#include "game/missions/use_tools_tutorial_script.h"

#include "game/cleaning/dead_body_script.h"
#include "game/cleaning/trash_object_script.h"
#include "game/cleaning/water_bucket_script.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"

namespace {

using Objects = std::vector<platform::Ref<platform::SceneObject>>;

// Switches the box colliders of the objects: an object without one cannot be hit by the view
// ray, so it cannot be worked on.
void SetHittable(const Objects& objects, bool hittable) {
  for (const platform::Ref<platform::SceneObject>& listed : objects) {
    platform::SceneObject* object = listed.Get();
    // An object without a box collider is left as it is, so this switch cannot lock it.
    if (auto* box = object != nullptr ? object->GetComponent<platform::BoxCollider>() : nullptr) {
      box->SetEnabled(hittable);
    }
  }
}

// A kinematic rigidbody is not moved by gravity or forces. Objects without a rigidbody are
// skipped.
void SetKinematic(const Objects& objects, bool kinematic) {
  for (const platform::Ref<platform::SceneObject>& listed : objects) {
    platform::SceneObject* object = listed.Get();
    if (auto* body = object != nullptr ? object->GetComponent<platform::Rigidbody>() : nullptr) {
      body->SetKinematic(kinematic);
    }
  }
}

// Works for any script type with an Arrow reference. It only switches arrows on; DisableAll does
// not hide them again.
template <class Script>
void ShowArrows(const Objects& objects) {
  for (const platform::Ref<platform::SceneObject>& listed : objects) {
    platform::SceneObject* object = listed.Get();
    Script* script = object != nullptr ? object->GetComponent<Script>() : nullptr;
    if (platform::SceneObject* arrow = script != nullptr ? script->Arrow.Get() : nullptr) {
      arrow->SetActive(true);
    }
  }
}

}  // namespace

// The lessons belong to the first job; at the end of a safe-house task list (the mission that
// sends the player to the truck) there is nothing to teach yet.
UseToolsTutorialScript::Lesson UseToolsTutorialScript::NextLesson() const {
  platform::Engine& engine = GetEngine();
  if (!GameData::Instance(engine).InMission) return Lesson::None;
  // A value never stored reads as 0, which means the lesson is still to do; TaskScript writes 1
  // when it is done.
  const int stains = PrefInt(engine, ProgressKeys::kRemoveStains, 0);
  const int bodies = PrefInt(engine, ProgressKeys::kCollectBody, 0);
  const int trash = PrefInt(engine, ProgressKeys::kCollectTrash, 0);
  // Read as stains, bodies, trash: 0,0,0 gives BloodStains, 1,0,0 gives DeadBodies, 1,1,0 gives
  // Trash and 1,1,1 gives None. The order of the tests is the order of teaching.
  if (stains == 0) return Lesson::BloodStains;
  if (stains == 1 && bodies == 0) return Lesson::DeadBodies;
  if (bodies == 1 && trash == 0) return Lesson::Trash;
  return Lesson::None;
}

// The lesson is worked out afresh on each call, so calling this again before the lesson is stored
// opens the same panel.
void UseToolsTutorialScript::ShowToolIns() {
  switch (NextLesson()) {
    case Lesson::BloodStains:
      ShowRemoveStainInsPanel();
      break;
    case Lesson::DeadBodies:
      ShowCollectBodyInsPanel();
      break;
    case Lesson::Trash:
      ShowCollectTrashInsPanel();
      break;
    case Lesson::None:
      break;
  }
}

void UseToolsTutorialScript::ShowRemoveStainInsPanel() {
  ShowLessonPanel("Clean Blood Stains", "Lets Start With Cleaning Blood Stains",
                  &UseToolsTutorialScript::EnableBloodStains);
}

void UseToolsTutorialScript::ShowCollectBodyInsPanel() {
  ShowLessonPanel("Collect The Bodies", "Now Let's Pack Dead Bodies And Throw In The Truck",
                  &UseToolsTutorialScript::EnableDeadBodies);
}

void UseToolsTutorialScript::ShowCollectTrashInsPanel() {
  ShowLessonPanel("Collect The Trash", "Now Let's Collect Trash And Put In The Trash Bin",
                  &UseToolsTutorialScript::EnableTrash);
}

void UseToolsTutorialScript::ShowLessonPanel(const std::string& title, const std::string& desc,
                                             void (UseToolsTutorialScript::*lesson)()) {
  UIManager* ui = UIManager::Find(GetEngine());
  // Without a UI manager there is no panel and so no callback: the groups stay as they are.
  if (ui == nullptr) return;
  // The panel may stay open longer than this component lives; the callback checks the reference
  // and does nothing if the component is gone.
  platform::Ref<UseToolsTutorialScript> self(this);
  ui->ShowToolInstructionsPanel(title, desc, [self, lesson] {
    if (UseToolsTutorialScript* tutorial = self.Get()) (tutorial->*lesson)();
  });
}

void UseToolsTutorialScript::DisableAll() {
  SetHittable(BloodStains, false);
  SetHittable(DeadBodies, false);
  // Goes together with switching the colliders off: a body still under gravity would have nothing
  // to rest on and would fall.
  SetKinematic(DeadBodies, true);
  SetHittable(Trash, false);
}

void UseToolsTutorialScript::EnableBloodStains() {
  // Has to come first, as it would undo the unlocking below. It also locks the group of an earlier
  // lesson again.
  DisableAll();
  SetHittable(BloodStains, true);
}

void UseToolsTutorialScript::EnableDeadBodies() {
  DisableAll();
  GameManager* game = GameManager::Find(GetEngine());
  // The bucket is optional: with no game manager or no bucket set, the lesson goes on without this
  // step.
  if (WaterBucketScript* bucket = game != nullptr ? game->_waterBucket.Get() : nullptr) {
    bucket->Object().SetActive(false);
  }
  // Colliders come back before the bodies are released to physics, so they have something to land
  // with once gravity acts on them.
  SetHittable(DeadBodies, true);
  SetKinematic(DeadBodies, false);
  ShowArrows<DeadBodyScript>(DeadBodies);
}

void UseToolsTutorialScript::EnableTrash() {
  DisableAll();
  // Trash is locked by its colliders alone; DisableAll does not make it kinematic, so there is
  // nothing more to release.
  SetHittable(Trash, true);
  ShowArrows<TrashObjectScript>(Trash);
}

// No method of this class fills the three lists; they are exposed as fields to be set from
// outside.
void UseToolsTutorialScript::Describe(platform::ClassBuilder<UseToolsTutorialScript>& b) {
  b.Field("BloodStains", &UseToolsTutorialScript::BloodStains)
      .Field("DeadBodies", &UseToolsTutorialScript::DeadBodies)
      .Field("Trash", &UseToolsTutorialScript::Trash)
      .Method("ShowToolIns", &UseToolsTutorialScript::ShowToolIns)
      .Method("ShowRemoveStainInsPanel", &UseToolsTutorialScript::ShowRemoveStainInsPanel)
      .Method("ShowCollectBodyInsPanel", &UseToolsTutorialScript::ShowCollectBodyInsPanel)
      .Method("ShowCollectTrashInsPanel", &UseToolsTutorialScript::ShowCollectTrashInsPanel)
      .Method("EnableBloodStains", &UseToolsTutorialScript::EnableBloodStains)
      .Method("EnableDeadBodies", &UseToolsTutorialScript::EnableDeadBodies)
      .Method("EnableTrash", &UseToolsTutorialScript::EnableTrash)
      .Method("DisableAll", &UseToolsTutorialScript::DisableAll);
}
