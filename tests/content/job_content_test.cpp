// Every shipped job of both board lists, read from the built gameplay scene: the board shows each
// mission as it is, the lists grow harder and pay more along their order, each task counts what
// its job holds (stains, bodies, the trash items' amounts), and everything a job holds lies in
// its own place, under the props its mission shows. Nothing here runs a frame.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/content_world.h"
#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/dead_body_script.h"
#include "game/cleaning/trash_object_script.h"
#include "game/missions/job_selection.h"
#include "game/missions/mission_script.h"
#include "game/scene/game_manager.h"
#include "platform/physics/collider.h"

namespace {

using contenttest::Holding;
using contenttest::HoldingOf;
using contenttest::JobList;
using contenttest::TotalOf;
using platform::SceneObject;

class ShippedJobs : public contenttest::ShippedWorld {
 protected:
  void SetUp() override {
    Load("Gameplay_CrimeScene");
    gm = At("Managers/GameManager").GetComponent<GameManager>();
    board = At("Canvas/Panels/JobBoard").GetComponent<JobSelection>();
    ASSERT_TRUE(gm && board);
  }

  std::vector<JobList> Lists() const { return contenttest::JobListsOf(*board, *gm); }

  std::vector<MissionScript*> Jobs() const {
    std::vector<MissionScript*> out;
    for (const JobList& l : Lists()) {
      for (const auto& m : *l.missions) out.push_back(m.Get());
    }
    return out;
  }

