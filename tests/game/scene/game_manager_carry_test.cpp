// Carrying by hand: a piece of furniture taken to its spot, a trash item held and let go, or
// put into the trash bin.
#include <gtest/gtest.h>

#include "game/cleaning/pick_object_pos_handler.h"
#include "game/scene/game_manager.h"
#include "game/scene/scene_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/outline.h"

namespace {

using crewtest::Near;

// Drives the scene controller's carrying calls directly: each test builds an object, points
// HitObject at it, calls Pick_Furniture or Pick_Trash, and reads back parent, components and
// position. One call both takes and puts down; the outcome depends on what is already held, on
// HitObject and on selectedTool. Parenting changes within the call, while the movement needs
// simulated time, so positions are checked after Seconds().
class CarryTest : public crewtest::SceneWorld {
 protected:
  CarryTest() {
    LoadScene();
    Frames(1);
    GameManager& gm = Gm();
    // Both hold points are children of the player, so a held object has arrived when its local
    // position is zero, wherever the player stands.
    gm.OtherPos = &engine->CreateObject("OtherPos", parts.player);
    gm.TrashPos = &engine->CreateObject("TrashPos", parts.player);
    gm.Pick_btn = &engine->CreateObject("PickBtn").AddComponent<platform::Button>();
    gm.TrashPick_btn = &engine->CreateObject("TrashPickBtn").AddComponent<platform::Button>();
    parts.player->SetPosition(platform::Vector3(0, 1, 0));
  }

  // A chair lying in the room, with the spot where it belongs (hidden until it is picked).
  platform::SceneObject& Chair() {
    platform::SceneObject& spot = engine->CreateObject("Chair spot");
    spot.SetPosition(platform::Vector3(4, 0, 4));
    engine->CreateObject("Spot marker", &spot);  // the spot's first child
    spot.SetActive(false);
    platform::SceneObject& chair = engine->CreateObject("Chair");
    chair.SetPosition(platform::Vector3(-2, 0, 3));
    // The handler links the chair to its spot; the first test gets the spot back through it, as
    // the function returns just the chair.
    chair.AddComponent<PickObjectPosHandler>().OrignalPos = &spot;
    chair.AddComponent<platform::MeshCollider>(platform::Vector3(1, 1, 1));
    chair.AddComponent<platform::Outline>();
    return chair;
  }
  // Unlike the chair, the can has no spot to return to, and it has a Rigidbody, which must go
  // while the can is held.
  platform::SceneObject& Can() {
    platform::SceneObject& can = engine->CreateObject("Soda can");
    can.SetPosition(platform::Vector3(1, 0, 2));
    can.AddComponent<platform::BoxCollider>(platform::Vector3(0.2f, 0.3f, 0.2f));
    can.AddComponent<platform::Rigidbody>();
    can.AddComponent<platform::Outline>();
    return can;
  }
};

TEST_F(CarryTest, AChairIsTakenInHandAndSettlesOnItsSpot) {
  platform::SceneObject& chair = Chair();
  platform::SceneObject& spot = *chair.GetComponent<PickObjectPosHandler>()->OrignalPos;
  Gm().HitObject = &chair;
  Gm().Pick_Furniture();
  EXPECT_EQ(chair.Parent(), Gm().OtherPos.Get());
  EXPECT_TRUE(spot.ActiveSelf());
  EXPECT_FALSE(chair.GetComponent<platform::MeshCollider>()->Enabled());
  EXPECT_FALSE(chair.GetComponent<platform::Outline>()->Enabled());
  Seconds(0.6f);
  EXPECT_TRUE(Near(chair.LocalPosition(), platform::Vector3(0.0f)));
  // 270 and -90 degrees about x are the same rotation, so either reading is accepted.
  EXPECT_TRUE(Near(chair.LocalEulerAngles(), platform::Vector3(270.0f, 0, 0)) ||
              Near(chair.LocalEulerAngles(), platform::Vector3(-90.0f, 0, 0)));

  // Looking at another piece of furniture while holding one does nothing.
  platform::SceneObject& other = Chair();
  Gm().HitObject = &other;
  Gm().Pick_Furniture();
  EXPECT_EQ(chair.Parent(), Gm().OtherPos.Get());

  // With a chair in hand, targeting its spot turns the same call into putting it down.
  Gm().HitObject = &spot;
  Gm().Pick_Furniture();
  EXPECT_EQ(chair.Parent(), &spot);
  EXPECT_EQ(chair.Tag(), "Untagged");
  EXPECT_TRUE(chair.GetComponent<platform::MeshCollider>()->Enabled());
  EXPECT_FALSE(Gm().Pick_btn->Object().ActiveSelf());
  Seconds(0.6f);  // in place; it is let go a moment later
  EXPECT_TRUE(Near(chair.Position(), platform::Vector3(4, 0, 4)));
  // By now 0.9 s have passed since the put-down. Leaving the parent must not shift the chair, so
  // its world position is still (4, 0, 4).
  Seconds(0.3f);
  EXPECT_EQ(chair.Parent(), nullptr);
  EXPECT_FALSE(spot.ActiveSelf());
  EXPECT_TRUE(Near(chair.Position(), platform::Vector3(4, 0, 4)));
}

TEST_F(CarryTest, OnlyTheHandCarriesFurniture) {
  platform::SceneObject& chair = Chair();
  Gm().HitObject = &chair;
  Gm().selectedTool = Tools::Mop;
  Gm().Pick_Furniture();
  EXPECT_EQ(chair.Parent(), nullptr);
}

TEST_F(CarryTest, ATrashItemIsHeldInTheHandAndDroppedAgain) {
  platform::SceneObject& can = Can();
  Gm().HitObject = &can;
  Gm().Pick_Trash();
  EXPECT_EQ(can.Parent(), Gm().TrashPos.Get());
  EXPECT_FALSE(can.GetComponent<platform::Outline>()->Enabled());
  Seconds(0.6f);
  EXPECT_EQ(can.GetComponent<platform::Rigidbody>(), nullptr);  // no falling out of the hand
  EXPECT_TRUE(Near(can.LocalPosition(), platform::Vector3(0.0f)));

  // HitObject is still the can, so this second call finds it in the hand and lets it go, with a
  // Rigidbody again.
  Gm().Pick_Trash();
  EXPECT_EQ(can.Parent(), nullptr);
  EXPECT_NE(can.GetComponent<platform::Rigidbody>(), nullptr);
  EXPECT_FALSE(Gm().TrashPick_btn->Object().ActiveSelf());
}

TEST_F(CarryTest, WithTheTrashBinTheItemGoesIntoTheBin) {
  platform::SceneObject& can = Can();
  // The reference reads null once the object is destroyed; the plain reference above may not be
  // used after that.
  platform::Ref<platform::SceneObject> canRef(&can);
  Gm().HitObject = &can;
  Gm().selectedTool = Tools::TrashBin;
  Gm().Pick_Trash();
  EXPECT_EQ(Gm().HitObject.Get(), nullptr);
  EXPECT_FALSE(Gm().TrashPick_btn->Object().ActiveSelf());
  Frames(1);
  EXPECT_EQ(canRef.Get(), nullptr);

  Gm().Pick_Trash();  // nothing targeted: nothing happens
  // The sponge is neither hand nor bin, so even a targeted can stays where it is.
  Gm().selectedTool = Tools::Sponge;
  Gm().HitObject = &Can();
  Gm().Pick_Trash();
  EXPECT_EQ(Gm().HitObject->Parent(), nullptr);
}

}  // namespace
