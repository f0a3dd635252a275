// Packing a body, carrying the packed body, throwing it into the truck or putting it down, and
// the picker's buttons.
#include "game/cleaning/dead_body_picker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/carry_world.h"
#include "common/table_rows.h"
#include "game/cleaning/dead_body_script.h"
#include "game/cleaning/vehicle_script.h"
#include "game/core/game_data.h"
#include "game/missions/mission_script.h"
#include "platform/scene/templates.h"

namespace {

using crewtest::AllOnLayer;
using crewtest::IsHeldPhysics;
using crewtest::IsLyingPhysics;
using crewtest::Near;
using crewtest::PrintTo;
using platform::SceneObject;
using platform::Vector3;

// Each test names its target through the shared game object (_deadBody, _deadBodyPacked or
// _Vehicle), because the picker's methods take no arguments. It then calls the picker and lets
// OneMove() carry the flight to its end. State checked before that OneMove() belongs to the start
// of an action, state checked after it to the landing.
class DeadBodyPickerTest : public crewtest::CarryWorld {
 protected:
  DeadBodyPickerTest() { Build(); }

  // Kept apart from the constructor because a test calls it again after Restart(). It then makes a
  // new picker, mission and set of markers, and points the fixture's fields at them.
  void Build() {
    packedTemplate.name = "PackedBody";
    packedTemplate.build = [](SceneObject& o) {
      o.SetTag("PackedDeadBody");
      o.AddComponent<platform::BoxCollider>();
      o.AddComponent<platform::Rigidbody>().SetUseGravity(false);
      auto& script = o.AddComponent<DeadBodyScript>();
      script.isPacked = true;
      // A placeholder that has to be overwritten: the packing test expects an id built from the
      // source body, and PackedBody() sets its own.
      script.objectID = "TemplateId";
      // With a child object, the AllOnLayer checks on a packed body cover a descendant as well as
      // the root.
      o.GetEngine().CreateObject("Bag", &o);
    };
    picker = &player->AddComponent<DeadBodyPicker>();
    picker->PackedDeadBody = &packedTemplate;
    picker->price = 5;
    picker->packTime = 1000.0f;  // a working-on-task panel never finishes it during a test
    // The three markers are children of the player, so they move along when a test moves the
    // player.
    picker->_playerDeadBodyPos = &Marker("DeadBodyPos", player, Vector3(0, 1, 1));
    picker->_playerPackedDeadBodyPos = &Marker("CarryPos", player, Vector3(0, 1, 0.8f));
    picker->_playerPackedDeadThrowPos = &Marker("ThrowPos", player, Vector3(0, 0.2f, 1.5f));
    picker->CollectDead_Btn = &ButtonNamed("CollectDead");
    picker->CollectPackedDead_Btn = &ButtonNamed("CollectPackedDead");
    picker->ThrowBody_Btn = &ButtonNamed("ThrowBody");
    picker->CollectDead_Arrow = &Make("CollectDeadArrow");
    picker->CollectPackedDead_Arrow = &Make("CollectPackedDeadArrow");
    picker->ThrowBody_Arrow = &Make("ThrowBodyArrow");
    for (SceneObject* arrow :
         {picker->CollectDead_Arrow.Get(), picker->CollectPackedDead_Arrow.Get(),
          picker->ThrowBody_Arrow.Get()}) {
      // The arrows start hidden, so one that is seen later was shown by an enable call.
      arrow->SetActive(false);
    }
    missionObject = &Make("Mission");
    mission = &missionObject->AddComponent<MissionScript>();
    // The component is switched off and the tests fill in its Cutscene by hand. Its object serves
    // as the parent of the bodies.
    mission->SetEnabled(false);
    game->CurrentMission = mission;
    game->BodyTutorialObj = &Make("BodyTutorial");
    game->BodyTutorialObj->SetActive(false);
  }

