// The tool tutorial of the first job: which lesson comes next, and what each lesson makes
// workable (stains, then bodies, then trash).
#include "game/missions/use_tools_tutorial_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mission_world.h"
#include "common/table_rows.h"
#include "game/cleaning/dead_body_script.h"
#include "game/cleaning/trash_object_script.h"
#include "game/cleaning/water_bucket_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace {

using crewtest::PrintTo;
using Lesson = UseToolsTutorialScript::Lesson;
using platform::SceneObject;

// Checks the order of the tool lessons and what each one leaves workable in the scene. The fixture
// fills the tutorial's three lists with stains, bodies and trash, gives each object a collider,
// and registers a water bucket with the game. NextLesson is tested from the record and the lesson
// keys alone, while the Enable calls are judged by their effect on colliders, arrows, rigidbodies
// and the bucket. The helpers below turn those effects into one answer per group.
class UseToolsTutorialTest : public crewtest::MissionWorld {
 protected:
  UseToolsTutorialTest() {
    MissionScript& mission = Mission("First Job");
    tutorial = &mission.Object().AddComponent<UseToolsTutorialScript>();
    for (int i = 0; i < 2; ++i) {
      tutorial->BloodStains.push_back(&Thing("Stain " + std::to_string(i)));
      SceneObject& body = Thing("Body " + std::to_string(i));
      body.AddComponent<platform::Rigidbody>();
      body.AddComponent<DeadBodyScript>().Arrow = &Arrow(body);
      tutorial->DeadBodies.push_back(&body);
      SceneObject& trash = Thing("Trash " + std::to_string(i));
      trash.AddComponent<TrashObjectScript>().Arrow = &Arrow(trash);
      tutorial->Trash.push_back(&trash);
    }
    // Put among the stains because Hittable and NoneHittable skip null entries, whereas
    // ArrowsShown and BodiesKinematic dereference every entry they visit.
    tutorial->BloodStains.push_back(nullptr);  // a listed object that is gone
    bucket = &Make("WaterBucket");
    game->_waterBucket = &bucket->AddComponent<WaterBucketScript>();
  }
  SceneObject& Thing(const std::string& name) {
    SceneObject& object = Make(name);
    object.AddComponent<platform::BoxCollider>();
    return object;
  }
  SceneObject& Arrow(SceneObject& owner) {
    SceneObject& arrow = Make("Arrow", &owner);
    // Hidden at the start, so an arrow found showing later was switched on by a lesson.
    arrow.SetActive(false);
    return arrow;
  }
  // True when every remaining object has its collider enabled, and so also true for an empty
  // group.
  static bool Hittable(const std::vector<platform::Ref<SceneObject>>& group) {
    bool all = true;
    for (const auto& o : group) {
      if (o) all = all && o->GetComponent<platform::BoxCollider>()->Enabled();
    }
    return all;
  }
  // Not the opposite of Hittable: a group with one collider on and one off fails both, so a
  // half-switched group cannot pass as either.
  static bool NoneHittable(const std::vector<platform::Ref<SceneObject>>& group) {
    for (const auto& o : group) {
      if (o && o->GetComponent<platform::BoxCollider>()->Enabled()) return false;
    }
    return true;
  }
  // The arrow is a member of the object's own script, so the caller names the type: DeadBodyScript
  // for bodies, TrashObjectScript for trash.
  template <class Script>
  static bool ArrowsShown(const std::vector<platform::Ref<SceneObject>>& group) {
    for (const auto& o : group) {
      if (!o->GetComponent<Script>()->Arrow->ActiveSelf()) return false;
    }
    return true;
  }
  // One body that is not kinematic is enough to make this false.
  bool BodiesKinematic() const {
    for (const auto& o : tutorial->DeadBodies) {
      if (!o->GetComponent<platform::Rigidbody>()->IsKinematic()) return false;
    }
    return true;
  }
  UseToolsTutorialScript* tutorial = nullptr;
  SceneObject* bucket = nullptr;
};