  GameManager* gm = nullptr;
  JobSelection* board = nullptr;
};

TEST_F(ShippedJobs, TheBoardShowsEachMissionAsItIsAndTheListsGrowAlongTheirOrder) {
  for (const JobList& l : Lists()) {
    SCOPED_TRACE(l.mode);
    ASSERT_EQ(l.jobs->size(), l.missions->size()) << "board index = mission list index";
    EXPECT_GE(l.jobs->size(), 4u);
    int lastReward = 0, lastStars = 0, lastDistance = 0;
    float lastTime = 0.0f;
    std::size_t lastWork = 0;
    for (std::size_t i = 0; i < l.jobs->size(); ++i) {
      const JobValues& job = (*l.jobs)[i];
      const MissionScript* m = (*l.missions)[i].Get();
      SCOPED_TRACE(job.name);
      ASSERT_NE(m, nullptr);
      const Holding h = HoldingOf(*m);
      EXPECT_EQ(job.Index, static_cast<int>(i));
      EXPECT_EQ(job.name, m->MissionName);
      EXPECT_FALSE(job.Desc.empty());
      EXPECT_EQ(job.reward, m->MoneyReward) << "the board shows what the job pays";
      EXPECT_EQ(job.timeLimit, m->isTimerEnabled ? m->LevelTime : 0.0f);
      EXPECT_EQ(job.bodiesCount, static_cast<int>(h.bodies.size()));
      EXPECT_NE(job.icon, nullptr);
      // Only the very first job, the one that teaches the tools, runs without a clock. Along
      // each list the pay, the stars, the drive and the time allowed grow, and so does the
      // work: a later job never holds fewer things to clean than the one before it.
      const bool first = std::string(l.mode) == "House" && i == 0;
      EXPECT_EQ(m->isTimerEnabled, !first);
      if (m->isTimerEnabled) {
        EXPECT_GE(m->LevelTime, 120.0f);
        EXPECT_GT(m->LevelTime, lastTime);
        lastTime = m->LevelTime;
      }
      EXPECT_GT(m->MoneyReward, lastReward);
      EXPECT_GT(m->StarsReward, lastStars);
      EXPECT_GT(job.distance, lastDistance);
      const std::size_t work = h.stains.size() + h.bodies.size() + h.trash.size();
      EXPECT_GE(work, lastWork);
      lastReward = m->MoneyReward;
      lastStars = m->StarsReward;
      lastDistance = job.distance;
      lastWork = work;
    }
  }
}

TEST_F(ShippedJobs, EveryJobsTasksCountWhatItHolds) {
  for (MissionScript* m : Jobs()) {
    SCOPED_TRACE(m->MissionName);
    const Holding h = HoldingOf(*m);
    EXPECT_EQ(h.unknown, 0) << "every object to clean is a stain, a body or trash";
    std::set<TaskType> kinds;
    for (const TaskValues& t : m->Tasks) {
      EXPECT_TRUE(kinds.insert(t.Type).second) << "one task per kind: rows are removed by kind";
      EXPECT_EQ(t.Value, 0);
      EXPECT_FALSE(t.Name.empty());
    }
    EXPECT_EQ(TotalOf(*m, TaskType::RemoveStain), static_cast<int>(h.stains.size()));
    EXPECT_EQ(TotalOf(*m, TaskType::CollectBody), static_cast<int>(h.bodies.size()));
    EXPECT_EQ(TotalOf(*m, TaskType::CollectTrash), h.trashAmount);
    EXPECT_FALSE(h.stains.empty());
    EXPECT_FALSE(h.bodies.empty());
    EXPECT_LE(h.bodies.size(), 4u) << "a truck carries four bodies";
    EXPECT_FALSE(h.trash.empty());

    std::set<std::string> tags;
    std::set<float> rates, modifiers;
    for (BloodStainScript* s : h.stains) {
      const SceneObject& o = s->Object();
      tags.insert(o.Tag());
      rates.insert(s->cleaningRate);
      modifiers.insert(s->dirtinessModifier);
      EXPECT_TRUE(o.GetComponent<platform::BoxCollider>()) << o.Path();
      EXPECT_TRUE(s->Highlighter) << o.Path();
      EXPECT_GT(s->cleaningRate, 0.0f);
      EXPECT_GT(s->dirtinessModifier, 0.0f);
    }
    EXPECT_EQ(tags, (std::set<std::string>{"GroundStain", "SpongeStain"}));
    EXPECT_GE(rates.size(), 2u);
    EXPECT_GE(modifiers.size(), 2u);
    for (DeadBodyScript* b : h.bodies) {
      const SceneObject& o = b->Object();
      EXPECT_EQ(o.Tag(), "DeadBody") << o.Path();
      EXPECT_FALSE(b->isPacked);
      ASSERT_TRUE(b->_PackedBody) << o.Path() << " has nowhere to put its packed body";
      EXPECT_GT(glm::distance(b->_PackedBody->Position(), o.Position()), 1.0f) << o.Path();
      EXPECT_TRUE(o.GetComponent<platform::BoxCollider>()) << o.Path();
    }
    for (TrashObjectScript* t : h.trash) {
      EXPECT_EQ(t->Object().Tag(), "Trash") << t->Object().Path();
      EXPECT_GE(t->amount, 1);
      EXPECT_TRUE(t->Object().GetComponent<platform::BoxCollider>()) << t->Object().Path();
    }
  }
}

// A job's objects are shown and hidden with its props, and a copied line in the generator must
// not hand one job's stain to another job's mission.
TEST_F(ShippedJobs, WhatAJobHoldsLiesInItsOwnPlaceUnderTheProps) {
  for (MissionScript* m : Jobs()) {
    SCOPED_TRACE(m->MissionName);
    const SceneObject* place = m->Object().Parent();
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(m->Props.size(), 1u);
    const std::string props = m->Props.front()->Path() + "/";
    EXPECT_EQ(props.rfind(place->Path() + "/", 0), 0u) << props;
    std::set<const SceneObject*> seen;
    for (const auto& ref : m->ObjectToClean) {
      const SceneObject* o = ref.Get();
      ASSERT_NE(o, nullptr);
      EXPECT_TRUE(seen.insert(o).second) << o->Path() << " is listed twice";
      EXPECT_EQ(o->Path().rfind(props, 0), 0u) << o->Path();
      // on the plot, near the building (the plots are under 40 m across)
      EXPECT_LT(glm::distance(o->Position(), place->Position()), 20.0f) << o->Path();
    }
    for (const platform::SceneObject* start : {m->PlayerPos.Get(), m->VehiclePos.Get()}) {
      ASSERT_NE(start, nullptr);
      EXPECT_EQ(start->Parent(), place) << start->Path();
    }
  }
}

}  // namespace
