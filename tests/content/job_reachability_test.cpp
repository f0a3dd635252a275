// Every shipped job can be played on foot: from where the player starts, over walkable ground,
// every stain comes into clear view within the game's look distance, every body and trash item
// has a spot within 2 m that sees it, and the truck starts on open ground outside the buildings,
// a short walk from the player. The jobs are read from the built gameplay scene (the House and
// Office lists of the scene controller), each with its props shown and its doors open as when it
// starts; one walk grid per job.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/content_world.h"
#include "game/cleaning/blood_stain_script.h"
#include "game/cleaning/dead_body_script.h"
#include "game/cleaning/door_script.h"
#include "game/cleaning/trash_object_script.h"
#include "game/missions/mission_script.h"
#include "game/scene/game_manager.h"
#include "host/walk_planner.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

constexpr float kLookDistance = 10.0f;  // the game's look ray
constexpr float kNearItem = 2.0f;       // bodies and trash: a spot this near (flat distance)
constexpr float kNearTruck = 3.0f;

// Objects of the shipped jobs known to be out of a player's reach, waiting for their job to be
// laid out again. Each must still fail here: once its job is fixed, the test asks for the line to
// go, so the list never hides a new fault.
struct KnownFault {
  const char* job;
  const char* object;
  const char* why;
};
// None at present (Downtown Apartment was laid out again).
const std::vector<KnownFault> kKnownFaults = {};

const KnownFault* KnownFaultOf(const std::string& job, const std::string& object) {
  for (const KnownFault& f : kKnownFaults) {
    if (job == f.job && object == f.object) return &f;
  }
  return nullptr;
}

float Flat(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

std::string Place(const Vector3& p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

// A job of a list, for messages: "House 0 Quiet Suburb".
struct Job {
  std::string name;
  MissionScript* mission = nullptr;
};

class JobReachability : public contenttest::ShippedWorld {
 protected:
  void SetUp() override {
    Load("Gameplay_CrimeScene");
    gm = At("Managers/GameManager").GetComponent<GameManager>();
    ASSERT_TRUE(gm);
    player = gm->_Player.Get();
    ASSERT_TRUE(player);
  }

  std::vector<Job> Jobs() const {
    std::vector<Job> out;
    for (const auto& [list, missions] :
         {std::pair{"House", &gm->HouseMissions}, std::pair{"Office", &gm->OfcMissions}}) {
      for (std::size_t i = 0; i < missions->size(); ++i) {
        MissionScript* m = (*missions)[i].Get();
        out.push_back({std::string(list) + " " + std::to_string(i) + " " +
                           (m ? m->MissionName : std::string("(missing)")),
                       m});
      }
    }
    return out;
  }

  // The job as it starts: its props shown, its doors swung open, the player at its start.
  void Begin(MissionScript& m) {
    m.SetProps(true);
    for (const auto& ref : m.Doors) {
      SceneObject* door = ref.Get();
      auto* script = door ? door->GetComponent<DoorScript>() : nullptr;
      if (!script) continue;
      door->SetActive(true);
      door->SetLocalEulerAngles(script->openRotation);
    }
    player->SetActive(true);
    player->SetPosition(m.PlayerPos->Position());
    player->SetRotation(m.PlayerPos->Rotation());
  }
  void End(MissionScript& m) {
    m.SetProps(false);
    for (const auto& ref : m.Doors) {
      SceneObject* door = ref.Get();
      if (auto* script = door ? door->GetComponent<DoorScript>() : nullptr)
        door->SetLocalEulerAngles(script->closeRotation);
    }
  }

  // What the ray from eye toward target's aim point meets first (the player aside), for messages.
  std::string Blocker(const Vector3& eye, const SceneObject& target) {
    const Vector3 aim = crew::WalkPlanner::AimPoint(target, eye);
    const platform::Ray ray{eye, glm::normalize(aim - eye)};
    for (const auto& hit : engine.Physics().RaycastAll(ray, glm::length(aim - eye) + 0.3f)) {
      if (&hit.collider->Object() == player || hit.collider->Object().IsChildOf(*player)) continue;
      return hit.object->Path();
    }
    return "nothing";
  }

  // The shortest clear view of target from the connected cells within flat distance near;
  // a negative distance and a reason when there is none.
  struct View {
    float distance = -1.0f;
    std::string why;
  };
  View NearestView(crew::WalkPlanner& planner, const SceneObject& target, float near) {
    struct Spot {
      float distance;
      crew::WalkCell cell;
    };
    std::vector<Spot> spots;
    for (const crew::WalkCell& c : planner.Connected()) {
      const Vector3 eye = planner.EyeAt(c);
      if (Flat(eye, target.Position()) > near) continue;
      spots.push_back({glm::length(crew::WalkPlanner::AimPoint(target, eye) - eye), c});
    }
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Spot& a, const Spot& b) { return a.distance < b.distance; });
    for (const Spot& s : spots) {
      if (auto d = planner.ClearView(planner.EyeAt(s.cell), target, kLookDistance)) return {*d, ""};
    }
    if (spots.empty()) {
      return {-1.0f, "no walkable ground connected to the player's start lies within " +
                         std::to_string(static_cast<int>(near)) + " m"};
    }
    const Vector3 eye = planner.EyeAt(spots.front().cell);
    return {-1.0f, std::to_string(spots.size()) + " reachable spots within " +
                       std::to_string(static_cast<int>(near)) +
                       " m, none with a clear view; from the nearest, " + Place(eye) +
                       ", the view is blocked by " + Blocker(eye, target)};
  }

  void CheckTruckStart(const Job& job, crew::WalkPlanner& planner) {
    const SceneObject* marker = job.mission->VehiclePos.Get();
    ASSERT_TRUE(marker) << job.name << ": no truck start";
    const Vector3 at = marker->Position();
    auto& physics = engine.Physics();
    const auto ground = physics.Raycast({at + Vector3(0, 0.5f, 0), Vector3(0, -1, 0)}, 3.0f);
    EXPECT_TRUE(ground && ground->normal.y > 0.7f && std::abs(ground->point.y) < 0.3f)
        << job.name << ": the truck start " << Place(at) << " has no ground under it";
    const auto roof = physics.Raycast({at, Vector3(0, 1, 0)}, 50.0f);
    EXPECT_FALSE(roof) << job.name << ": the truck start " << Place(at) << " is under "
                       << (roof ? roof->object->Path() : "");
    bool near = false;
    for (const crew::WalkCell& c : planner.Connected())
      near = near || Flat(planner.FeetAt(c), at) <= kNearTruck;
    EXPECT_TRUE(near) << job.name << ": no free walk from the player's start to within "
                      << kNearTruck << " m of the truck start " << Place(at);
  }

  // The packed body lands at its spot as a box lying along the spot's x; where that box cuts
  // into a wall, a door or furniture, the physics pushes it out anywhere (through the floor, say),
  // and the body can never be carried to the truck.
  void CheckPackSpot(const Job& job, const SceneObject& body) {
    const auto* script = body.GetComponent<DeadBodyScript>();
    const SceneObject* spot = script != nullptr ? script->_PackedBody.Get() : nullptr;
    ASSERT_TRUE(spot) << job.name << ": " << body.Path() << " has no spot for its packed body";
    const Vector3 along = spot->TransformDirection(Vector3(1, 0, 0));
    for (float t : {-0.78f, -0.39f, 0.0f, 0.39f, 0.78f}) {
      const Vector3 at = spot->Position() + along * t;
      for (const platform::Collider* c : engine.Physics().OverlapSphere(at, kBagRadius)) {
        const SceneObject& o = c->Object();
        if (&o == player || o.IsChildOf(*player)) continue;
        // What is cleaned up is gone, or goes, before it matters.
        if (o.GetComponentInParent<DeadBodyScript>() ||
            o.GetComponentInParent<TrashObjectScript>() ||
            o.GetComponentInParent<BloodStainScript>())
          continue;
        ADD_FAILURE() << job.name << ": the packed body of " << body.Path() << " lands at "
                      << Place(at) << " in " << o.Path();
        return;
      }
    }
  }

  static constexpr float kBagRadius = 0.17f;

  GameManager* gm = nullptr;
  SceneObject* player = nullptr;
};

