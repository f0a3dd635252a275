// The shipped gameplay scene as data (the jobs' own figures are in job_content_test.cpp): the jobs
// lie apart and wait for their missions, the safe house holds the tutorial's steps and tools, the
// tracked objects have distinct ids, and the controls the tutorial offers sit where it can reach
// them. Nothing here runs a frame: these are the scene's own values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/content_world.h"
#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/dead_body_picker.h"
#include "game/cleaning/dead_body_script.h"
#include "game/cleaning/mop_script.h"
#include "game/cleaning/object_mover.h"
#include "game/cleaning/pick_initial_tools.h"
#include "game/cleaning/save_load_transform.h"
#include "game/cleaning/sponge_script.h"
#include "game/cleaning/trash_controller.h"
#include "game/cleaning/trash_object_script.h"
#include "game/cleaning/vehicle_script.h"
#include "game/cleaning/wash_script.h"
#include "game/cleaning/water_bucket_script.h"
#include "game/missions/job_selection.h"
#include "game/missions/mission_script.h"
#include "game/missions/use_tools_tutorial_script.h"
#include "game/persistence/progress_keys.h"
#include "game/scene/game_manager.h"
#include "game/scene/raycaster.h"
#include "game/scene/tool_selector.h"
#include "game/ui/ui_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

using contenttest::Holding;
using contenttest::HoldingOf;
using platform::SceneObject;

class GameplayScene : public contenttest::ShippedWorld {
 protected:
  void SetUp() override {
    Load("Gameplay_CrimeScene");
    gm = At("Managers/GameManager").GetComponent<GameManager>();
    ui = At("Managers/UIManager").GetComponent<UIManager>();
    board = At("Canvas/Panels/JobBoard").GetComponent<JobSelection>();
    ASSERT_TRUE(gm && ui && board);
  }

  std::vector<MissionScript*> Jobs() const {
    std::vector<MissionScript*> out;
    for (const contenttest::JobList& l : contenttest::JobListsOf(*board, *gm)) {
      for (const auto& m : *l.missions) out.push_back(m.Get());
    }
    return out;
  }

  GameManager* gm = nullptr;
  UIManager* ui = nullptr;
  JobSelection* board = nullptr;
};

TEST_F(GameplayScene, JobsLieFarFromTheSafeHouseAndWaitForTheirMission) {
  const platform::Vector3 home = At("SafeHouse").Position();
  std::vector<platform::Vector3> places;
  for (MissionScript* m : Jobs()) {
    SCOPED_TRACE(m->MissionName);
    const SceneObject& o = m->Object();
    EXPECT_FALSE(o.ActiveSelf()) << "a mission starts when the scene controller enables it";
    ASSERT_FALSE(m->Props.empty());
    for (const auto& p : m->Props) EXPECT_FALSE(p->ActiveInHierarchy()) << p->Path();
    EXPECT_FALSE(m->Doors.empty());
    const platform::Vector3 at = o.Position();
    EXPECT_GT(glm::distance(at, home), 200.0f);
    for (const auto& other : places) EXPECT_GT(glm::distance(at, other), 200.0f);
    places.push_back(at);
  }
}

TEST_F(GameplayScene, TheFirstHouseJobTeachesTheToolsWithEverythingItHolds) {
  ASSERT_FALSE(gm->Missions.empty());
  MissionScript* first = gm->Missions[0].Get();
  auto* lessons = first->Object().GetComponent<UseToolsTutorialScript>();
  ASSERT_NE(lessons, nullptr);
  const Holding h = HoldingOf(*first);
  auto objects = [](const auto& list) {
    std::set<const SceneObject*> out;
    for (const auto& c : list) out.insert(&c->Object());
    return out;
  };
  auto listed = [](const std::vector<platform::Ref<SceneObject>>& list) {
    std::set<const SceneObject*> out;
    for (const auto& r : list) out.insert(r.Get());
    return out;
  };
  EXPECT_EQ(listed(lessons->BloodStains), objects(h.stains));
  EXPECT_EQ(listed(lessons->DeadBodies), objects(h.bodies));
  EXPECT_EQ(listed(lessons->Trash), objects(h.trash));
  // The lessons point at bodies and trash with their arrows.
  for (DeadBodyScript* b : h.bodies) EXPECT_TRUE(b->Arrow);
  for (TrashObjectScript* t : h.trash) EXPECT_TRUE(t->Arrow);
  // No other job runs the lessons.
  for (MissionScript* m : Jobs()) {
    if (m != first) {
      EXPECT_EQ(m->Object().GetComponent<UseToolsTutorialScript>(), nullptr);
    }
  }
}

