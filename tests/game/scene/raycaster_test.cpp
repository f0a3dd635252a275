// The look-at probe: which offer each tag gets with each tool, and how offers go off again.
#include "game/scene/raycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/table_rows.h"
#include "common/test_world.h"
#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/dead_body_picker.h"
#include "game/cleaning/mop_script.h"
#include "game/cleaning/object_mover.h"
#include "game/cleaning/pick_initial_tools.h"
#include "game/cleaning/save_load_transform.h"
#include "game/cleaning/sponge_script.h"
#include "game/cleaning/trash_controller.h"
#include "game/cleaning/wash_script.h"
#include "game/cleaning/water_bucket_script.h"
#include "game/core/game_data.h"
#include "game/scene/game_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/outline.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace {

using crewtest::PrintTo;
using platform::SceneObject;
using platform::Vector3;

// A player with the probe and a camera, the scene controller, the UI and the mover, the player's
// tools; targets stand in a row in front of the camera, one per aim. The controllers are
// switched off, so only what the probe itself does happens.
class RaycasterTest : public crewtest::TestWorld {
 protected:
  RaycasterTest() {
    engine.SetPrefs(platform::Prefs::OpenInMemory(engine.GetLog()));
    camera = &Make("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<platform::Camera>();
    probe = &Make("Player").AddComponent<Raycaster>();

    gm = &Quiet<GameManager>("GameManager");
    ui = &Quiet<UIManager>("UIManager");
    mover = &Quiet<ObjectMover>("ObjectMover");
    mover->pickUpButton = &MakeButton("PickUp");
    mover->ChangeWaterButton = &MakeButton("ChangeWater");
    gm->SinkCleanBtn = &MakeButton("SinkClean", true);
    gm->_Computer = &OutlineOn(Make("ComputerModel"));
    gm->_waterBucketOutline = &OutlineOn(Make("BucketModel"));
    gm->_washerOutline = &OutlineOn(Make("WasherModel"));
    gm->SpongController = &Quiet<SpongeScript>("Sponge");
    gm->MopController = &Quiet<MopScript>("Mop");
    gm->WasherController = &Quiet<WashScript>("Washer");
    gm->TrashController_ = &Quiet<TrashController>("TrashBin");
    gm->_waterBucket = &Quiet<WaterBucketScript>("BucketWater");
    gm->_playerBodyPicker = &Quiet<DeadBodyPicker>("BodyPicker");
  }

  template <class T>
  T& Quiet(const std::string& name) {
    T& c = Make(name).AddComponent<T>();
    c.SetEnabled(false);
    return c;
  }
  platform::Button& MakeButton(const std::string& name, bool active = false) {
    SceneObject& o = Make(name);
    o.SetActive(active);
    return o.AddComponent<platform::Button>();
  }
  static platform::Outline& OutlineOn(SceneObject& o) {
    platform::Outline& outline = o.AddComponent<platform::Outline>();
    outline.SetEnabled(false);
    return outline;
  }

  // A tagged box with a switched-off outline, in the next place of the row.
  SceneObject& Target(const std::string& tag, const std::string& name = "Target") {
    SceneObject& o = Make(name);
    o.SetPosition(Vector3(10.0f * static_cast<float>(++slots_), 0.0f, 5.0f));
    o.SetTag(tag);
    o.AddComponent<platform::BoxCollider>();
    OutlineOn(o);
    return o;
  }
  // A stain with its (hidden) highlighter.
  SceneObject& Stain(const std::string& tag = "GroundStain") {
    SceneObject& o = Target(tag, "Stain");
    BloodStainScript& stain = o.AddComponent<BloodStainScript>();
    stain.SetEnabled(false);
    SceneObject& highlighter = Make("Highlighter", &o);
    highlighter.SetActive(false);
    stain.Highlighter = &highlighter;
    return o;
  }
  // The bucket, or the washer lying in the world, with its mover part.
  SceneObject& Movable(const std::string& tag) {
    SceneObject& o = Target(tag, tag);
    o.AddComponent<SaveLoadTransform>().SetEnabled(false);
    return o;
  }

  // One frame with the view on the target (or on the empty sky).
  void Aim(const SceneObject& target) {
    const Vector3 p = target.Position();
    camera->SetPosition(Vector3(p.x, p.y, 0.0f));
    Frames(1);
  }
  void AimAtSky() {
    camera->SetPosition(Vector3(-1000.0f, 0.0f, 0.0f));
    Frames(1);
  }
  void Select(Tools tool) { gm->selectedTool = tool; }
  GameData& Record() { return GameData::Instance(engine); }

  static bool OutlineShown(const SceneObject& o) {
    return o.GetComponent<platform::Outline>()->Enabled();
  }
  static bool Highlighted(const SceneObject& stain) {
    return stain.GetComponent<BloodStainScript>()->Highlighter->ActiveSelf();
  }
  static bool Shown(const platform::Ref<platform::Button>& button) {
    return button->Object().ActiveSelf();
  }
  std::string ToolInfo() { return engine.GetPrefs()->GetString("ToolInfo", "<absent>"); }

  SceneObject* camera = nullptr;
  Raycaster* probe = nullptr;
  GameManager* gm = nullptr;
  UIManager* ui = nullptr;
  ObjectMover* mover = nullptr;

 private:
  int slots_ = 0;
};

TEST_F(RaycasterTest, LookingAwaySwitchesAStainOfferOffOnce) {
  Select(Tools::Sponge);
  SceneObject& stain = Stain();
  engine.GetPrefs()->SetString("ToolInfo", "GroundStain");

  Aim(stain);
  EXPECT_EQ(gm->_stain.Get(), stain.GetComponent<BloodStainScript>());
  EXPECT_TRUE(Highlighted(stain));
  EXPECT_FALSE(probe->isDisabled);

  AimAtSky();
  EXPECT_FALSE(Highlighted(stain));
  EXPECT_EQ(ToolInfo(), "");
  EXPECT_TRUE(probe->isDisabled);
  EXPECT_EQ(gm->_stain.Get(), stain.GetComponent<BloodStainScript>()) << "targets are kept";

  // Further frames without a target do no work: what was switched on meanwhile stays.
  stain.GetComponent<BloodStainScript>()->Highlighter->SetActive(true);
  AimAtSky();
  EXPECT_TRUE(Highlighted(stain));
}

struct HintRow {
  const char* name;
  Tools tool;
  const char* tag;
  bool toolTutorialStarted;
  const char* toolInfo;  // after the hint; "WaterBucket" = not written
};

class RaycasterHintTest : public RaycasterTest, public ::testing::WithParamInterface<HintRow> {};

// Hints name the target's tag under "ToolInfo" (the cleaning tools only before the tool
// tutorial); looking away from a hint clears it again.
TEST_P(RaycasterHintTest, HintsNameTheTargetUntilTheViewMovesOn) {
  const HintRow& row = GetParam();
  Record().UseToolTutorial = row.toolTutorialStarted;
  Select(row.tool);
  SceneObject& target = Target(row.tag);
  SceneObject& wall = Target("Untagged");
  AimAtSky();  // the offers are off already
  engine.GetPrefs()->SetString("ToolInfo", "WaterBucket");

  Aim(target);
  EXPECT_EQ(ToolInfo(), row.toolInfo);
  EXPECT_FALSE(probe->isDisabled);

  Aim(wall);
  EXPECT_EQ(ToolInfo(), "");
  EXPECT_TRUE(probe->isDisabled);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RaycasterHintTest,
    ::testing::Values(
        HintRow{"HandGroundStain", Tools::Hand, "GroundStain", false, "GroundStain"},
        HintRow{"HandSpongeStain", Tools::Hand, "SpongeStain", false, "SpongeStain"},
        HintRow{"HandTrash", Tools::Hand, "Trash", false, "Trash"},
        HintRow{"HandAfterTutorial", Tools::Hand, "GroundStain", true, "GroundStain"},
        HintRow{"SpongeDeadBody", Tools::Sponge, "DeadBody", false, "DeadBody"},
        HintRow{"SpongeDeadBodyAfterTutorial", Tools::Sponge, "DeadBody", true, "WaterBucket"},
        HintRow{"MopSpongeStain", Tools::Mop, "SpongeStain", false, "SpongeStain"},
        HintRow{"MopSpongeStainAfterTutorial", Tools::Mop, "SpongeStain", true, "WaterBucket"},
        HintRow{"MopDeadBody", Tools::Mop, "DeadBody", false, "DeadBody"},
        HintRow{"WasherSpongeStain", Tools::Washer, "SpongeStain", false, "SpongeStain"},
        HintRow{"WasherDeadBody", Tools::Washer, "DeadBody", false, "DeadBody"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MovableRow {
  const char* name;
  const char* tag;
  bool carried;
  bool dirtyWater;
  bool outline, pickUp, changeWater;
};

class RaycasterMovableTest : public RaycasterTest,
                             public ::testing::WithParamInterface<MovableRow> {};

// With the hand, the bucket and the washer offer to be picked up (and dirty water to be
// changed) while they lie in view; a carried one offers nothing more.
TEST_P(RaycasterMovableTest, HandOffersTheBucketAndTheWasherWhileInView) {
  const MovableRow& row = GetParam();
  SceneObject& movable = Movable(row.tag);
  SceneObject& wall = Target("Untagged");
  movable.GetComponent<SaveLoadTransform>()->isPicked = row.carried;
  gm->_waterBucket->isDirty = row.dirtyWater;
  platform::Outline& outline =
      std::string(row.tag) == "Washer" ? *gm->_washerOutline : *gm->_waterBucketOutline;
  AimAtSky();  // the offers are off already

  Aim(movable);
  EXPECT_EQ(mover->ObjectToPick.Get(), &movable);
  EXPECT_EQ(outline.Enabled(), row.outline);
  EXPECT_EQ(Shown(mover->pickUpButton), row.pickUp);
  EXPECT_EQ(Shown(mover->ChangeWaterButton), row.changeWater);
  if (std::string(row.tag) == "Washer") {
    EXPECT_EQ(gm->_washer.Get(), &movable);
  }

  Aim(wall);
  EXPECT_FALSE(outline.Enabled());
  EXPECT_FALSE(Shown(mover->pickUpButton));
  EXPECT_FALSE(Shown(mover->ChangeWaterButton));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RaycasterMovableTest,
    ::testing::Values(MovableRow{"Bucket", "WaterBucket", false, false, true, true, false},
                      MovableRow{"BucketDirty", "WaterBucket", false, true, true, true, true},
                      MovableRow{"BucketCarried", "WaterBucket", true, true, false, false, false},
                      MovableRow{"Washer", "Washer", false, true, true, true, false},
                      MovableRow{"WasherCarried", "Washer", true, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The sponge or the mop at the bucket: everything else goes off first, then washing is offered
// and, with dirty water, changing it.
TEST_F(RaycasterTest, CleaningToolsAtTheBucketStartFromNothing) {
  for (const Tools tool : {Tools::Sponge, Tools::Mop}) {
    SCOPED_TRACE(EnumName(tool));
    Select(tool);
    SceneObject& stain = Stain();
    SceneObject& bucket = Movable("WaterBucket");
    engine.GetPrefs()->SetString("ToolInfo", "GroundStain");

    gm->_waterBucket->isDirty = false;
    Aim(stain);
    Aim(bucket);
    EXPECT_FALSE(Highlighted(stain));
    EXPECT_EQ(ToolInfo(), "");
    EXPECT_FALSE(Shown(mover->ChangeWaterButton));
    EXPECT_FALSE(probe->isDisabled);

    gm->_waterBucket->isDirty = true;
    Frames(1);
    EXPECT_TRUE(Shown(mover->ChangeWaterButton));
    AimAtSky();
    EXPECT_FALSE(Shown(mover->ChangeWaterButton));
  }
}

// The sponge takes both kinds of stain; the mop and the washer only floor stains.
TEST_F(RaycasterTest, EachCleaningToolIsOfferedTheStainsItCleans) {
  struct Case {
    Tools tool;
    const char* tag;
    bool offered;
  };
  for (const Case c :
       {Case{Tools::Sponge, "GroundStain", true}, Case{Tools::Sponge, "SpongeStain", true},
        Case{Tools::Mop, "GroundStain", true}, Case{Tools::Mop, "SpongeStain", false},
        Case{Tools::Washer, "GroundStain", true}, Case{Tools::Washer, "SpongeStain", false},
        Case{Tools::Hand, "GroundStain", false}, Case{Tools::TrashBin, "GroundStain", false},
        Case{Tools::Bucket, "GroundStain", false}}) {
    SCOPED_TRACE(EnumName(c.tool) + " on " + c.tag);
    Select(c.tool);
    gm->_stain = nullptr;
    SceneObject& stain = Stain(c.tag);
    Aim(stain);
    EXPECT_EQ(Highlighted(stain), c.offered);
    EXPECT_EQ(gm->_stain.Get() != nullptr, c.offered);
    AimAtSky();
  }
}

// Moving the view straight from one target to the next lets go of the first: a stain keeps no
// stale highlight, and a body offer does not stay up beside the packed body's.
TEST_F(RaycasterTest, TheViewMovingStraightOnLetsGoOfTheLastTarget) {
  Select(Tools::Mop);
  SceneObject& first = Stain();
  SceneObject& second = Stain();
  Aim(first);
  Aim(second);
  EXPECT_FALSE(Highlighted(first));
  EXPECT_TRUE(Highlighted(second));
  EXPECT_EQ(gm->_stain.Get(), second.GetComponent<BloodStainScript>());

  // Another tool on the same stain starts from nothing.
  Select(Tools::Sponge);
  Frames(1);
  EXPECT_TRUE(Highlighted(second));

  Select(Tools::Hand);
  SceneObject& body = Target("DeadBody");
  SceneObject& packed = Target("PackedDeadBody");
  Aim(body);
  EXPECT_TRUE(OutlineShown(body));
  EXPECT_FALSE(Highlighted(second));
  Aim(packed);
  EXPECT_FALSE(OutlineShown(body));
  EXPECT_TRUE(OutlineShown(packed));
  EXPECT_EQ(gm->_deadBody.Get(), &body);
  EXPECT_EQ(gm->_deadBodyPacked.Get(), &packed);
}

// With the trash bin in hand only trash is offered; anything else lets go of every offer.
TEST_F(RaycasterTest, TrashBinOffersTrashAndLetsGoOfEverythingElse) {
  SceneObject& bucket = Movable("WaterBucket");
  SceneObject& trash = Target("Trash");
  SceneObject& stain = Stain();
  Aim(bucket);
  ASSERT_TRUE(Shown(mover->pickUpButton));

  Select(Tools::TrashBin);
  Aim(trash);
  EXPECT_EQ(gm->_trashObj.Get(), &trash);
  EXPECT_TRUE(OutlineShown(trash));
  EXPECT_FALSE(Shown(mover->pickUpButton));

  Aim(stain);
  EXPECT_FALSE(OutlineShown(trash));
  EXPECT_FALSE(Highlighted(stain));
  EXPECT_TRUE(probe->isDisabled);
}

// The bucket in hand offers nothing on any target; the washer offers nothing but floor stains.
TEST_F(RaycasterTest, BucketAndWasherLetGoOfEveryOtherTarget) {
  for (const Tools tool : {Tools::Bucket, Tools::Washer}) {
    SCOPED_TRACE(EnumName(tool));
    for (const char* tag : {"WaterBucket", "Trash", "Vehicle", "ToolToPick", "Untagged"}) {
      SCOPED_TRACE(tag);
      Select(Tools::Mop);
      SceneObject& stain = Stain();
      Aim(stain);
      ASSERT_TRUE(Highlighted(stain));
      Select(tool);
      Aim(Target(tag));
      EXPECT_FALSE(Highlighted(stain));
      EXPECT_TRUE(probe->isDisabled);
    }
  }
}

// The computer is offered with any tool; the sink only once the tool tutorial has started, and
// not while a timed job is running.
TEST_F(RaycasterTest, ComputerAlwaysAndSinkAfterTheToolTutorialStarted) {
  SceneObject& computer = Target("Computer");
  SceneObject& sink = Target("Sink");
  for (const Tools tool : {Tools::Hand, Tools::Bucket}) {
    Select(tool);
    Aim(computer);
    EXPECT_TRUE(gm->_Computer->Enabled());
    AimAtSky();
    EXPECT_FALSE(gm->_Computer->Enabled());
  }

  Select(Tools::Hand);
  Aim(sink);
  EXPECT_EQ(gm->_Sink.Get(), nullptr);
  EXPECT_FALSE(OutlineShown(sink));
  EXPECT_TRUE(probe->isDisabled) << "an ordinary object for the hand";

  Record().UseToolTutorial = true;
  ui->IsWorkingOnTask = true;
  Frames(1);
  EXPECT_EQ(gm->_Sink.Get(), nullptr);
  EXPECT_FALSE(Shown(gm->SinkCleanBtn));

  ui->IsWorkingOnTask = false;
  Frames(1);
  EXPECT_EQ(gm->_Sink.Get(), &sink);
  EXPECT_TRUE(OutlineShown(sink));
  AimAtSky();
  EXPECT_FALSE(OutlineShown(sink));
}

struct VehicleRow {
  const char* name;
  bool collectTools, inMission, carriesPackedBody;
  bool offered;
};

class RaycasterVehicleTest : public RaycasterTest,
                             public ::testing::WithParamInterface<VehicleRow> {};

// The truck offers a job start in the safe house once the starter tools are collected, and
// during a job only the throw of a carried packed body.
TEST_P(RaycasterVehicleTest, TruckOffersWhatTheMomentAllows) {
  const VehicleRow& row = GetParam();
  Record().CollectTools = row.collectTools;
  Record().InMission = row.inMission;
  gm->_playerBodyPicker->HavePackDead = row.carriesPackedBody;
  SceneObject& truck = Target("Vehicle");
  Aim(truck);
  EXPECT_EQ(gm->_Vehicle.Get() == &truck, row.offered);
  EXPECT_EQ(OutlineShown(truck), row.offered);
  EXPECT_EQ(probe->isDisabled, !row.offered);
  AimAtSky();
  EXPECT_FALSE(OutlineShown(truck));
}

INSTANTIATE_TEST_SUITE_P(Rows, RaycasterVehicleTest,
                         ::testing::Values(VehicleRow{"BeforeTools", false, false, false, false},
                                           VehicleRow{"SafeHouse", true, false, false, true},
                                           VehicleRow{"JobEmptyHanded", true, true, false, false},
                                           VehicleRow{"JobWithBody", true, true, true, true},
                                           VehicleRow{"BeforeToolsWithBody", false, true, true,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A body is offered to the hand unless one is held already.
TEST_F(RaycasterTest, BodiesAreOfferedOnlyToAnEmptyHand) {
  SceneObject& body = Target("DeadBody");
  SceneObject& packed = Target("PackedDeadBody");
  gm->_playerBodyPicker->BodyPicked = true;
  for (SceneObject* target : {&body, &packed}) {
    Aim(*target);
    EXPECT_FALSE(OutlineShown(*target));
  }
  EXPECT_EQ(gm->_deadBody.Get(), nullptr);
  EXPECT_EQ(gm->_deadBodyPacked.Get(), nullptr);

  gm->_playerBodyPicker->BodyPicked = false;
  Aim(packed);
  EXPECT_EQ(gm->_deadBodyPacked.Get(), &packed);
  EXPECT_TRUE(OutlineShown(packed));
}

// A starter tool in view gets the shared pick-up button, bound to that tool.
TEST_F(RaycasterTest, StarterToolInViewGetsThePickUpButton) {
  platform::Button& pick = MakeButton("Pick");
  SceneObject& holder = Make("MopHolder");
  PickInitialTools& starter = holder.AddComponent<PickInitialTools>();
  starter.Type = TaskType::CollectMop;
  starter._Pick = &pick;
  SceneObject& tool = Target("ToolToPick", "MopModel");
  tool.SetParent(&holder);

  Aim(tool);
  EXPECT_EQ(gm->_ToolToPick.Get(), &tool);
  EXPECT_TRUE(OutlineShown(tool));
  EXPECT_TRUE(pick.Object().ActiveSelf());
  AimAtSky();
  EXPECT_FALSE(OutlineShown(tool));
  EXPECT_FALSE(pick.Object().ActiveSelf());

  Aim(tool);
  pick.onClick.Emit();
  EXPECT_FALSE(holder.ActiveSelf());
  EXPECT_EQ(engine.GetPrefs()->GetInt("tool_2"), 1);
  Frames(1);
  EXPECT_FALSE(pick.Object().ActiveSelf()) << "the tool is gone from view";
}

// The ray sees only its layers, up to its length, and passes through triggers unless told.
TEST_F(RaycasterTest, TheRaySeesItsLayersWithinItsLength) {
  Select(Tools::Mop);
  SceneObject& stain = Stain();
  const int moveable = engine.GetLayers().Define("Moveable");
  SceneObject& carried = Make("Carried");
  carried.SetPosition(stain.Position() - Vector3(0, 0, 2));
  carried.SetTag("Untagged");
  carried.SetLayer(moveable);
  carried.AddComponent<platform::BoxCollider>();

  probe->hitLayers = platform::LayerMask{~(1u << moveable)};
  Aim(stain);
  EXPECT_TRUE(Highlighted(stain)) << "seen past the excluded layer";

  probe->hitLayers = platform::LayerMask::Everything();
  Frames(1);
  EXPECT_FALSE(Highlighted(stain)) << "the nearer object hides it";

  carried.GetComponent<platform::BoxCollider>()->SetTrigger(true);
  Frames(1);
  EXPECT_TRUE(Highlighted(stain)) << "a trigger does not stop the ray";
  probe->hitTriggers = true;
  Frames(1);
  EXPECT_FALSE(Highlighted(stain));

  probe->hitTriggers = false;
  probe->raycastDistance = 4.0f;
  Frames(1);
  EXPECT_FALSE(Highlighted(stain)) << "out of reach";
  EXPECT_TRUE(probe->isDisabled);
}

// What is missing is skipped: no camera means nothing in view; without controllers, tools or a
// stain component every row still runs without them.
TEST_F(RaycasterTest, MissingPiecesAreSkipped) {
  SceneObject& stain = Stain();
  Select(Tools::Sponge);
  Aim(stain);
  ASSERT_TRUE(Highlighted(stain));
  camera->SetActive(false);
  Frames(1);
  EXPECT_FALSE(Highlighted(stain));
  camera->SetActive(true);

  SceneObject& plain = Target("GroundStain", "PaintedStain");  // tagged, nothing to clean
  Aim(plain);
  EXPECT_TRUE(probe->isDisabled);

  std::vector<SceneObject*> targets;
  for (const char* tag : {"Computer", "Sink", "ToolToPick", "WaterBucket", "Washer", "GroundStain",
                          "SpongeStain", "Trash", "DeadBody", "PackedDeadBody", "Vehicle"}) {
    targets.push_back(&Target(tag));
  }
  targets.push_back(&Stain());
  Record().UseToolTutorial = true;
  Record().CollectTools = true;
  gm->SpongController = nullptr;
  gm->MopController = nullptr;
  gm->WasherController = nullptr;
  gm->TrashController_ = nullptr;
  gm->_waterBucket = nullptr;
  gm->_playerBodyPicker = nullptr;
  gm->_Computer = nullptr;
  gm->_waterBucketOutline = nullptr;
  gm->_washerOutline = nullptr;
  engine.DestroyImmediate(&ui->Object());
  engine.DestroyImmediate(&mover->Object());
  for (const Tools tool :
       {Tools::Hand, Tools::Sponge, Tools::Mop, Tools::TrashBin, Tools::Bucket, Tools::Washer}) {
    Select(tool);
    for (SceneObject* target : targets) Aim(*target);
    AimAtSky();
  }
  EXPECT_TRUE(probe->isDisabled);

  engine.DestroyImmediate(&gm->Object());
  Aim(stain);
  EXPECT_TRUE(probe->isDisabled) << "no scene controller: the probe rests";
}

}  // namespace
