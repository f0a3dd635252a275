// Carrying the bucket and the washer in front of the view, putting them down where they fit, and
// the bucket's change-water job.
#include "game/cleaning/object_mover.h"

#include <gtest/gtest.h>

#include <string>

#include "common/carry_world.h"
#include "common/table_rows.h"
#include "game/cleaning/save_load_transform.h"
#include "game/cleaning/water_bucket_script.h"
#include "game/core/game_data.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"

namespace {

using crewtest::IsHeldPhysics;
using crewtest::IsLyingPhysics;
using crewtest::Near;
using crewtest::PrintTo;
using platform::Color;
using platform::SceneObject;
using platform::Vector3;

// Tests an ObjectMover on a player at the origin, with a bucket and a washer lying behind the
// view. A pick-up takes ObjectToPick into selectedObject, and the following frames hold it ahead
// of the camera, tint it and offer or withhold the drop; putting it down clears that state again.
// The change-water job is a separate path: it parents the bucket to the player, hides it until the
// job ends and then moves it back. Because tint, offer and position come from frames, the helpers
// run a few after each action before anything is checked.
constexpr float kCarryHeight = 0.8f;

class ObjectMoverTest : public crewtest::CarryWorld {
 protected:
  ObjectMoverTest() {
    // The view is a child of the player at eye height 1.6, so turning it alone swings the carried
    // place round while the player stands still.
    view = &Marker("View", player, Vector3(0, 1.6f, 0));
    view->AddComponent<platform::Camera>();
    mover = &player->AddComponent<ObjectMover>();
    mover->customCam = view->GetComponent<platform::Camera>();
    mover->BucketPos = &Marker("BucketPos", player, Vector3(0, kCarryHeight, 1));
    mover->_playerBucketPos = &Marker("PlayerBucketPos", player, Vector3(0.5f, 0.5f, 1));
    mover->pickUpButton = &ButtonNamed("PickUp");
    mover->dropButton = &ButtonNamed("Drop");
    mover->ChangeWaterButton = &ButtonNamed("ChangeWater");
    // Switched on by hand so that finding it hidden after the first frame shows that the mover hid
    // it.
    mover->pickUpButton->Object().SetActive(true);
    mover->dropButtonArrow = &Make("DropArrow");
    mover->dropButtonArrow->SetActive(false);
    mover->ChangeTime = 1000.0f;  // a working-on-task panel never finishes it during a test
    bucket = &Movable("Bucket", Vector3(2, 0.5f, -5), "WaterBucket");
    // An odd turn makes the rotation check after a water change meaningful; an unturned bucket
    // would pass even if its rotation were lost.
    bucket->SetEulerAngles(Vector3(0, 30, 0));
    bucket->AddComponent<WaterBucketScript>();
    washer = &Movable("Washer", Vector3(-2, 0.5f, -5), "Washer");
    game->_waterBucketOutline = &bucket->AddComponent<platform::Outline>();
    game->_washerOutline = &washer->AddComponent<platform::Outline>();
    // One frame lets the new components start, so each test begins with the mover's buttons
    // already in their first state.
    Frames(1);
  }

  // A movable object: box collider, rigid body, a model as first child with a renderer.
  SceneObject& Movable(const std::string& name, const Vector3& at, const std::string& tag) {
    // The renderer goes in as entry 0 of the MeshRenderer list, the entry that Tint reads. Handle
    // sits one level below the model, which gives the model a subtree and not just a single
    // object.
    SceneObject& o = Prop(name, at, tag);
    SceneObject& model = Make(name + "Model", &o);
    Make("Handle", &model);
    auto& movable = o.AddComponent<SaveLoadTransform>();
    movable.MeshRenderer.emplace_back(&model.AddComponent<platform::MeshRenderer>());
    return o;
  }
  SceneObject& Wall(const Vector3& at) {
    SceneObject& wall = Make("Wall");
    wall.SetPosition(at);
    wall.AddComponent<platform::BoxCollider>(Vector3(1.0f));
    return wall;
  }
  // Goes straight to the mover without the button. The three frames matter: the held place, the
  // tint and the drop offer are read right after this returns.
  void Carry(SceneObject& object) {
    mover->ObjectToPick = &object;
    mover->PickUpObject();
    Frames(3);
  }
  void Look(const Vector3& euler) {
    view->SetEulerAngles(euler);
    Frames(3);
  }
  // Reads the renderer's property block, not its material, because the tint is laid over the model
  // there. White means no tint is showing.
  static Color Tint(const SceneObject& object) {
    return object.GetComponent<SaveLoadTransform>()->MeshRenderer[0]->PropertyBlock().GetColor(
        "_Color");
  }
  bool DropOffered() const { return mover->dropButton->Object().ActiveSelf(); }

