// The 2D section of the state dump: what the main orthographic camera shows of the objects a
// script can tap, in the pixels the pointer steps take.
#include "host/screen_objects.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/test_world.h"
#include "host/headless_runner.h"
#include "platform/app/dump_sections.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/screen.h"

namespace {

using platform::Json;
using platform::Vector3;

// Offers a section of its own to the dump while it lives.
class SectionOwner : public platform::Component {
 public:
  void Start() override {
    GetEngine().Context<platform::DumpSections>().Set("probe", *this, [this] {
      return Json{{"taps", taps}};
    });
  }
  int taps = 3;
};

// An 800x600 screen seen through an orthographic camera of size 5 at z = -10: 60 pixels a world
// unit, the world origin at the screen's centre.
class ScreenObjects : public crewtest::TestWorld {
 protected:
  ScreenObjects() : camera(Make("Main Camera")), cam(camera.AddComponent<platform::Camera>()) {
    engine.GetScreen().SetSize(800, 600);
    camera.SetTag("MainCamera");
    camera.SetPosition({0, 0, -10});
    cam.orthographic = true;
    cam.orthographicSize = 5;
  }

  platform::SceneObject& Box(const std::string& name, Vector3 at, Vector3 size,
                             platform::SceneObject* parent = nullptr) {
    platform::SceneObject& o = Make(name, parent);
    o.SetLocalPosition(at);
    o.AddComponent<platform::BoxCollider>(size);
    return o;
  }

  // The dump's entries by path.
  std::map<std::string, Json> Listed() {
    Json dump = Json::object();
    crew::AddScreenObjects(engine, dump);
    std::map<std::string, Json> out;
    for (const Json& e : dump.value("screen_objects", Json::array())) out[e["path"]] = e;
    return out;
  }

  platform::SceneObject& camera;
  platform::Camera& cam;
};

TEST_F(ScreenObjects, EachShownColliderWithItsPartOnTheScreen) {
  Box("Centre", {0, 0, 0}, {2, 2, 1});
  Box("Corner", {-6, 4, 0}, {2, 2, 1});  // reaches past the left edge: clipped
  platform::SceneObject& parent = Make("Shelf");
  parent.SetLocalPosition({3, -2, 0});
  parent.SetLocalScale({2, 2, 2});
  Box("Jar", {0.5f, 0, 0}, {1, 0.5f, 1}, &parent);  // at (4, -2), 2 x 1 units
  platform::SceneObject& ball = Make("Ball");
  ball.SetLocalPosition({0, 3, 0});
  ball.AddComponent<platform::SphereCollider>(0.5f);
  // Not shown: off the screen, inactive, collider off, a layer the camera skips, behind the
  // camera, no collider at all.
  Box("Far", {20, 0, 0}, {1, 1, 1});
  Box("Asleep", {1, 1, 0}, {1, 1, 1}).SetActive(false);
  Box("Off", {1, 1, 0}, {1, 1, 1}).GetComponent<platform::BoxCollider>()->SetEnabled(false);
  Box("Skipped", {1, 1, 0}, {1, 1, 1}).SetLayer(5);
  cam.cullingMask = ~(1 << 5);
  Box("Behind", {1, 1, -20}, {1, 1, 1});
  Make("Picture").SetLocalPosition({0, 0, 1});

  struct Expect {
    const char* path;
    float x, y, width, height;
  } expected[] = {
      {"Centre", 400, 300, 120, 120},
      {"Corner", 50, 60, 100, 120},  // -20..100 wide before the clip; 0..120 from the top
      {"Shelf/Jar", 640, 420, 120, 60},
      {"Ball", 400, 120, 60, 60},
  };
  const auto listed = Listed();
  ASSERT_EQ(listed.size(), std::size(expected)) << Json(listed).dump();
  for (const Expect& e : expected) {
    ASSERT_TRUE(listed.count(e.path)) << e.path;
    const Json& o = listed.at(e.path);
    EXPECT_NEAR(o["x"].get<double>(), e.x, 0.01) << e.path;
    EXPECT_NEAR(o["y"].get<double>(), e.y, 0.01) << e.path;
    EXPECT_NEAR(o["width"].get<double>(), e.width, 0.01) << e.path;
    EXPECT_NEAR(o["height"].get<double>(), e.height, 0.01) << e.path;
  }
}

// The camera moves and zooms (a pan-zoom view): the dump follows it.
TEST_F(ScreenObjects, TheCameraAndWhatItShowsAfterAPanAndAZoom) {
  Box("Item", {2, 1, 0}, {1, 1, 1});
  camera.SetPosition({2, 1, -10});
  cam.orthographicSize = 2.5f;  // 120 pixels a unit
  Json dump = Json::object();
  crew::AddScreenObjects(engine, dump);
  EXPECT_EQ(dump["camera"]["orthographicSize"], 2.5);
  EXPECT_EQ(dump["camera"]["position"], (Json{{"x", 2}, {"y", 1}, {"z", -10}}));
  ASSERT_EQ(dump["screen_objects"].size(), 1u);
  EXPECT_NEAR(dump["screen_objects"][0]["x"].get<double>(), 400, 0.01);
  EXPECT_NEAR(dump["screen_objects"][0]["width"].get<double>(), 120, 0.01);
}

// A scene seen in perspective (the gameplay scene) or with no main camera dumps as before.
TEST_F(ScreenObjects, OnlyAnOrthographicMainCameraAddsTheSection) {
  Box("Item", {0, 0, 0}, {1, 1, 1});
  cam.orthographic = false;
  Json dump = Json::object();
  crew::AddScreenObjects(engine, dump);
  EXPECT_EQ(dump, Json::object());
  cam.orthographic = true;
  camera.SetTag("Untagged");
  crew::AddScreenObjects(engine, dump);
  EXPECT_EQ(dump, Json::object());
}

// The runner's dump carries the section, and the parts the scene's components offer under
// "extra" while they live.
TEST_F(ScreenObjects, TheRunnersDumpHasThemWithTheScenesOwnSections) {
  Box("Item", {0, 0, 0}, {1, 1, 1});
  SectionOwner& owner = Make("Hunt").AddComponent<SectionOwner>();
  crew::HeadlessRunner runner(engine, 0.1);
  runner.SetGameRecordSource([] { return Json(nullptr); });
  Frames(1);
  Json dump = runner.StateDump();
  ASSERT_EQ(dump["screen_objects"].size(), 1u);
  EXPECT_EQ(dump["screen_objects"][0]["path"], "Item");
  EXPECT_EQ(dump["extra"], (Json{{"probe", {{"taps", 3}}}}));
  owner.taps = 4;
  EXPECT_EQ(runner.StateDump()["extra"]["probe"]["taps"], 4) << "read when the dump is made";
  engine.Destroy(&owner.Object());
  Frames(1);
  EXPECT_FALSE(runner.StateDump().contains("extra")) << "gone with its owner";
}

}  // namespace
