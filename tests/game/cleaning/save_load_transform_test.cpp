// A movable object's carried and placed physics, and the overlaps it reports while carried.
#include "game/cleaning/save_load_transform.h"

#include <gtest/gtest.h>

#include "common/carry_world.h"
#include "platform/log.h"
#include "platform/render/mesh_renderer.h"

namespace {

using crewtest::AllOnLayer;
using platform::SceneObject;
using platform::Vector3;

// Switches one bucket between lying and carried and checks its trigger, gravity, model layer and
// overlap state. Pick makes the collider a trigger, and the overlaps reported over the next frames
// decide IsColliding; Drop turns the physics back, while Save separately marks the object placed.
// Tests therefore run frames after moving anything before they read the overlap state.
class SaveLoadTransformTest : public crewtest::CarryWorld {
 protected:
  SaveLoadTransformTest() {
    bucket = &Prop("Bucket", Vector3(0, 0.5f, 0), "WaterBucket");
    SceneObject& model = Make("Model", bucket);
    Make("Handle", &model);
    Make("Label", bucket);  // not part of the model
    movable = &bucket->AddComponent<SaveLoadTransform>();
    movable->MeshRenderer.emplace_back(&model.AddComponent<platform::MeshRenderer>());
    Frames(1);
  }
  SceneObject& Wall(const char* name, const Vector3& at) {
    SceneObject& wall = Make(name);
    wall.SetPosition(at);
    wall.AddComponent<platform::BoxCollider>(Vector3(1.0f));
    return wall;
  }
  bool IsTrigger() const { return bucket->GetComponent<platform::BoxCollider>()->IsTrigger(); }
  bool Gravity() const { return bucket->GetComponent<platform::Rigidbody>()->UseGravity(); }

  SceneObject* bucket = nullptr;
  SaveLoadTransform* movable = nullptr;
};

TEST_F(SaveLoadTransformTest, PickAndDropSwitchTheObjectBetweenCarriedAndPlaced) {
  movable->Pick();
  EXPECT_TRUE(movable->isPicked);
  EXPECT_TRUE(IsTrigger());
  EXPECT_FALSE(Gravity());
  EXPECT_TRUE(AllOnLayer(*bucket->GetChild(0), Layer("Moveable")));
  EXPECT_EQ(bucket->Find("Label")->Layer(), Layer("Default"));  // only the model changes

  movable->Drop();
  EXPECT_FALSE(movable->isPicked);
  EXPECT_FALSE(IsTrigger());
  EXPECT_TRUE(Gravity());
  EXPECT_TRUE(AllOnLayer(*bucket->GetChild(0), Layer("Default")));
  EXPECT_FALSE(movable->isPlaced);  // the mover marks it placed
  movable->Save();
  EXPECT_TRUE(movable->isPlaced);
}

TEST_F(SaveLoadTransformTest, OverlapsCountOnlyWhileCarriedAndLastUntilTheLastOneEnds) {
  SceneObject& left = Wall("Left", Vector3(-0.6f, 0.5f, 0));
  SceneObject& right = Wall("Right", Vector3(0.6f, 0.5f, 0));
  Frames(3);
  // Both walls already touch the bucket here, so the false result comes from its not being carried
  // and not from distance.
  EXPECT_FALSE(movable->IsColliding());  // lying there, it is not carried

  movable->Pick();
  Frames(3);
  EXPECT_TRUE(movable->IsColliding());
  EXPECT_TRUE(Log().Contains("Collision started with: Left"));
  EXPECT_TRUE(Log().Contains("Collision stay with: Right"));

  // Left reports its end, yet Right still overlaps; clearing the state on any single end would
  // wrongly free the bucket.
  left.GetComponent<platform::BoxCollider>()->SetEnabled(false);  // one contact ends
  Frames(1);
  EXPECT_TRUE(Log().Contains("Collision ended with: Left"));
  EXPECT_TRUE(movable->IsColliding());
  Frames(2);
  EXPECT_TRUE(movable->IsColliding());

  // A destroyed wall sends no end message, so a plain count of starts and ends would stay at one
  // and block the drop for good. The state has to lapse by itself within the two frames.
  engine->Destroy(&right);  // the last one goes without a word
  Frames(2);
  EXPECT_FALSE(movable->IsColliding());
}

TEST_F(SaveLoadTransformTest, BackingOffEndsTheOverlapAndANewCarryStartsClear) {
  Wall("Wall", Vector3(0, 0.5f, 0.6f));
  movable->Pick();
  Frames(3);
  ASSERT_TRUE(movable->IsColliding());
  bucket->SetPosition(Vector3(0, 0.5f, -3));
  Frames(3);
  EXPECT_FALSE(movable->IsColliding());

  bucket->SetPosition(Vector3(0, 0.5f, 0));
  Frames(3);
  ASSERT_TRUE(movable->IsColliding());
  // Dropped while still touching the wall, so no end of that contact is seen during the carry. The
  // next Pick must forget it at once, before a frame has run.
  movable->Drop();
  bucket->SetPosition(Vector3(0, 0.5f, -3));
  movable->Pick();
  EXPECT_FALSE(movable->IsColliding());
  Frames(3);
  EXPECT_FALSE(movable->IsColliding());
}

TEST_F(SaveLoadTransformTest, DestroyingTheObjectTakesTheTintOff) {
  // Taken first because the list goes with the component. Only the component is destroyed; the
  // model and its renderer remain and would otherwise keep the red.
  platform::MeshRenderer* renderer = movable->MeshRenderer[0].Get();
  platform::MaterialPropertyBlock tinted;
  tinted.SetColor("_Color", platform::Color::Red());
  renderer->SetPropertyBlock(tinted);
  engine->Destroy(movable);
  Frames(1);
  EXPECT_EQ(renderer->PropertyBlock().GetColor("_Color"), platform::Color::White());
}

}  // namespace