TEST_F(JobReachability, EveryJobCanBePlayedOnFoot) {
  const std::vector<Job> jobs = Jobs();
  ASSERT_FALSE(jobs.empty());
  float farthestStain = 0.0f;
  std::string farthestName;
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.name);
    ASSERT_TRUE(job.mission && job.mission->PlayerPos && job.mission->VehiclePos);
    const auto started = std::chrono::steady_clock::now();
    Begin(*job.mission);
    std::string why;
    auto planner = crew::WalkPlanner::ForPlayer(engine, why);
    ASSERT_TRUE(planner) << why;
    const std::size_t cells = planner->Connected().size();
    ASSERT_GT(cells, 0u) << job.name << ": the player's start " << Place(player->Position())
                         << " is on no walkable ground";
    for (const auto& ref : job.mission->ObjectToClean) {
      const SceneObject* o = ref.Get();
      ASSERT_TRUE(o) << job.name << ": a missing object to clean";
      const bool stain = o->GetComponent<BloodStainScript>() != nullptr;
      const bool item = o->GetComponent<DeadBodyScript>() || o->GetComponent<TrashObjectScript>();
      EXPECT_TRUE(stain || item) << job.name << ": " << o->Path()
                                 << " is not a stain, body or trash";
      const View view = NearestView(*planner, *o, stain ? kLookDistance : kNearItem);
      if (const KnownFault* known = KnownFaultOf(job.name, o->Path())) {
        EXPECT_LT(view.distance, 0.0f)
            << job.name << ": " << o->Path() << " is reachable now: take it off the known faults";
        std::printf("[ reach    ] known fault: %s: %s: %s\n", job.name.c_str(), o->Path().c_str(),
                    known->why);
      } else {
        EXPECT_GE(view.distance, 0.0f) << job.name << ": " << o->Path() << ": " << view.why;
      }
      if (o->GetComponent<DeadBodyScript>() != nullptr) CheckPackSpot(job, *o);
      if (stain && view.distance > farthestStain) {
        farthestStain = view.distance;
        farthestName = job.name + ": " + o->Path();
      }
    }
    CheckTruckStart(job, *planner);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("[ reach    ] %s: %zu cells reachable of %zu looked at, %.2f s\n", job.name.c_str(),
                cells, planner->CellsTested(), seconds);
    End(*job.mission);
  }
  std::printf("[ reach    ] the farthest stain needs a view of %.2f m (%s)\n", farthestStain,
              farthestName.c_str());
  EXPECT_LE(farthestStain, kLookDistance);
}

}  // namespace