TEST_F(GameplayScene, TheSafeHouseMissionsAreTheFourTutorialSteps) {
  ASSERT_EQ(gm->SafeHouseMissions.size(), 4u);
  const std::vector<TaskType> collect{TaskType::CollectSponge, TaskType::CollectMop,
                                      TaskType::CollectTrashBin, TaskType::CollectBucket};
  for (std::size_t i = 0; i < 4; ++i) {
    const MissionScript* m = gm->SafeHouseMissions[i].Get();
    ASSERT_NE(m, nullptr);
    SCOPED_TRACE(m->MissionName);
    EXPECT_FALSE(m->isTimerEnabled);
    EXPECT_TRUE(m->ObjectToClean.empty());
    EXPECT_FALSE(m->Object().ActiveSelf());
    std::vector<TaskType> kinds;
    for (const TaskValues& t : m->Tasks) {
      kinds.push_back(t.Type);
      EXPECT_EQ(t.totalValue, 1);
    }
    if (i == 0) {
      EXPECT_EQ(kinds, collect);
    } else {
      EXPECT_EQ(kinds, std::vector<TaskType>{TaskType::Other});
    }
  }
  // The task list asks the current mission for tool lessons before the first job; the truck
  // step must answer with none.
  auto* lessons = gm->SafeHouseMissions[1]->Object().GetComponent<UseToolsTutorialScript>();
  ASSERT_NE(lessons, nullptr);
  EXPECT_TRUE(lessons->BloodStains.empty() && lessons->DeadBodies.empty() &&
              lessons->Trash.empty());
}

TEST_F(GameplayScene, TheStarterToolsAreTheFourCollectKindsOnOneButton) {
  std::multiset<TaskType> kinds;
  std::set<const platform::Button*> buttons;
  for (PickInitialTools* p : All<PickInitialTools>()) {
    kinds.insert(p->Type);
    buttons.insert(p->_Pick.Get());
    std::vector<SceneObject*> picked;
    for (SceneObject* c : p->Object().Children()) {
      if (c->Tag() == "ToolToPick") picked.push_back(c);
    }
    ASSERT_EQ(picked.size(), 1u) << p->Object().Path();
    EXPECT_TRUE(picked[0]->GetComponent<platform::BoxCollider>());
    auto* outline = picked[0]->GetComponent<platform::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->Enabled()) << "outlined only while looked at";
  }
  EXPECT_EQ(kinds, (std::multiset<TaskType>{TaskType::CollectSponge, TaskType::CollectMop,
                                            TaskType::CollectTrashBin, TaskType::CollectBucket}));
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_NE(*buttons.begin(), nullptr);
}

TEST_F(GameplayScene, TrackedObjectsHaveDistinctIds) {
  // Progress is stored per object id (name and position); two objects with one id would share
  // their stored state.
  std::map<std::string, std::string> seen;
  auto check = [&](const SceneObject& o) {
    const std::string id = ObjectIdOf(o);
    auto [it, fresh] = seen.emplace(id, o.Path());
    EXPECT_TRUE(fresh) << o.Path() << " and " << it->second << " share the id " << id;
  };
  std::size_t count = 0;
  for (auto* s : All<BloodStainScript>()) check(s->Object()), ++count;
  for (auto* b : All<DeadBodyScript>()) check(b->Object()), ++count;
  for (auto* t : All<TrashObjectScript>()) check(t->Object()), ++count;
  for (auto* p : All<PickInitialTools>()) check(p->Object()), ++count;
  EXPECT_GT(count, 50u);
}

TEST_F(GameplayScene, ToolButtonsCarryTheirLockFirstAndTheirPointers) {
  ASSERT_EQ(gm->toolsBtn.size(), 6u);  // one per Tools value
  for (const auto& b : gm->toolsBtn) {
    ASSERT_TRUE(b);
    ASSERT_GT(b->Object().ChildCount(), 0u);
    EXPECT_EQ(b->Object().GetChild(0)->Name(), "Lock") << b->Object().Path();
  }
  // Each pointer's parent is the button of its tool.
  const std::vector<std::pair<const platform::Ref<SceneObject>*, int>> pointers{
      {&ui->HandsBtn_Hand, 0},
      {&ui->SpongeBtn_Hand, 1},
      {&ui->MopBtn_Hand, 2},
      {&ui->TrashBtn_Hand, 3},
      {&ui->BucketBtn_Hand, 4}};
  for (const auto& [pointer, tool] : pointers) {
    ASSERT_TRUE(*pointer);
    EXPECT_EQ((*pointer)->Parent(), &gm->toolsBtn[tool]->Object()) << (*pointer)->Path();
  }
  ASSERT_TRUE(ui->ToolsBtn_Hand);
  EXPECT_EQ(ui->ToolsBtn_Hand->Parent(), ui->ToolsButton.Get());
  EXPECT_EQ(ui->ToolsButton->Parent(), ui->ControlsPanel.Get());
  EXPECT_EQ(ui->TasksPanel->Parent(), ui->ControlsPanel.Get());
}