struct NextRow {
  const char* name;
  bool inJob;
  // Saved as ints under the progress keys: 0 for a lesson still to do, 1 for a finished one.
  int stains, bodies, trash;  // the lesson keys
  Lesson next;
};

class NextLessonTable : public UseToolsTutorialTest,
                        public ::testing::WithParamInterface<NextRow> {};

TEST_P(NextLessonTable, FollowsTheLessonKeys) {
  const NextRow& p = GetParam();
  Record().InMission = p.inJob;
  SavePrefInt(*engine, ProgressKeys::kRemoveStains, p.stains);
  SavePrefInt(*engine, ProgressKeys::kCollectBody, p.bodies);
  SavePrefInt(*engine, ProgressKeys::kCollectTrash, p.trash);
  EXPECT_EQ(tutorial->NextLesson(), p.next);
}

// The first key still at 0 decides, in the order stains, bodies, trash: 0, 1, 1 goes back to the
// stains. The last row has the same keys as StainsFirst and differs in inJob alone, which is
// enough to give no lesson.
INSTANTIATE_TEST_SUITE_P(
    Keys, NextLessonTable,
    ::testing::Values(NextRow{"StainsFirst", true, 0, 0, 0, Lesson::BloodStains},
                      NextRow{"ThenBodies", true, 1, 0, 0, Lesson::DeadBodies},
                      NextRow{"ThenTrash", true, 1, 1, 0, Lesson::Trash},
                      NextRow{"AllDone", true, 1, 1, 1, Lesson::None},
                      NextRow{"StainsEvenWithOthersDone", true, 0, 1, 1, Lesson::BloodStains},
                      NextRow{"NothingInTheSafeHouse", false, 0, 0, 0, Lesson::None}),
    [](const auto& info) { return std::string(info.param.name); });

// The calls run one after another on the same objects, so each step also checks that the group of
// the step before was switched off again.
TEST_F(UseToolsTutorialTest, EachLessonMakesOnlyItsGroupWorkable) {
  tutorial->EnableBloodStains();
  EXPECT_TRUE(Hittable(tutorial->BloodStains));
  EXPECT_TRUE(NoneHittable(tutorial->DeadBodies));
  EXPECT_TRUE(NoneHittable(tutorial->Trash));
  // Outside their own lesson the bodies are kinematic, so forces and collisions do not move them.
  EXPECT_TRUE(BodiesKinematic());
  EXPECT_TRUE(bucket->ActiveSelf());

  tutorial->EnableDeadBodies();
  EXPECT_TRUE(NoneHittable(tutorial->BloodStains));
  EXPECT_TRUE(Hittable(tutorial->DeadBodies));
  EXPECT_TRUE(NoneHittable(tutorial->Trash));
  // Their lesson hands the bodies back to the physics simulation; the trash lesson below must make
  // them kinematic again.
  EXPECT_FALSE(BodiesKinematic());
  EXPECT_TRUE(ArrowsShown<DeadBodyScript>(tutorial->DeadBodies));
  EXPECT_FALSE(bucket->ActiveSelf());  // the bucket is out of the way while packing

  tutorial->EnableTrash();
  EXPECT_TRUE(NoneHittable(tutorial->BloodStains));
  EXPECT_TRUE(NoneHittable(tutorial->DeadBodies));
  EXPECT_TRUE(Hittable(tutorial->Trash));
  EXPECT_TRUE(BodiesKinematic());
  EXPECT_TRUE(ArrowsShown<TrashObjectScript>(tutorial->Trash));

  // Called while the trash is still workable, so there is a group for it to switch off.
  tutorial->DisableAll();
  EXPECT_TRUE(NoneHittable(tutorial->BloodStains));
  EXPECT_TRUE(NoneHittable(tutorial->DeadBodies));
  EXPECT_TRUE(NoneHittable(tutorial->Trash));
}

}  // namespace
