// The walk planner and the runner's walk_to step in a small world built here: a floor, a wall
// with a doorway, a crate behind the wall, a stain on the floor and a closed box with a coin
// inside. The player is the game's: a character controller with a first-person controller and
// its camera at eye height.
#include "host/walk_planner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/test_world.h"
#include "host/headless_runner.h"
#include "platform/input/first_person_controller.h"
#include "platform/input/input.h"
#include "platform/io/json.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace {

using platform::Vector3;

constexpr float kWallZ = 3.0f;
constexpr float kGapFrom = 2.0f;  // the doorway runs from x = 2 to x = 3.1
constexpr float kGapTo = 3.1f;

class WalkWorld : public crewtest::TestWorld {
 protected:
  WalkWorld()
      : player(Make("Player")),
        camera(Make("Main Camera", &player)),
        controller(player.AddComponent<platform::CharacterController>()),
        fpc(player.AddComponent<platform::FirstPersonController>()),
        runner(engine, kDt) {
    // As in the game: 1.8 m tall, the object 1 m above the feet, the eye 1.62 m.
    player.SetPosition({0, 1.0f, 0});
    controller.SetRadius(0.35f);
    controller.SetHeight(1.8f);
    controller.SetCenter({0, -0.1f, 0});
    fpc.walkingSpeed = 4.0f;
    camera.SetTag("MainCamera");
    camera.SetLocalPosition({0, 0.62f, 0});
    camera.AddComponent<platform::Camera>();
    runner.SetGameRecordSource([] { return platform::Json(nullptr); });

    Box("Ground", {0, -0.1f, 0}, {30, 0.2f, 30});
    // The wall across the floor at z = 3, 2.5 m high, with a doorway.
    Box("WallLeft", {(-8.0f + kGapFrom) / 2, 1.25f, kWallZ}, {kGapFrom + 8.0f, 2.5f, 0.2f});
    Box("WallRight", {(kGapTo + 8.0f) / 2, 1.25f, kWallZ}, {8.0f - kGapTo, 2.5f, 0.2f});
    Box("Crate", {-1.0f, 0.25f, 6.0f}, {0.5f, 0.5f, 0.5f});
    // Blood on the floor: a flat box lying on it, lower than a step.
    platform::SceneObject& stain = Box("Stain", {-3.0f, 0.05f, -2.0f}, {1.1f, 1.1f, 0.06f});
    stain.SetEulerAngles({90, 0, 0});
    // A closed box, 2 m a side, its walls 0.2 m thick, with a lid.
    const Vector3 c(-5.0f, 0, -5.0f);
    Box("VaultN", c + Vector3(0, 1.25f, 1.0f), {2.2f, 2.5f, 0.2f});
    Box("VaultS", c + Vector3(0, 1.25f, -1.0f), {2.2f, 2.5f, 0.2f});
    Box("VaultE", c + Vector3(1.0f, 1.25f, 0), {0.2f, 2.5f, 2.2f});
    Box("VaultW", c + Vector3(-1.0f, 1.25f, 0), {0.2f, 2.5f, 2.2f});
    Box("VaultLid", c + Vector3(0, 2.6f, 0), {2.2f, 0.2f, 2.2f});
    Box("Coin", c + Vector3(0, 0.1f, 0), {0.2f, 0.2f, 0.2f});
    Frames(1);
  }

  platform::SceneObject& Box(const std::string& name, const Vector3& at, const Vector3& size) {
    platform::SceneObject& o = Make(name);
    o.SetPosition(at);
    o.AddComponent<platform::BoxCollider>(size);
    return o;
  }

  crew::WalkPlanner Planner() {
    std::string why;
    auto planner = crew::WalkPlanner::ForPlayer(engine, why);
    EXPECT_TRUE(planner) << why;
    return std::move(*planner);
  }

  int Run(const std::string& script, std::string* error = nullptr) {
    std::string why;
    const auto json = platform::ParseJson(script, &why);
    EXPECT_TRUE(json) << why;
    const int rc = runner.RunScript(json.value_or(platform::Json()), why);
    if (error) *error = why;
    return rc;
  }

  // The object the camera's centre ray meets first, "" for none.
  std::string InSight() {
    const platform::Ray ray{camera.Position(), camera.Forward()};
    const auto hit = engine.Physics().Raycast(ray, 10.0f);
    return hit ? hit->object->Name() : "";
  }

  static constexpr double kDt = 1.0 / 30.0;
  platform::SceneObject& player;
  platform::SceneObject& camera;
  platform::CharacterController& controller;
  platform::FirstPersonController& fpc;
  crew::HeadlessRunner runner;
};