// Pre-order position of every object below root: what is drawn later covers what is drawn earlier.
std::map<const SceneObject*, int> DrawOrder(const SceneObject& root) {
  std::map<const SceneObject*, int> order;
  std::vector<const SceneObject*> stack{&root};
  int n = 0;
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    order[o] = n++;
    for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(*it);
  }
  return order;
}

TEST_F(GameplayScene, WhatTheTutorialOffersWhileTheScreenIsDimmedIsDrawnAboveTheDimming) {
  // The tutorial dims the screen with the dark background while it offers the clean, collect,
  // pick and throw buttons, and opens its panels over it: those must be drawn after it.
  ASSERT_TRUE(ui->blackBg);
  const auto order = DrawOrder(At("Canvas"));
  const SceneObject& bg = *ui->blackBg;
  int bgEnd = order.at(&bg);
  for (const SceneObject* c : bg.Children()) bgEnd = std::max(bgEnd, order.at(c));
  std::vector<const SceneObject*> above{ui->WelcomePanel.Get(), ui->BloodSelectionPanel.Get(),
                                        ui->InstructionsPanel.Get(), ui->ToolInstructionPanel.Get(),
                                        ui->WorkingTaskPanel.Get()};
  auto add = [&](const platform::Button* b) { above.push_back(b ? &b->Object() : nullptr); };
  add(gm->computerBtn.Get());
  add(gm->SinkCleanBtn.Get());
  add(gm->MopController->CleanBtn.Get());
  add(gm->SpongController->CleanBtn.Get());
  add(gm->MopController->WashBtn.Get());
  add(gm->SpongController->WashBtn.Get());
  add(gm->_playerBodyPicker->CollectDead_Btn.Get());
  add(gm->_playerBodyPicker->CollectPackedDead_Btn.Get());
  add(gm->_playerBodyPicker->ThrowBody_Btn.Get());
  for (PickInitialTools* p : All<PickInitialTools>()) add(p->_Pick.Get());
  for (VehicleScript* v : All<VehicleScript>()) add(v->startMission_Btn.Get());
  for (const SceneObject* o : above) {
    ASSERT_NE(o, nullptr);
    EXPECT_GT(order.at(o), bgEnd) << o->Path() << " is drawn under the dark background";
  }
  // The controls the tutorial lifts above the dimming start below it.
  EXPECT_LT(order.at(ui->ToolsButton.Get()), order.at(&bg));
  EXPECT_LT(order.at(ui->TasksPanel.Get()), order.at(&bg));
}

TEST_F(GameplayScene, TheProbeSeesPlacedAndDroppedThingsButNotCarriedOnes) {
  const platform::Layers& layers = engine.GetLayers();
  SceneObject& player = At("Player");
  auto* probe = player.GetComponent<Raycaster>();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->hitLayers.Contains(layers.NameToLayer("Default")));
  EXPECT_TRUE(probe->hitLayers.Contains(layers.NameToLayer("Cleanable")));
  EXPECT_FALSE(probe->hitLayers.Contains(layers.NameToLayer("Moveable")));
  // The player's own capsule must not catch the view ray.
  EXPECT_FALSE(probe->hitLayers.Contains(player.Layer()));
}