  SceneObject* view = nullptr;
  ObjectMover* mover = nullptr;
  SceneObject* bucket = nullptr;
  SceneObject* washer = nullptr;
};

// Where the carried object is held, by where the player looks.
struct ViewCase {
  const char* name;
  // Degrees for the view; held is the world position expected for the carried object.
  Vector3 euler;
  Vector3 held;
};

class CarriedPlace : public ObjectMoverTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CarriedPlace, IsAheadOfTheViewAtTheCarryingHeight) {
  Carry(*bucket);
  Look(GetParam().euler);
  EXPECT_TRUE(Near(bucket->Position(), GetParam().held));
}

// The expected places are three units along the view direction with the height replaced by 0.8. At
// 60 degrees down the forward part is 3 * cos 60 = 1.5, and straight down it is 0, so the object
// ends up at the player's own x and z. The height stays the same however steeply the player looks.
INSTANTIATE_TEST_SUITE_P(
    Cases, CarriedPlace,
    ::testing::Values(
        ViewCase{"Ahead", Vector3(0, 0, 0), Vector3(0, kCarryHeight, 3)},
        ViewCase{"TurnedRight", Vector3(0, 90, 0), Vector3(3, kCarryHeight, 0)},
        ViewCase{"LookingDownABit", Vector3(60, 0, 0), Vector3(0, kCarryHeight, 1.5f)},
        ViewCase{"LookingStraightDown", Vector3(90, 0, 0), Vector3(0, kCarryHeight, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectMoverTest, PickingUpSwitchesTheObjectToCarried) {
  // Lit beforehand, so that finding it off below is the work of the pick-up.
  game->_waterBucketOutline->SetEnabled(true);
  Carry(*bucket);
  EXPECT_TRUE(mover->isObjectHeld);
  EXPECT_EQ(mover->selectedObject, bucket);
  EXPECT_FALSE(mover->bucketDroped);
  EXPECT_FALSE(mover->pickUpButton->Object().ActiveSelf());
  EXPECT_FALSE(game->_waterBucketOutline->Enabled());
  EXPECT_FLOAT_EQ(mover->initialYPosition, kCarryHeight);
  EXPECT_TRUE(bucket->GetComponent<SaveLoadTransform>()->isPicked);
  // The two logged heights match the one the bucket lay at, 0.5, and that of the BucketPos marker,
  // 0.8.
  EXPECT_TRUE(Log().Contains("Before setting initialYPosition: 0.5"));
  EXPECT_TRUE(Log().Contains("After setting initialYPosition: 0.8"));
}

TEST_F(ObjectMoverTest, TheDropIsOfferedOnlyWhereNothingIsInTheWay) {
  Record().UseToolTutorial = false;
  // Exactly where a carried object is held when looking straight ahead, so the bucket overlaps the
  // wall as soon as it arrives.
  Wall(Vector3(0, kCarryHeight, 3));
  Carry(*bucket);
  EXPECT_FALSE(DropOffered());
  EXPECT_EQ(Tint(*bucket), mover->colorOutsideBounds);
  mover->DropObject();  // refused: it would be put down inside the wall
  EXPECT_TRUE(mover->isObjectHeld);

  // Half a turn takes the bucket from z 3 to z -3, six units from the wall's centre. The offer,
  // the tint and the arrow must all follow without another pick-up.
  Look(Vector3(0, 180, 0));  // backing off
  EXPECT_TRUE(DropOffered());
  EXPECT_EQ(Tint(*bucket), mover->colorInsideBounds);
  EXPECT_TRUE(mover->dropButtonArrow->ActiveSelf());
}

// Putting the carried object down, by what it is.
struct DropCase {
  const char* name;
  // Besides choosing the object, this is the expected state of the drop arrow afterwards: only
  // putting down the bucket switches it off.
  bool washerCarried;
  Tools selectedBefore;
  Tools selectedAfter;
  bool bucketDropedAfter;
};

class PuttingDown : public ObjectMoverTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(PuttingDown, PlacesTheObjectAndHandsBackTheHandOnlyForTheBucket) {
  const DropCase& c = GetParam();
  Record().UseToolTutorial = false;
  game->selectedTool = c.selectedBefore;
  SceneObject& carried = c.washerCarried ? *washer : *bucket;
  Carry(carried);
  ASSERT_TRUE(DropOffered());
  // Forced on so that both rows start alike; the bucket row must then find it off and the washer
  // row still on.
  mover->dropButtonArrow->SetActive(true);

  mover->DropObject();
  const auto* movable = carried.GetComponent<SaveLoadTransform>();
  EXPECT_TRUE(movable->isPlaced);
  EXPECT_FALSE(movable->isPicked);
  EXPECT_EQ(game->selectedTool, c.selectedAfter);
  EXPECT_EQ(mover->bucketDroped, c.bucketDropedAfter);
  EXPECT_EQ(mover->dropButtonArrow->ActiveSelf(), c.washerCarried);
  EXPECT_FALSE(mover->isObjectHeld);
  EXPECT_EQ(mover->selectedObject, nullptr);
  EXPECT_FALSE(DropOffered());
  EXPECT_EQ(Tint(carried), Color::White());
  EXPECT_FLOAT_EQ(mover->initialYPosition, 0.0f);
  // An object still being carried would swing to x 3, z 0 with this turn. One that was put down
  // stays at x 0, z 3, where it was held when dropped.
  Look(Vector3(0, 90, 0));
  EXPECT_NEAR(carried.Position().x, 0.0f, 1e-3f);  // no longer follows the view
  EXPECT_NEAR(carried.Position().z, 3.0f, 1e-3f);
}

// The bucket gives the selection back to the hand and sets bucketDroped. The washer stays the
// selected tool and leaves that flag false.
INSTANTIATE_TEST_SUITE_P(
    Cases, PuttingDown,
    ::testing::Values(DropCase{"Bucket", false, Tools::Bucket, Tools::Hand, true},
                      DropCase{"Washer", true, Tools::Washer, Tools::Washer, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectMoverTest, TheWasherFlagFollowsWhatIsCarried) {
  mover->isWasher = true;  // left over from carrying the washer
  // The pick-up has to work out the flag from the object itself. With the old value kept, the drop
  // below would take the washer's path and leave Tools::Bucket selected.
  Carry(*bucket);          // the bucket picked up with the pick-up button
  EXPECT_FALSE(mover->isWasher);
  game->selectedTool = Tools::Bucket;
  mover->DropObject();
  EXPECT_EQ(game->selectedTool, Tools::Hand);
  Carry(*washer);
  EXPECT_TRUE(mover->isWasher);
}

TEST_F(ObjectMoverTest, ButtonsAreHiddenAtFirstAndCallTheMover) {
  EXPECT_FALSE(mover->pickUpButton->Object().ActiveSelf());
  mover->ObjectToPick = bucket;
  mover->pickUpButton->onClick.Emit();
  EXPECT_TRUE(mover->isObjectHeld);
  // The same wait as in Carry, after which the drop is on offer with nothing in the way;
  // DropObject refuses while it is not.
  Frames(3);
  mover->dropButton->onClick.Emit();
  EXPECT_FALSE(mover->isObjectHeld);
}

TEST_F(ObjectMoverTest, WithoutATargetAPickUpResumesTheLastCarryAndADropDoesNothing) {
  mover->DropObject();
  EXPECT_FALSE(mover->isObjectHeld);
  mover->PickUpObject();
  EXPECT_FALSE(mover->isObjectHeld);

  Carry(*bucket);
  // Only the held flag is cleared, so selectedObject still names the bucket. With ObjectToPick
  // null, that is what the next pick-up falls back on; in the first half of the test both were
  // empty and nothing was held.
  mover->isObjectHeld = false;  // the tool selection put the carry aside
  mover->ObjectToPick = nullptr;
  mover->PickUpObject();
  EXPECT_TRUE(mover->isObjectHeld);
  EXPECT_EQ(mover->selectedObject, bucket);
}

TEST_F(ObjectMoverTest, RememberedTransparencyIsGivenBackOnce) {
  platform::Material glass;
  glass.color = Color{1, 1, 1, 0.4f};
  auto* renderer = bucket->GetComponent<SaveLoadTransform>()->MeshRenderer[0].Get();
  renderer->sharedMaterials.push_back(&glass);
  mover->meshRenderers = {renderer};
  mover->StoreOriginalTransparency(*bucket);
  // Changed between the two calls to tell them apart: a second store that overwrote the first
  // would give back 0.9 instead of 0.4.
  glass.color.a = 0.9f;
  mover->StoreOriginalTransparency(*bucket);  // the first value is kept
  mover->RestoreOriginalTransparency(*bucket);
  EXPECT_FLOAT_EQ(renderer->PropertyBlock().GetFloat("_Transparency"), 0.4f);
  EXPECT_TRUE(mover->originalTransparency.empty());
  // Emptied so that a _Transparency value found afterwards could only come from the second
  // restore.
  renderer->SetPropertyBlock({});
  mover->RestoreOriginalTransparency(*bucket);  // nothing remembered any more
  EXPECT_FALSE(renderer->PropertyBlock().HasFloat("_Transparency"));
  // The renderer keeps a plain pointer to glass, a local that dies with this test body while the
  // renderer lives on until the fixture is torn down.
  renderer->sharedMaterials.clear();
}

TEST_F(ObjectMoverTest, ChangingTheWaterTakesTheBucketAwayAndPutsItBackWhereItStood) {
  const Vector3 stood = bucket->Position();
  const platform::Quaternion turned = bucket->Rotation();
  mover->ObjectToPick = bucket;
  // Only starts the job. The first OneMove brings the bucket to the player, the second brings it
  // back, so the checks in between see each stage.
  mover->ChangeWater();
  Frames(1);
  EXPECT_EQ(bucket->Parent(), player);
  EXPECT_TRUE(IsHeldPhysics(*bucket));
  OneMove();
  // No gameplay UI here: the job is done as soon as the bucket is with the player, and the
  // bucket stays out of sight until it is back.
  EXPECT_FALSE(bucket->ActiveSelf());
  EXPECT_EQ(bucket->Parent(), nullptr);
  OneMove();
  EXPECT_TRUE(bucket->ActiveSelf());
  EXPECT_TRUE(Near(bucket->Position(), stood));
  EXPECT_TRUE(Near(bucket->Rotation(), turned));
  EXPECT_TRUE(IsLyingPhysics(*bucket));
  EXPECT_EQ(mover->selectedObject, nullptr);
  EXPECT_FALSE(mover->IsChangingWater());
}

TEST_F(ObjectMoverTest, DuringTheJobTheBucketCannotBeTakenAgain) {
  // With this UI the job does not end by itself on arrival, which keeps the bucket waiting until
  // SetAfterChangingWater is called.
  QuietUi();
  const Vector3 stood = bucket->Position();
  mover->ObjectToPick = bucket;
  mover->ChangeWater();
  Frames(10);
  mover->ChangeWater();  // a second click on its way
  OneMove();
  EXPECT_FALSE(bucket->ActiveSelf());
  EXPECT_EQ(bucket->Parent(), player);  // waits with the player for the job to end
  mover->ChangeWater();
  mover->PickUpObject();
  EXPECT_FALSE(mover->isObjectHeld);
  // The clicks during the job must not store a new return place: a restart on the way would have
  // remembered a point between the floor and the player.
  EXPECT_TRUE(Near(mover->prevPos, stood));

  mover->SetAfterChangingWater();  // the job ended
  // The repeated call finds no job waiting, logs that and leaves the return move already under way
  // alone.
  mover->SetAfterChangingWater();  // and says so twice
  OneMove();
  EXPECT_TRUE(bucket->ActiveSelf());
  EXPECT_TRUE(Near(bucket->Position(), stood));
  EXPECT_TRUE(Log().Contains("No water change is waiting to finish"));
}

TEST_F(ObjectMoverTest, TheWaterIsChangedInTheBucketEvenWhenTheWasherWasLastInView) {
  // The job takes its bucket from here in preference to ObjectToPick, which names the washer in
  // this test.
  game->_waterBucket = bucket->GetComponent<WaterBucketScript>();
  const Vector3 washerAt = washer->Position();
  mover->ObjectToPick = washer;
  mover->ChangeWater();
  Frames(1);
  EXPECT_EQ(bucket->Parent(), player);
  EXPECT_EQ(washer->Parent(), nullptr);
  EXPECT_TRUE(Near(washer->Position(), washerAt));
}

TEST_F(ObjectMoverTest, TheWaterIsNotChangedInACarriedBucketOrWithNothingInView) {
  mover->ChangeWater();
  EXPECT_FALSE(mover->IsChangingWater());
  Carry(*bucket);
  mover->ChangeWater();
  EXPECT_FALSE(mover->IsChangingWater());
  // Carrying moves the bucket without parenting it, whereas the job parents it to the player, so a
  // null parent confirms that no job began.
  EXPECT_EQ(bucket->Parent(), nullptr);
}

}  // namespace