TEST_F(WalkWorld, ThePlannerTakesItsMeasuresFromThePlayer) {
  crew::WalkPlanner planner = Planner();
  EXPECT_FLOAT_EQ(planner.Shape().radius, 0.35f);
  EXPECT_FLOAT_EQ(planner.Shape().height, 1.8f);
  EXPECT_NEAR(planner.Shape().eyeHeight, 1.62f, 0.05f);
  EXPECT_EQ(planner.Columns(), 480) << "0.125 m cells over 60 m";

  // Walkable: open floor, the doorway, floor with a low stain on it, the middle of the closed
  // box (free, only cut off); not: in or beside a wall, or off the ground's edge.
  struct Case {
    Vector3 at;
    bool walkable;
  } cases[] = {
      {{0, 0, 0}, true},          {{2.55f, 0, kWallZ}, true},     {{-3.0f, 0, -2.0f}, true},
      {{0, 0, kWallZ}, false},    {{0, 0, kWallZ - 0.3f}, false}, {{-5.0f, 0, -5.0f}, true},
      {{-5.0f, 0, -4.1f}, false}, {{20.0f, 0, 0}, false},
  };
  for (const Case& c : cases) {
    const auto cell = planner.CellAt(c.at);
    ASSERT_TRUE(cell);
    EXPECT_EQ(planner.Walkable(*cell), c.walkable) << c.at.x << ", " << c.at.z;
  }
  // The stain's ground is its top: a little over the floor, within a step.
  EXPECT_NEAR(planner.FeetAt(*planner.CellAt({-3.0f, 0, -2.0f})).y, 0.08f, 0.01f);

  // The inside of the box is walkable but not connected to where the player stands.
  EXPECT_TRUE(planner.IsConnected(*planner.CellAt({kGapFrom + 0.55f, 0, kWallZ + 2})));
  EXPECT_FALSE(planner.IsConnected(*planner.CellAt({-5.0f, 0, -5.0f})));
}

TEST_F(WalkWorld, AFlatStainIsAimedAtJustAboveItsFace) {
  const platform::SceneObject& stain = *engine.FindByPath("Stain");
  const Vector3 aim = crew::WalkPlanner::AimPoint(stain, {0, 1.6f, 0});
  EXPECT_NEAR(aim.x, -3.0f, 1e-4f);
  EXPECT_NEAR(aim.y, 0.05f + 0.03f + 0.02f, 1e-4f) << "above the top face";
  const Vector3 crate = crew::WalkPlanner::AimPoint(*engine.FindByPath("Crate"), {0, 1.6f, 0});
  EXPECT_NEAR(glm::length(crate - Vector3(-1.0f, 0.25f, 6.0f)), 0.0f, 1e-4f) << "its centre";

  crew::WalkPlanner planner = Planner();
  EXPECT_FALSE(planner.ClearView({0, 1.62f, 0}, stain, 2.5f)) << "out of reach";
  EXPECT_TRUE(planner.ClearView({0, 1.62f, 0}, stain, 10.0f));
  EXPECT_FALSE(planner.ClearView({-1.0f, 1.62f, 0}, *engine.FindByPath("Crate"), 10.0f))
      << "the wall is in the way";
}

TEST_F(WalkWorld, ARouteBehindTheWallGoesThroughTheDoorway) {
  crew::WalkPlanner planner = Planner();
  std::string why;
  const auto route = planner.RouteTo(*engine.FindByPath("Crate"), 2.5f, why);
  ASSERT_TRUE(route) << why;
  ASSERT_GE(route->waypoints.size(), 3u) << "straight lines to the doorway, through, on";
  bool throughTheGap = false;
  for (std::size_t i = 1; i < route->waypoints.size(); ++i) {
    const Vector3 a = route->waypoints[i - 1];
    const Vector3 b = route->waypoints[i];
    if ((a.z - kWallZ) * (b.z - kWallZ) > 0) continue;  // this leg does not cross the wall
    const float x = a.x + (b.x - a.x) * (kWallZ - a.z) / (b.z - a.z);
    throughTheGap = x > kGapFrom + 0.3f && x < kGapTo - 0.3f;
  }
  EXPECT_TRUE(throughTheGap);
  EXPECT_TRUE(planner.ClearView(planner.EyeAt(route->goal), *engine.FindByPath("Crate"), 2.5f));
  // The same world plans the same walk.
  crew::WalkPlanner again = Planner();
  const auto second = again.RouteTo(*engine.FindByPath("Crate"), 2.5f, why);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->waypoints, route->waypoints);
}

TEST_F(WalkWorld, WalkToWalksThroughTheDoorwayAndLooksAtTheTarget) {
  std::string error;
  ASSERT_EQ(Run(R"([{"walk_to": "Crate"}])", &error), 0) << error;
  const Vector3 at = player.Position();
  EXPECT_GT(at.z, kWallZ) << "on the crate's side of the wall";
  EXPECT_LE(glm::length(camera.Position() - Vector3(-1.0f, 0.25f, 6.0f)), 2.5f);
  EXPECT_NEAR(at.y, 1.0f, 0.1f) << "walked on the floor";
  EXPECT_EQ(InSight(), "Crate");

  // Nearer, a stain on the floor: the centre of the view rests on it.
  ASSERT_EQ(Run(R"([{"walk_to": "Stain", "within": 2}])", &error), 0) << error;
  EXPECT_LE(glm::length(camera.Position() - Vector3(-3.0f, 0.1f, -2.0f)), 2.0f);
  EXPECT_EQ(InSight(), "Stain");
}

TEST_F(WalkWorld, WalkToFailsWithAMessageNamingTheObject) {
  Make("Away").SetActive(false);
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {R"([{"walk_to": "Vault/Coin"}])", "no object 'Vault/Coin' in the loaded scenes"},
      {R"([{"walk_to": "Away"}])", "object 'Away' is inactive"},
      {R"([{"walk_to": "Coin"}])",
       "cannot walk to 'Coin': no walkable way leads to a spot within 2.5 m with a clear view"},
      {R"([{"walk_to": "Crate", "seconds": 0.5}])", "'Crate' was not reached within"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Run(c.script, &error), 1) << c.script;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << "\n" << error;
  }
  EXPECT_EQ(engine.GetInput().Joystick(), platform::Vector2(0, 0)) << "the stick let go";
}

}  // namespace