  // An unpacked body lying in the mission, with the spot its packed body goes to.
  SceneObject& UnpackedBody(const std::string& name, const Vector3& at) {
    SceneObject& body = Prop(name, at, "DeadBody");
    body.SetParent(missionObject);
    auto& script = body.AddComponent<DeadBodyScript>();
    // The spot is one unit along x and turned by 90 degrees: a body at (3, 0, 4) gets its spot at
    // (4, 0, 4). A packed body left where the original lay would fail the position check.
    script._PackedBody = &Marker(name + "Spot", nullptr, at + Vector3(1, 0, 0), Vector3(0, 90, 0));
    return body;
  }
  // A packed body lying in the mission, as the mission runtime re-creates it.
  SceneObject& PackedBody(const std::string& id, const Vector3& at) {
    platform::InstantiateOptions place;
    place.hasPlace = true;
    place.position = at;
    SceneObject& body = *engine->Instantiate(packedTemplate, place);
    body.SetParent(missionObject);
    // Set after instantiation, because the template's build step writes its own id. A packed
    // script does not derive an id from its place, so the given one stays.
    body.GetComponent<DeadBodyScript>()->objectID = id;
    return body;
  }
  // Packs the body the probe points at, with no gameplay UI (the job is done at once).
  SceneObject* Pack(SceneObject& body) {
    game->_deadBody = &body;
    picker->CollectDead();
    OneMove();  // to the player
    OneMove();  // the packed body to its spot
    return Packed();
  }
  // Null as long as no packed body has been made, which the tests use to tell that packing has not
  // finished.
  SceneObject* Packed() const { return engine->FindByPath("PackedBody"); }
  // Leaves the body at the carry marker, with the pick-up flight already over.
  void Carry(SceneObject& packed) {
    game->_deadBodyPacked = &packed;
    picker->CollectPackedDead();
    OneMove();
  }
  VehicleScript& Truck(int slots) {
    SceneObject& truck = Make("Truck");
    truck.SetTag("Vehicle");
    truck.SetPosition(Vector3(10, 0, 0));
    auto& script = truck.AddComponent<VehicleScript>();
    script.VehiclPos = &Marker("TruckDoor", &truck, Vector3(10, 1, -2));
    for (int i = 0; i < slots; ++i) {
      SceneObject& slot = Marker("Slot" + std::to_string(i), &truck, Vector3(10, 1, float(i)));
      // Slots start hidden, so the one that becomes active shows which place a thrown body took.
      slot.SetActive(false);
      script.Bodies.emplace_back(&slot);
    }
    // Gives ThrowDeadBodyInVehicle() its target; without a vehicle here the throw is refused and
    // the body stays carried.
    game->_Vehicle = &truck;
    return script;
  }
  bool Shown(const platform::Ref<platform::Button>& b) const { return b->Object().ActiveSelf(); }