TEST_F(GameplayScene, TrucksAndTheBucketAreBuiltAsTheirScriptsExpect) {
  std::size_t mostBodies = 0;
  for (MissionScript* m : Jobs()) mostBodies = std::max(mostBodies, HoldingOf(*m).bodies.size());
  const auto trucks = At("Vehicles").Children();
  ASSERT_GE(trucks.size(), 2u);
  for (const SceneObject* t : trucks) {
    SCOPED_TRACE(t->Path());
    ASSERT_GT(t->ChildCount(), 0u);
    // The paint, the collider, the outline and the script sit on the first child.
    const SceneObject& body = *t->GetChild(0);
    EXPECT_EQ(body.Tag(), "Vehicle");
    EXPECT_TRUE(body.GetComponent<platform::MeshRenderer>());
    EXPECT_TRUE(body.GetComponent<platform::BoxCollider>());
    EXPECT_TRUE(body.GetComponent<platform::Outline>());
    auto* v = body.GetComponent<VehicleScript>();
    ASSERT_NE(v, nullptr);
    EXPECT_GE(v->Bodies.size(), mostBodies) << "a slot for every body of the biggest job";
    for (const auto& slot : v->Bodies) EXPECT_FALSE(slot->ActiveSelf());
    EXPECT_TRUE(v->startMission_Btn);
  }
  EXPECT_EQ(gm->VehicleTextures.size(), 3u);
  // The bucket: its script, the carrying component, physics, and its model as first child.
  WaterBucketScript* bucket = gm->_waterBucket.Get();
  ASSERT_NE(bucket, nullptr);
  const SceneObject& b = bucket->Object();
  EXPECT_EQ(b.Tag(), "WaterBucket");
  EXPECT_TRUE(b.GetComponent<SaveLoadTransform>());
  EXPECT_TRUE(b.GetComponent<platform::BoxCollider>());
  EXPECT_TRUE(bucket->waterRenderer);
  EXPECT_EQ(b.GetChild(0)->Name(), "Model");
}

TEST_F(GameplayScene, ThePlayerAndTheToolsHaveTheValuesOnlyTheSceneGives) {
  SceneObject& player = At("Player");
  // Bodies are carried by the picker's first child: the camera, so that they stay in view.
  ASSERT_GT(player.ChildCount(), 0u);
  EXPECT_TRUE(player.GetChild(0)->CompareTag("MainCamera"));
  auto* picker = player.GetComponent<DeadBodyPicker>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker, gm->_playerBodyPicker.Get());
  EXPECT_NE(picker->PackedDeadBody, nullptr);
  EXPECT_GT(picker->price, 0);
  EXPECT_GT(picker->packTime, 0.0f);
  EXPECT_TRUE(picker->_playerPackedDeadBodyPos && picker->_playerPackedDeadThrowPos);
  auto* tools = player.GetComponent<ToolSelector>();
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools, gm->_playerTools.Get());
  ASSERT_TRUE(tools->_handsAnimator && tools->_mopAnimator && tools->_washerAnimator);
  EXPECT_NE(tools->_handsAnimator.Get(), tools->_mopAnimator.Get());
  for (const auto* model :
       {&tools->Sponge, &tools->Mop, &tools->TrashBin, &tools->WaterBucketObj, &tools->WasherObj}) {
    ASSERT_TRUE(*model);
    EXPECT_TRUE((*model)->GetComponent<platform::MeshRenderer>()) << (*model)->Path();
  }
  for (const auto* textures :
       {&tools->SpongeTextures, &tools->MopTextures, &tools->TrashBinTextures,
        &tools->WaterBucketTextures, &tools->WasherTextures}) {
    EXPECT_EQ(textures->size(), 4u);  // one per product of its kind in the store
  }
  auto* mover = player.GetComponent<ObjectMover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_TRUE(mover->BucketPos && mover->customCam && mover->_playerBucketPos);
  EXPECT_TRUE(mover->pickUpButton && mover->dropButton && mover->ChangeWaterButton);
  EXPECT_GT(mover->SpeedPrice, 0);
  EXPECT_GT(mover->ChangeTime, 0.0f);
  // Each tool stores its dirt under its own key.
  std::set<std::string> ids{gm->MopController->toolID, gm->SpongController->toolID,
                            gm->WasherController->toolID, gm->TrashController_->toolID};
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids.count(""), 0u);
  EXPECT_GT(gm->TrashController_->maxDirtiness, 0);
  EXPECT_GT(gm->SinkCleanTime, 0.0f);
  EXPECT_GT(ui->TimeToLoad, 0.0f);
  EXPECT_NE(ui->TaskRow, nullptr);
}

TEST_F(GameplayScene, EveryLabelReadsOnASmallWindow) {
  // Sizes are in units of the 1920x1080 canvas; at 1280x720 a 24-unit text is 16 pixels high.
  std::size_t texts = 0;
  for (platform::Text* t : All<platform::Text>()) {
    ++texts;
    EXPECT_GE(t->fontSize, 24) << t->Object().Path() << " \"" << t->text << "\"";
  }
  EXPECT_GT(texts, 100u);
}

}  // namespace