  platform::Template packedTemplate;
  DeadBodyPicker* picker = nullptr;
  SceneObject* missionObject = nullptr;
  MissionScript* mission = nullptr;
};

TEST_F(DeadBodyPickerTest, PackingMakesADistinctPackedBodyAtItsSpotAndStoresTheBodyAsPacked) {
  SceneObject& body = UnpackedBody("Body", Vector3(3, 0, 4));
  Frames(1);
  // The script builds the id from name and place, here "Body_(3.00, 0.00, 4.00)". The packed
  // body's id adds "_Packed" to it, and the stored key adds "_DeadBody".
  const std::string id = body.GetComponent<DeadBodyScript>()->objectID;

  // The steps of Pack() are written out so that the state between the two flights can be checked.
  game->_deadBody = &body;
  picker->CollectDead();
  Frames(1);
  EXPECT_EQ(body.Parent(), player);
  EXPECT_TRUE(IsHeldPhysics(body));
  OneMove();
  EXPECT_FALSE(body.ActiveSelf());  // hidden while it is packed

  SceneObject* packed = Packed();
  ASSERT_NE(packed, nullptr);
  EXPECT_TRUE(IsHeldPhysics(*packed));  // flying to its spot
  OneMove();
  const SceneObject& spot = *body.GetComponent<DeadBodyScript>()->_PackedBody;
  EXPECT_TRUE(Near(packed->Position(), spot.Position()));
  EXPECT_TRUE(Near(packed->Rotation(), spot.Rotation()));
  EXPECT_EQ(packed->Parent(), nullptr);
  EXPECT_TRUE(IsLyingPhysics(*packed));
  EXPECT_EQ(packed->GetComponent<DeadBodyScript>()->objectID, id + "_Packed");
  // The flag is stored under the original body's id, not the packed one's, since it is the
  // original that must stay hidden on later starts.
  EXPECT_EQ(Prefs().GetInt(id + "_DeadBody", 0), 1);
  EXPECT_FALSE(picker->IsPacking());
}

TEST_F(DeadBodyPickerTest, TheBodyIsStoredAsPackedOnlyWhenThePackingJobEnds) {
  QuietUi();
  SceneObject& body = UnpackedBody("Body", Vector3(3, 0, 4));
  Frames(1);
  // The key is taken before the restart and used again after it. The new body has the same name
  // and place and so gets the same id.
  const std::string key = body.GetComponent<DeadBodyScript>()->objectID + "_DeadBody";
  game->_deadBody = &body;
  picker->CollectDead();
  OneMove();
  // Without the UI this second move would bring the packed body to its spot. With it the job stays
  // open, so there is still no packed body and no stored key.
  OneMove();
  EXPECT_FALSE(body.ActiveSelf());
  EXPECT_TRUE(picker->IsPacking());
  EXPECT_EQ(Packed(), nullptr);
  EXPECT_FALSE(Prefs().HasKey(key));

  // The app closes during the packing: the body is back on the next start.
  Restart();
  // Must come before UnpackedBody(), which parents the new body to missionObject, a pointer that
  // Build() renews.
  Build();
  SceneObject& again = UnpackedBody("Body", Vector3(3, 0, 4));
  Frames(1);
  EXPECT_TRUE(again.ActiveSelf());

  // This time the job ends (by time or paid).
  QuietUi();
  game->_deadBody = &again;
  picker->CollectDead();
  OneMove();
  // Ends the job directly, as packTime is too long for it to run out here.
  picker->SpawnPackedDead();
  OneMove();
  EXPECT_NE(Packed(), nullptr);
  EXPECT_EQ(Prefs().GetInt(key, 0), 1);
}

TEST_F(DeadBodyPickerTest, OneBodyIsPackedAtATime) {
  QuietUi();
  SceneObject& first = UnpackedBody("First", Vector3(3, 0, 4));
  SceneObject& second = UnpackedBody("Second", Vector3(-3, 0, 4));
  Frames(1);
  game->_deadBody = &first;
  picker->CollectDead();
  Frames(5);
  picker->CollectDead();  // a second click while it flies
  // The game's target changes while the first body is still in flight. The id check at the end
  // shows that the picker packs the body it started with and does not read the target again.
  game->_deadBody = &second;
  OneMove();
  picker->CollectDead();  // another body while the first is packed
  EXPECT_TRUE(second.ActiveSelf());
  EXPECT_EQ(second.Parent(), missionObject);

  picker->SpawnPackedDead();
  picker->SpawnPackedDead();  // a second completion of the same job
  OneMove();
  std::vector<SceneObject*> packed;
  // Counts by tag over all objects, because Packed() returns a single object and could not reveal
  // a duplicate.
  engine->ForEachObject([&](SceneObject& o) {
    if (o.CompareTag("PackedDeadBody")) packed.push_back(&o);
  });
  ASSERT_EQ(packed.size(), 1u);
  EXPECT_EQ(packed[0]->GetComponent<DeadBodyScript>()->objectID,
            first.GetComponent<DeadBodyScript>()->objectID + "_Packed");
}

TEST_F(DeadBodyPickerTest, ACarriedBodyGoesIntoTheTruckOnceAndCountsOnce) {
  VehicleScript& truck = Truck(5);
  SceneObject& packed = PackedBody("Body_(3.00, 0.00, 4.00)_Packed", Vector3(3, 0, 4));
  Frames(1);

  Carry(packed);
  EXPECT_TRUE(picker->BodyPicked);
  EXPECT_TRUE(picker->HavePackDead);
  EXPECT_EQ(packed.Parent(), hands);
  EXPECT_TRUE(IsHeldPhysics(packed));
  EXPECT_TRUE(AllOnLayer(packed, Layer("Moveable")));
  EXPECT_TRUE(Near(packed.Position(), picker->_playerPackedDeadBodyPos->Position()));

  picker->ThrowDeadBodyInVehicle();
  Frames(5);
  picker->ThrowDeadBodyInVehicle();  // a second click while it flies
  picker->ThrowDeadBody();           // and a tool change
  // The new parent and layer are in place while the body still flies, and the two extra calls have
  // not pulled it back out of the truck.
  EXPECT_EQ(packed.Parent(), &truck.Object());
  EXPECT_TRUE(AllOnLayer(packed, Layer("Cleanable")));
  OneMove();
  // The first flight ends here: the hands are free and the body is counted, once despite the
  // repeated calls.
  EXPECT_FALSE(picker->HavePackDead);
  EXPECT_EQ(truck.BodyIndex, 1);
  EXPECT_EQ(Record().DeadBodiesInVehicle, 1);
  OneMove();
  // The second flight ends with the slot's own object shown in place of the thrown body. With one
  // body in, BodyIndex is 1 and the filled slot is Bodies[0].
  EXPECT_TRUE(truck.Bodies[0]->ActiveSelf());
  EXPECT_FALSE(truck.Bodies[1]->ActiveSelf());
  EXPECT_EQ(engine->FindByPath("Truck/PackedBody"), nullptr);  // destroyed
}

TEST_F(DeadBodyPickerTest, SwitchingToolsPutsTheBodyDownBesideThePlayer) {
  SceneObject& packed = PackedBody("Body_Packed", Vector3(3, 0, 4));
  Frames(1);
  Carry(packed);
  player->SetPosition(Vector3(0, 0, -5));  // the player walked on with it

  picker->ThrowDeadBody();
  // BodyPicked clears as soon as the body is let go, while HavePackDead is checked only after the
  // landing.
  EXPECT_FALSE(picker->BodyPicked);
  EXPECT_TRUE(AllOnLayer(packed, Layer("Cleanable")));
  OneMove();
  EXPECT_FALSE(picker->HavePackDead);
  // The marker has moved with the player, so the body must land near the player's present place,
  // not where it was picked up.
  EXPECT_TRUE(Near(packed.Position(), picker->_playerPackedDeadThrowPos->Position()));
  EXPECT_TRUE(Near(packed.Rotation(), picker->_playerPackedDeadThrowPos->Rotation()));
  EXPECT_EQ(packed.Parent(), missionObject);
  EXPECT_TRUE(IsLyingPhysics(packed));

  // It can be picked up again.
  Carry(packed);
  EXPECT_TRUE(picker->HavePackDead);
}

TEST_F(DeadBodyPickerTest, APutDownBodyKeepsItsNewPlaceInTheGameRecord) {
  SceneObject& body = UnpackedBody("Body", Vector3(3, 0, 4));
  Frames(1);
  SceneObject* packed = Pack(body);
  ASSERT_NE(packed, nullptr);
  const std::string id = packed->GetComponent<DeadBodyScript>()->objectID;
  ASSERT_EQ(Record().PackedDeadBodies.size(), 1u);

  Carry(*packed);
  picker->ThrowDeadBody();
  OneMove();
  // Still one entry: putting the body down updates its record under the same id and adds no second
  // one.
  ASSERT_EQ(Record().PackedDeadBodies.size(), 1u);
  EXPECT_EQ(Record().PackedDeadBodies[0].Id, id);
  EXPECT_TRUE(
      Near(Record().PackedDeadBodies[0].Position, picker->_playerPackedDeadThrowPos->Position()));
}

TEST_F(DeadBodyPickerTest, NothingHappensWithoutABodyToHandle) {
  picker->CollectDead();
  picker->CollectPackedDead();
  picker->ThrowDeadBodyInVehicle();
  picker->ThrowDeadBody();
  picker->SpawnPackedDead();
  OneMove();
  EXPECT_FALSE(picker->BodyPicked);
  EXPECT_FALSE(picker->HavePackDead);
  EXPECT_EQ(Packed(), nullptr);

  // Carrying one, a second pick-up is refused.
  SceneObject& first = PackedBody("A", Vector3(3, 0, 4));
  SceneObject& second = PackedBody("B", Vector3(-3, 0, 4));
  Frames(1);
  Carry(first);
  // The target now differs from the body in hand, so a pick-up that ignored the carried one would
  // change collectedBody.
  game->_deadBodyPacked = &second;
  picker->CollectPackedDead();
  OneMove();
  EXPECT_EQ(picker->collectedBody, &first);
  EXPECT_EQ(second.Parent(), missionObject);

  // Without a truck to throw into, the body stays carried.
  picker->ThrowDeadBodyInVehicle();
  OneMove();
  EXPECT_TRUE(picker->BodyPicked);
  EXPECT_EQ(first.Parent(), hands);
}

// The body tutorial's hint while carrying a packed body.
struct TutorialCase {
  const char* name;
  int missionIndex;
  bool hasCutscene;
  bool shown;
};

class BodyTutorialHint : public DeadBodyPickerTest,
                         public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(BodyTutorialHint, ShowsOnlyForTheFirstMissionWithACutsceneAndGoesWithTheThrow) {
  const TutorialCase& c = GetParam();
  game->CurrentMissionIndex = c.missionIndex;
  if (c.hasCutscene) mission->Cutscene = &Make("Cutscene");
  // The throw needs a truck to go ahead, and the hint is expected to go with it.
  Truck(3);
  SceneObject& packed = PackedBody("Body_Packed", Vector3(3, 0, 4));
  Frames(1);
  Carry(packed);
  EXPECT_EQ(game->BodyTutorialObj->ActiveSelf(), c.shown);
  picker->ThrowDeadBodyInVehicle();
  // No frame passes after the call, so the hint has to go when the throw starts, not when the body
  // lands.
  EXPECT_FALSE(game->BodyTutorialObj->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, BodyTutorialHint,
                         ::testing::Values(TutorialCase{"FirstMission", 0, true, true},
                                           TutorialCase{"LaterMission", 1, true, false},
                                           TutorialCase{"NoCutscene", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The buttons and their tutorial arrows, by the game record's tutorial flags.
struct OfferCase {
  const char* name;
  bool useToolTutorial;
  bool tutorial;
  bool collectTools;
  bool arrowShown;   // after an enable
  bool arrowHidden;  // again by the disable that follows
};

class PickerOffers : public DeadBodyPickerTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(PickerOffers, EachButtonComesAndGoesWithItsArrow) {
  const OfferCase& c = GetParam();
  Record().UseToolTutorial = c.useToolTutorial;
  Record().Tutorial = c.tutorial;
  Record().CollectTools = c.collectTools;
  DeadBodyPicker& p = *picker;
  const auto check = [&](const char* offer, const std::function<void()>& enable,
                         const std::function<void()>& disable,
                         const platform::Ref<platform::Button>& button,
                         const platform::Ref<SceneObject>& arrow) {
    SCOPED_TRACE(offer);
    enable();
    EXPECT_TRUE(Shown(button));
    EXPECT_EQ(arrow->ActiveSelf(), c.arrowShown);
    disable();
    EXPECT_FALSE(Shown(button));
    // An arrow may outlast its button. With arrowShown true and arrowHidden false, as in
    // BeforeCollectingTools, the button goes but the arrow stays; in DuringTheToolTutorial both
    // go.
    EXPECT_EQ(arrow->ActiveSelf(), c.arrowShown && !c.arrowHidden);
  };
  check(
      "collect", [&] { p.EnableDeadPicker(); }, [&] { p.DisableDeadPicker(); }, p.CollectDead_Btn,
      p.CollectDead_Arrow);
  check(
      "collect packed", [&] { p.EnablePackedDeadPicker(); }, [&] { p.DisablePackedDeadPicker(); },
      p.CollectPackedDead_Btn, p.CollectPackedDead_Arrow);
  check(
      "throw", [&] { p.EnableThrow(); }, [&] { p.DisableThrow(); }, p.ThrowBody_Btn,
      p.ThrowBody_Arrow);
}

// In these rows the arrow shows whenever useToolTutorial is false. The disable hides it again only
// in the row where tutorial and collectTools are both true.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickerOffers,
    ::testing::Values(OfferCase{"AfterTheToolTutorial", true, true, true, false, false},
                      OfferCase{"DuringTheToolTutorial", false, true, true, true, true},
                      OfferCase{"BeforeCollectingTools", false, true, false, true, false},
                      OfferCase{"BeforeTheTutorial", false, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeadBodyPickerTest, WhileABodyIsHeldOnlyTheThrowIsOffered) {
  // Set by hand with no body carried, so the offers are tested against this flag alone.
  picker->BodyPicked = true;
  picker->EnableDeadPicker();
  picker->EnablePackedDeadPicker();
  picker->EnableThrow();
  EXPECT_FALSE(Shown(picker->CollectDead_Btn));
  EXPECT_FALSE(Shown(picker->CollectPackedDead_Btn));
  EXPECT_TRUE(Shown(picker->ThrowBody_Btn));
}

TEST_F(DeadBodyPickerTest, LayersReachEveryDescendant) {
  SceneObject& root = Make("Root");
  SceneObject& child = Make("Child", &root);
  // A grandchild and a second child make the call go down more than one level and across siblings.
  Make("Grandchild", &child);
  Make("Second", &root);
  DeadBodyPicker::SetLayerRecursively(&root, 7);
  EXPECT_TRUE(AllOnLayer(root, 7));
  DeadBodyPicker::SetLayerRecursively(nullptr, 7);  // nothing to do
}

}  // namespace
