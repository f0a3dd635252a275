// The headless runner in process (steps against a small world of our own), and the cleanup-crew
// executable as a process: the runner's exit codes, its state dump, and the validate command.
#include "host/headless_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/run_exe.h"
#include "common/temp_folder.h"
#include "common/test_world.h"
#include "platform/input/first_person_controller.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/services/local_ad_screen.h"
#include "platform/ui/screen.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;

// Notes the frames on which the watched keys went down, were held and came up.
class KeyProbe : public platform::Component {
 public:
  // Holds entries such as "e down" and "e up" in the order seen; two keys that change in one frame
  // are noted in the order of the list in Update.
  std::vector<std::string> events;
  // Only the edges are noted, so a key held for three frames still adds just one "down" and one
  // "up".
  void Update() override {
    auto& input = GetEngine().GetInput();
    // "w" and "up" are watched to show that movement keys do not arrive here; "e" and "return"
    // stand for the keys that should. A new key used in a test must be added to this list or its
    // events go unseen.
    for (const char* key : {"e", "w", "up", "return"}) {
      if (input.GetKeyDown(key)) events.push_back(std::string(key) + " down");
      if (input.GetKeyUp(key)) events.push_back(std::string(key) + " up");
    }
  }
};

// Shows an object in its Start, as a scene's opening dialog does.
class ShowOnStart : public platform::Component {
 public:
  // Must be set before the first frame runs, because Start uses it without a null check.
  platform::SceneObject* target = nullptr;
  void Start() override { target->SetActive(true); }
};

// A player (first-person controller with its camera) on a flat world, driven by the runner.
class InProcessRunner : public crewtest::TestWorld {
 protected:
  // The members are built in the order they are declared: player must exist before camera, which
  // becomes its child, and before fpc, which is added to it. Keep the declarations below in that
  // order.
  InProcessRunner()
      : player(Make("Player")),
        camera(Make("Main Camera", &player)),
        fpc(player.AddComponent<platform::FirstPersonController>()),
        probe(Make("Probe").AddComponent<KeyProbe>()),
        runner(engine, kDt) {
    camera.SetTag("MainCamera");
    // Eye height 1.5 matches the height of the "Target" object in the state dump test, which is
    // why looking at it gives a pitch of 0.
    camera.SetLocalPosition({0, 1.5f, 0});
    camera.AddComponent<platform::Camera>();
    // This world keeps no save record, so the runner is given a source that answers JSON null.
    runner.SetGameRecordSource([] { return Json(nullptr); });
  }

  // Parses the script, runs it and returns the runner's code: 0 done, 1 a step failed while
  // running, 2 the script was refused. EXPECT is used because ASSERT cannot return from a function
  // with a result; text that does not parse fails the test but still reaches the runner as JSON
  // null. error is overwritten on success too.
  int Run(const std::string& script, std::string* error = nullptr) {
    std::string why;
    const auto json = platform::ParseJson(script, &why);
    EXPECT_TRUE(json) << why;
    const int rc = runner.RunScript(json.value_or(Json()), why);
    if (error) *error = why;
    return rc;
  }
  Json Dump() { return runner.StateDump(); }

  // Simulated seconds per frame, so a step of 0.5 seconds lasts five frames. Frame counts and
  // distances expected in the tests follow from this value.
  static constexpr double kDt = 0.1;
  platform::SceneObject& player;
  platform::SceneObject& camera;
  platform::FirstPersonController& fpc;
  KeyProbe& probe;
  crew::HeadlessRunner runner;
};

// As in the window: W A S D and the arrows walk the player through the walking stick and are
// not keys to the game; every other key goes to the game by name, down, held, then up.
TEST_F(InProcessRunner, KeyStepsDriveThePlayerAsTheWindowKeysDo) {
  std::string error;
  // Half a second at 5 units a second is about 2.5 units, so the bound of 2.0 below leaves about
  // one frame of slack.
  ASSERT_EQ(Run(R"([{"key": "W", "seconds": 0.5}])", &error), 0) << error;
  const platform::Vector3 walked = player.Position();
  EXPECT_GT(walked.z, 2.0f) << "walked forward at 5 units a second";
  EXPECT_NEAR(walked.x, 0.0f, 1e-4f);
  ASSERT_EQ(Run(R"([{"frames": 3}])"), 0);
  // Compared exactly: any push left on the stick over these three frames would change the
  // position.
  EXPECT_EQ(player.Position(), walked) << "the stick is let go with the key";

  struct Walk {
    const char* key;
    // Only the direction expected on each axis: 1, -1, or 0 for no movement at all. The names mix
    // letters, arrow names and cases to cover the spellings a script may use.
    float dx, dz;
  } walks[] = {{"UpArrow", 0, 1}, {"s", 0, -1}, {"left", -1, 0}, {"d", 1, 0}};
  for (const Walk& w : walks) {
    const platform::Vector3 from = player.Position();
    ASSERT_EQ(Run(std::string(R"([{"key": ")") + w.key + R"(", "seconds": 0.2}])"), 0);
    const platform::Vector3 moved = player.Position() - from;
    // Each movement is reduced to its sign and compared with a tolerance of 0, so the axis that is
    // not walked must not move by even a rounding error. That works because the player still faces
    // straight along +z.
    EXPECT_NEAR(moved.x > 0 ? 1.0f : moved.x < 0 ? -1.0f : 0.0f, w.dx, 0) << w.key;
    EXPECT_NEAR(moved.z > 0 ? 1.0f : moved.z < 0 ? -1.0f : 0.0f, w.dz, 0) << w.key;
  }
  EXPECT_TRUE(probe.events.empty()) << "movement keys never reach the game as keys";

  // "Enter" reaches the game under the name "return", and a key step without "seconds" still gives
  // both a press and a release.
  ASSERT_EQ(Run(R"([{"key": "e", "seconds": 0.3}, {"key": "Enter"}])"), 0);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"e down", "e up", "return down", "return up"}));
}

TEST_F(InProcessRunner, AScriptIsCheckedWholeBeforeAnyStepRuns) {
  std::string error;
  // The bad key is in the last step, so steps 1 and 2 could have run if the script were checked as
  // it went. Steps are counted from one in messages, hence "step 3" for the entry at index 2.
  EXPECT_EQ(Run(R"([{"key": "e"}, {"wait": 1}, {"key": "hyper"}])", &error), 2);
  EXPECT_NE(error.find("step 3"), std::string::npos) << error;
  EXPECT_NE(error.find("unknown key 'hyper'; known keys: a-z"), std::string::npos) << error;
  EXPECT_EQ(engine.GetTime().frameCount, 0) << "not even the first frame ran";
  EXPECT_TRUE(probe.events.empty());
}

// The first step sees the game as it is after its first frame: what the scene shows in Start is
// there to be tapped or looked at.
TEST_F(InProcessRunner, ScriptsStartAfterTheFirstFrame) {
  platform::SceneObject& dialog = Make("Dialog");
  // Opener's Start switches the dialog on during the first frame; until then the step would meet
  // an inactive object.
  dialog.SetActive(false);
  Make("Opener").AddComponent<ShowOnStart>().target = &dialog;
  std::string error;
  EXPECT_EQ(Run(R"([{"look_at": "Dialog"}])", &error), 0) << error;
  EXPECT_EQ(engine.GetTime().frameCount, 2) << "the first frame, then the step's";
  EXPECT_EQ(Run(R"([{"frames": 1}])"), 0);
  EXPECT_EQ(engine.GetTime().frameCount, 3) << "only the very first run adds a frame";
}

TEST_F(InProcessRunner, TheStateDumpShowsThePlayerAndTheScreen) {
  engine.GetScreen().SetSize(800, 600);
  // Straight along +x from the player and level with its camera: the turn must be 90 degrees of
  // yaw and none of pitch. Walking forward then goes along +x, about 1 unit in 0.2 seconds at 5
  // units a second, while z stays at 0.
  Make("Target").SetPosition({10, 1.5f, 0});
  ASSERT_EQ(Run(R"([{"look_at": "Target"}, {"walk": [0, 1], "seconds": 0.2}])"), 0);
  const Json dump = Dump();
  EXPECT_EQ(dump["screen"], (Json{{"width", 800}, {"height", 600}}));
  const Json& p = dump["player"];
  ASSERT_TRUE(p.is_object()) << dump.dump();
  EXPECT_EQ(p["object"], "Player");
  EXPECT_NEAR(p["yaw"].get<double>(), 90.0, 1e-3) << "turned to face +x";
  EXPECT_NEAR(p["pitch"].get<double>(), 0.0, 1e-3);
  EXPECT_GT(p["position"]["x"].get<double>(), 0.5) << "walked towards the target";
  EXPECT_NEAR(p["position"]["z"].get<double>(), 0.0, 1e-3);

  ASSERT_EQ(Run(R"([{"frames": 1}])"), 0);
  engine.Destroy(&player);
  // A frame runs after Destroy and before the dump, so the engine has had its chance to take the
  // player out of the scene. The fixture's player reference must not be used after this.
  ASSERT_EQ(Run(R"([{"frames": 1}])"), 0);
  EXPECT_TRUE(Dump()["player"].is_null()) << "a scene without a player";
}

// Notes what the game sees of the pointer, the fingers and the wheel in each frame that has any,
// with points turned back to pixels from the top-left corner of the 800x600 screen.
class PointerProbe : public platform::Component {
 public:
  struct Frame {
    std::string what;  // "down", "held", "up", "fingers" or "wheel"
    // For "fingers" this is the point midway between the two; for "wheel" it is left at (0, 0) and
    // means nothing.
    platform::Vector2 at{0, 0};
    float amount = 0;  // fingers: their distance; wheel: its steps
  };
  std::vector<Frame> frames;
  // Notes at most one pointer entry a frame. Two fingers are tested first so that a pinch is not
  // noted as a mouse press, and "down" and "up" come before "held" so that the frames where a
  // press starts or ends are noted as such. The wheel is tested apart from these and can add a
  // second entry. Frames with no input add nothing, so tests can compare the whole list.
  void Update() override {
    const auto& input = GetEngine().GetInput();
    // The input counts y up from the bottom while scripts count it down from the top: a script's y
    // of 100 arrives as 500 and becomes 600 - 500 = 100 again. The 600 must stay equal to the
    // height set in ScreenSteps.
    const auto topLeft = [](platform::Vector2 p) { return platform::Vector2(p.x, 600 - p.y); };
    if (input.TouchCount() == 2) {
      const platform::Vector2 a = input.GetTouch(0).position, b = input.GetTouch(1).position;
      frames.push_back({"fingers", topLeft((a + b) * 0.5f), glm::distance(a, b)});
    } else if (input.GetMouseButtonDown(0)) {
      frames.push_back({"down", topLeft(input.MousePosition())});
    } else if (input.GetMouseButtonUp(0)) {
      frames.push_back({"up", topLeft(input.MousePosition())});
    } else if (input.GetMouseButton(0)) {
      frames.push_back({"held", topLeft(input.MousePosition())});
    }
    if (const float wheel = input.GetAxis("Mouse ScrollWheel"); wheel != 0)
      frames.push_back({"wheel", {0, 0}, wheel});
  }
};

// Counts the presses on its object's collider.
class PressCounter : public platform::Component {
 public:
  int presses = 0;
  void OnMouseDown() override { ++presses; }
};

// A 2D scene: an orthographic camera over two items with colliders, on an 800x600 screen.
class ScreenSteps : public crewtest::TestWorld {
 protected:
  // With orthographicSize as half the height of the view, 600 pixels show 10 units, or 60 pixels a
  // unit. Knife at (-3, 2) then lies at pixel (220, 180) and Phone at (4, -3) at (640, 480), each
  // 60 pixels wide, so both are on the screen and its centre is free.
  ScreenSteps() : probe(Make("Probe").AddComponent<PointerProbe>()), runner(engine, kDt) {
    engine.GetScreen().SetSize(800, 600);
    platform::SceneObject& camera = Make("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0, 0, -10});
    auto& cam = camera.AddComponent<platform::Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 5;
    for (const auto& [name, at] : {std::pair{"Knife", platform::Vector3(-3, 2, 0)},
                                   std::pair{"Phone", platform::Vector3(4, -3, 0)}}) {
      platform::SceneObject& item = Make(name);
      item.SetPosition(at);
      item.AddComponent<platform::BoxCollider>(platform::Vector3(1, 1, 1));
      // Filled in the order the items are made, Knife then Phone. The tap test pairs counters[i]
      // with entry i of the dump, so it relies on the dump listing the items in this order.
      counters.push_back(&item.AddComponent<PressCounter>());
    }
    runner.SetGameRecordSource([] { return Json(nullptr); });
  }

  // Unlike the Run of InProcessRunner, text that does not parse is not reported here; it is passed
  // to the runner as JSON null and only the returned code shows the trouble.
  int Run(const std::string& script, std::string* error = nullptr) {
    std::string why;
    const int rc = runner.RunScript(platform::ParseJson(script).value_or(Json()), why);
    if (error) *error = why;
    return rc;
  }

  static constexpr double kDt = 0.1;
  PointerProbe& probe;
  // Points at components that belong to the scene's objects; the vector does not own them.
  std::vector<PressCounter*> counters;
  crew::HeadlessRunner runner;
};

// The dump says where each item is; a tap there presses that item, and only it.
TEST_F(ScreenSteps, ATapAtWhereTheDumpShowsAnItemPressesIt) {
  // An empty list is a valid script: it runs the game's first frame, which puts the items in place
  // for the dump.
  ASSERT_EQ(Run("[]"), 0);
  const Json objects = runner.StateDump()["screen_objects"];
  ASSERT_EQ(objects.size(), 2u) << objects.dump();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const float x = objects[i]["x"].get<float>(), y = objects[i]["y"].get<float>();
    // Clears what the previous tap left, so that the size check below counts one tap only.
    probe.frames.clear();
    std::string error;
    // std::to_string keeps six decimals, well within the 1e-3 pixel allowed when the point is
    // compared below.
    ASSERT_EQ(Run("[{\"tap_at\": [" + std::to_string(x) + ", " + std::to_string(y) + "]}]", &error),
              0)
        << error;
    EXPECT_EQ(counters[i]->presses, 1) << objects[i]["path"];
    // Counts are not reset between taps: on the first pass the other item has 0 presses, on the
    // second it still has the 1 from the pass before.
    EXPECT_EQ(counters[1 - i]->presses, i == 0 ? 0 : 1) << "the other item is left alone";
    // A tap takes exactly one frame down and one frame up, with no "held" frame between them.
    ASSERT_EQ(probe.frames.size(), 2u);
    EXPECT_EQ(probe.frames[0].what, "down");
    EXPECT_EQ(probe.frames[1].what, "up");
    EXPECT_NEAR(probe.frames[0].at.x, x, 1e-3);
    EXPECT_NEAR(probe.frames[0].at.y, y, 1e-3) << "top-left pixels, as the dump gives them";
  }
  // The centre of the screen is world (0, 0), between the two items, so the total stays at the two
  // presses made above.
  ASSERT_EQ(Run(R"([{"tap_at": [400, 300]}])"), 0);
  EXPECT_EQ(counters[0]->presses + counters[1]->presses, 2) << "nothing there";
}

// A drag presses at its start, moves in even steps, one a frame, and releases at its end.
TEST_F(ScreenSteps, ADragMovesThePointerEvenlyBetweenItsPressAndRelease) {
  std::string error;
  // 0.4 seconds are four frames, so each move is a quarter of the way: (200, 100) / 4 = (50, 25).
  // With the press before the moves and the release after them that makes six frames, and the end
  // point is seen twice, once held and once let go.
  ASSERT_EQ(Run(R"([{"drag": [100, 100, 300, 200], "seconds": 0.4}])", &error), 0) << error;
  const std::vector<std::pair<std::string, platform::Vector2>> expected = {
      {"down", {100, 100}}, {"held", {150, 125}}, {"held", {200, 150}},
      {"held", {250, 175}}, {"held", {300, 200}}, {"up", {300, 200}}};
  ASSERT_EQ(probe.frames.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(probe.frames[i].what, expected[i].first) << i;
    EXPECT_NEAR(glm::distance(probe.frames[i].at, expected[i].second), 0.0f, 1e-3) << i;
  }
}

// A pinch puts two fingers about its centre and spreads them evenly; a scroll turns the wheel in
// one frame.
TEST_F(ScreenSteps, APinchSpreadsTwoFingersAndAScrollTurnsTheWheelOnce) {
  std::string error;
  // The numbers are centre x, centre y, first distance and last distance. 0.2 seconds are two
  // moves of (300 - 100) / 2 = 100 pixels: the fingers are seen at 100, 200 and 300, then once
  // more at 300 before they are gone.
  ASSERT_EQ(Run(R"([{"pinch": [400, 300, 100, 300], "seconds": 0.2}, {"scroll": -2.5}])", &error),
            0)
      << error;
  const std::vector<std::pair<std::string, float>> expected = {
      {"fingers", 100}, {"fingers", 200}, {"fingers", 300}, {"fingers", 300}, {"wheel", -2.5f}};
  ASSERT_EQ(probe.frames.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(probe.frames[i].what, expected[i].first) << i;
    EXPECT_NEAR(probe.frames[i].amount, expected[i].second, 1e-3) << i;
    // Only the first four entries are fingers; the wheel entry has no point to compare.
    if (i < 4) {
      EXPECT_NEAR(glm::distance(probe.frames[i].at, {400, 300}), 0.0f, 1e-3) << i;
    }
  }
  EXPECT_EQ(engine.GetInput().TouchCount(), 0) << "both fingers lifted";
  EXPECT_EQ(counters[0]->presses + counters[1]->presses, 0);
}

// Points are checked against the screen before the first step; a screen that shrank since
// fails the step that would leave it.
TEST_F(ScreenSteps, PointsOffTheScreenAreRefused) {
  std::string error;
  // The scroll in step 1 is valid, so an empty probe afterwards shows that the bad point in step 2
  // stopped the script before it began. 801 is one pixel past the right edge.
  EXPECT_EQ(Run(R"([{"scroll": 1}, {"tap_at": [801, 10]}])", &error), 2);
  EXPECT_NE(error.find("step 2 {\"tap_at\": [801, 10]}: the point (801, 10), off the 800x600"),
            std::string::npos)
      << error;
  EXPECT_TRUE(probe.frames.empty()) << "nothing ran";
  // ParseScript is given no screen, so it accepts the point, and the screen can be changed before
  // Run reaches the step. x = 700 fits 800 pixels but not 640. The result is 1, a step that
  // failed, rather than 2, a script that was refused.
  auto steps = crew::ParseScript(*platform::ParseJson(R"([{"tap_at": [700, 10]}])"), kDt, error);
  ASSERT_TRUE(steps) << error;
  engine.GetScreen().SetSize(640, 480);
  EXPECT_EQ(runner.Run(*steps, error), 1);
  EXPECT_NE(error.find("off the 640x480 screen"), std::string::npos) << error;
}

// --- the ad overlay
// ----------------------------------------------------------------------------------

using platform::services::LocalAdScreen;
using platform::services::Overlay;
using platform::services::OverlayKind;

// Opens an overlay of kind on the engine's ad screen whose callbacks note what they heard.
class AdStepsRunner : public InProcessRunner {
 protected:
  // The overlay is opened on the engine's own ad screen because that is where the runner's ad
  // steps and state dump look for it.
  LocalAdScreen& Screen() { return engine.Context<LocalAdScreen>(); }
  // The callbacks write to heard through this, so they must not be called once the fixture is
  // gone. With seconds left at 0 the overlay has no countdown, and an ad "wait" step on it fails.
  // The ASSERT leaves only this function, not the test that called it.
  void Open(OverlayKind kind, double seconds = 0) {
    Overlay o;
    o.kind = kind;
    o.service = "mediation";
    o.title = "An ad";
    o.secondsLeft = seconds;
    o.onClose = [this] { heard.push_back("closed"); };
    o.onFinished = [this] { heard.push_back("finished"); };
    o.onAnswer = [this](bool consent) { heard.push_back(consent ? "consent" : "decline"); };
    ASSERT_TRUE(Screen().Open(std::move(o)));
  }
  std::vector<std::string> heard;
};

// Each control answers the overlay it fits, and fails with a message on any other.
TEST_F(AdStepsRunner, AdStepsAnswerTheOverlayThatIsUp) {
  // One row is one overlay and one control tried on it. The counts follow from kDt: a countdown of
  // 2.0 seconds ends on frame 2.0 / 0.1 = 20, and one of 100 seconds is given up after 60 / 0.1 =
  // 600 frames.
  struct Row {
    OverlayKind kind;
    double seconds;
    const char* control;
    const char* outcome;  // what the overlay heard, or the error of a failed step
    // A control that works takes one frame, the default here. Rows that are turned down at once
    // set 0, as no time may pass for them.
    long frames = 1;      // frames the step ran
  } rows[] = {
      {OverlayKind::None, 0, "close", "no ad or consent form is on the screen", 0},
      {OverlayKind::Interstitial, 0, "close", "closed"},
      {OverlayKind::AppOpen, 0, "consent",
       "no consent form is on the screen (the AppOpen ad of mediation is)", 0},
      {OverlayKind::ConsentForm, 0, "close", "the consent form has no close control", 0},
      {OverlayKind::ConsentForm, 0, "consent", "consent"},
      {OverlayKind::ConsentForm, 0, "decline", "decline"},
      {OverlayKind::Interstitial, 0, "wait", "has no countdown to wait for", 0},
      {OverlayKind::Rewarded, 2.0, "wait", "finished", 20},  // the frame that ends it, no more
      {OverlayKind::RewardedInterstitial, 100, "wait", "did not end within 60 s", 600},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.control) + " " + std::to_string(static_cast<int>(row.kind)));
    // The clean-up at the end of the previous row can itself trigger callbacks, so their notes are
    // dropped here.
    heard.clear();
    // The runner's very first run adds a frame of its own. Running one step here keeps that frame
    // out of the count taken below, and out of the countdown, which is opened afterwards.
    ASSERT_EQ(Run(R"([{"frames": 1}])"), 0);  // the game's first frame has run
    if (row.kind != OverlayKind::None) Open(row.kind, row.seconds);
    const long before = engine.GetTime().frameCount;
    std::string error;
    const int rc = Run(std::string(R"([{"ad": ")") + row.control + R"("}])", &error);
    EXPECT_EQ(engine.GetTime().frameCount - before, row.frames);
    // The rows do not state the expected code. A row that holds an error text still fails if the
    // step succeeds, because the callbacks note only "closed", "finished", "consent" or "decline".
    if (rc == 0) {
      // Checked first because back() on an empty vector is undefined.
      ASSERT_FALSE(heard.empty());
      EXPECT_EQ(heard.back(), row.outcome);
    } else {
      EXPECT_EQ(rc, 1);
      EXPECT_NE(error.find(row.outcome), std::string::npos) << error;
    }
    // A failed step leaves its overlay up. Close deals with an ad and Answer with the consent
    // form; both are called, whichever is there, so that the next row starts with an empty screen.
    Screen().Close();
    Screen().Answer(false);
    EXPECT_FALSE(Screen().HasOverlay());
  }
}

// Like a player, a script cannot reach the game under an ad or the consent form.
TEST_F(AdStepsRunner, PointerStepsFailWhileAnOverlayIsUp) {
  std::string error;
  Open(OverlayKind::Interstitial);
  EXPECT_EQ(Run(R"([{"tap": "Player"}])", &error), 1);
  EXPECT_NE(error.find("the Interstitial ad of mediation covers the screen; answer it first with "
                       "{\"ad\": \"close\"}"),
            std::string::npos)
      << error;
  // The close must take effect within the script, as the steps after it run in the same call and
  // would otherwise meet the ad.
  EXPECT_EQ(Run(R"([{"ad": "close"}, {"look_at": "Player"}, {"key": "e"}])", &error), 0) << error;
  Open(OverlayKind::ConsentForm);
  // The consent form has no close control, so the message has to offer both of its answers
  // instead.
  EXPECT_EQ(Run(R"([{"hold": "Player", "seconds": 1}])", &error), 1);
  EXPECT_NE(error.find("the consent form of mediation covers the screen; answer it first with "
                       "{\"ad\": \"consent\"} or {\"ad\": \"decline\"}"),
            std::string::npos)
      << error;
}

TEST_F(AdStepsRunner, TheStateDumpShowsTheOverlayAndTheBanners) {
  // With nothing shown both entries are still present, as null and an empty list, so a reader of
  // the dump need not test for missing keys.
  EXPECT_EQ(Dump()["ads"], (Json{{"overlay", nullptr}, {"banners", Json::array()}}));
  platform::services::ShownBanner banner;
  banner.id = "ads/banner/1";
  banner.service = "ads";
  banner.position = platform::services::AdPosition::TopRight;
  banner.text = "Buy a mop";
  Screen().ShowBanner(banner);
  Open(OverlayKind::Rewarded, 3.0);
  ASSERT_EQ(Run(R"([{"wait": 1}])"), 0);
  const Json ads = Dump()["ads"];
  EXPECT_EQ(ads["overlay"]["kind"], "Rewarded");
  EXPECT_EQ(ads["overlay"]["service"], "mediation");
  EXPECT_EQ(ads["overlay"]["title"], "An ad");
  // Eleven frames of 0.1 seconds have run down the countdown: 3.0 - 1.1 = 1.9, written here as 2.0
  // - kDt.
  EXPECT_NEAR(ads["overlay"]["secondsLeft"].get<double>(), 2.0 - kDt, 1e-6)
      << "the script's first frame and ten more have run";
  // The whole entry is compared, so this also fixes what is left out: the banner's text is not in
  // the dump. "format" was not set above and comes from the banner's default.
  EXPECT_EQ(ads["banners"], (Json::array({Json{{"id", "ads/banner/1"},
                                               {"service", "ads"},
                                               {"format", "Banner"},
                                               {"position", "TopRight"}}})));
}

// A scratch folder with a small content folder: one scene with a camera and a canvas holding an
// active button and an inactive one.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() /
           ("crew-runner-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended without TearDown may have left under the same name.
    fs::remove_all(root);
    fs::create_directories(root / "content" / "scenes");
    fs::create_directories(root / "data");
    Write("content/build.json", R"({"scenes": ["Start", "Second"]})");
    // Label has raycastTarget off so that it does not take the tap meant for the Button beneath
    // it. Hidden is a full button that differs by being inactive, so a failed tap on it can only
    // be blamed on that.
    Write("content/scenes/Start.json", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -5],
       "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
       "children": [
         {"name": "Button", "components": [
            {"type": "RectTransform", "sizeDelta": [300, 100]},
            {"type": "Image"}, {"type": "Button"}],
          "children": [{"name": "Label", "components": [
            {"type": "RectTransform"}, {"type": "Text", "text": "Play", "raycastTarget": false}]}]},
         {"name": "Hidden", "active": false, "components": [
            {"type": "RectTransform", "sizeDelta": [300, 100]}, {"type": "Image"}, {"type": "Button"}]}
       ]}
    ]})");
    Write("content/scenes/Second.json", R"({"objects": [{"name": "Floor"}]})");
  }
  void TearDown() override { fs::remove_all(root); }

  // Replaces any file of that name. The folder must already exist, since a stream does not create
  // folders. The temporary stream is closed at the end of the statement, so the text is on hand
  // before an executable is started to read it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

  // Runs the executable with args; returns its exit code, stderr in err.
  int Run(std::vector<std::string> args, std::string* err = nullptr) {
    const fs::path errFile = root / "stderr.txt";
    const int rc = crewtest::RunExe(args, errFile.string());
    // A file that cannot be read gives an empty string, so a test that looks for a message fails
    // on its check instead of crashing.
    if (err) *err = platform::ReadAllText(errFile.string()).value_or("");
    return rc;
  }

  // Runs the script against the small content folder; extra is put after the standard arguments.
  // script.json is written anew for each call, so calls can follow one another in one test.
  int RunScript(const std::string& script, std::string* err = nullptr,
                std::vector<std::string> extra = {}) {
    Write("script.json", script);
    std::vector<std::string> args = {"--headless",
                                     "--data-dir",
                                     (root / "data").string(),
                                     "--content",
                                     (root / "content").string(),
                                     "--script",
                                     (root / "script.json").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args, err);
  }

  fs::path root;
};

TEST_F(RunnerTest, ExitCodes) {
  struct Case {
    const char* script;
    int code;
    const char* message;
  };
  // The codes are 0 for a finished script, 1 for a step that failed while running and 2 for a
  // script that was refused. The missing object followed by the unknown step 'fly' gives 2, not 1,
  // because the whole script is checked before its first tap. The drag to (1280, 720) passes while
  // x = 1281 does not, so the far edge still counts as on the screen.
  const Case cases[] = {
      {R"([{"wait": 0.5}, {"tap": "Canvas/Button"}, {"frames": 3}])", 0, ""},
      {R"([{"tap": "Canvas/Missing"}])", 1, "no object 'Canvas/Missing'"},
      {R"([{"tap": "Canvas/Hidden"}])", 1, "'Canvas/Hidden' is inactive"},
      {R"([{"hold": "Canvas/Button", "seconds": 0.2}])", 0, ""},
      {R"([{"walk": [0, 1], "seconds": 0.1}, {"key": "e", "seconds": 0.1}])", 0, ""},
      {R"([{"background": true}, {"foreground": true}])", 0, ""},
      {R"([{"ad": "close"}])", 1, "no ad or consent form is on the screen"},
      {R"([{"ad": "later"}])", 2, "\"ad\" takes \"close\", \"consent\""},
      {R"([{"fly": 3}])", 2, "unknown step 'fly'"},
      {R"([{"wait": -1}])", 2, "\"wait\" needs"},
      {R"([{"frames": 1}, {"tap": "Canvas/Button", "wait": 1}])", 2,
       "step 2 {\"tap\": \"Canvas/Button\", \"wait\": 1}: two actions in one step, 'tap' and "
       "'wait'"},
      {R"([{"key": "hyper"}])", 2, "unknown key 'hyper'; known keys:"},
      {R"([{"wait": 1e300}])", 2, "\"wait\" needs a number of seconds"},
      {R"([{"frames": 1e300}])", 2, "\"frames\" needs a whole number"},
      {R"([{"tap": "Canvas/Missing"}, {"fly": 3}])", 2, "unknown step 'fly'"},
      {R"([{"tap_at": [640, 360]}, {"drag": [0, 0, 1280, 720], "seconds": 0.1}, {"scroll": 2},
           {"pinch": [640, 360, 50, 200], "seconds": 0.1}])",
       0, ""},
      {R"([{"frames": 1}, {"tap_at": [1281, 0]}])", 2, "off the 1280x720 screen"},
      {R"({"wait": 1})", 2, "a script is a JSON list"},
      {R"([{"wait": )", 2, "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(RunScript(c.script, &err), c.code) << c.script << "\n" << err;
    // An empty message is found in any text, so the rows that succeed are checked by their exit
    // code alone.
    EXPECT_NE(err.find(c.message), std::string::npos) << c.script << "\n" << err;
  }
}

TEST_F(RunnerTest, BadArgumentsAndBadContentExitWithTwo) {
  std::string err;
  EXPECT_EQ(Run({"--frobnicate"}, &err), 2);
  EXPECT_NE(err.find("unknown argument"), std::string::npos);
  EXPECT_EQ(Run({"--headless", "--dt", "0"}, &err), 2);
  // Both options set the length of the run, so giving the two together is refused even though each
  // is valid alone.
  EXPECT_EQ(Run({"--headless", "--seconds", "1", "--frames", "2"}, &err), 2);
  // Each entry needs at least two arguments, as the failure message below prints args[0] and
  // args[1]. The entries cover options that do not go together, --script without --headless, and
  // values that read as numbers but cannot serve as times, such as nan.
  const std::vector<std::string> refused[] = {
      {"validate", "--headless"},           {"--headless", "--fullscreen"},
      {"--headless", "--seconds", "1e300"}, {"--headless", "--seconds", "nan"},
      {"--headless", "--dt", "1e-300"},     {"--script", "s.json"},
  };
  for (const auto& args : refused) {
    EXPECT_EQ(Run(args, &err), 2) << args[0] << " " << args[1];
    EXPECT_NE(err.find("cleanup-crew: "), std::string::npos) << err;
  }
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_EQ(Run({"--version"}), 0);
  // Replaces the good build.json with one that has an unknown key, so the same kind of run that
  // works elsewhere in this fixture must now stop with 2.
  Write("content/build.json", R"({"scenes": ["Start"], "bogus": 1})");
  EXPECT_EQ(Run({"--headless", "--data-dir", (root / "data").string(), "--content",
                 (root / "content").string(), "--frames", "1"},
                &err),
            2);
}

TEST_F(RunnerTest, StateDumpShowsSceneFramesUiAndPreferences) {
  const fs::path dump = root / "dump.json";
  std::string err;
  ASSERT_EQ(
      RunScript(R"([{"frames": 10}])", &err, {"--dump-state", dump.string(), "--frames", "5"}), 0)
      << err;
  auto text = platform::ReadAllText(dump.string());
  ASSERT_TRUE(text);
  auto json = platform::ParseJson(*text);
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["scene"], "Start");
  EXPECT_EQ((*json)["frame"], 16) << "the game's first frame, the script's 10, then 5";
  EXPECT_TRUE((*json)["prefs"].is_array());
  bool sawLabel = false;
  for (const auto& e : (*json)["ui"]) {
    // Not each entry need have a text, so value() supplies an empty default where indexing a
    // missing key would not be allowed.
    if (e["path"] == "Canvas/Button/Label" && e.value("text", "") == "Play") sawLabel = true;
    EXPECT_NE(e["path"], "Canvas/Hidden") << "inactive objects are not listed";
  }
  // Prints only the start of the dump on failure, to keep the test's output short.
  EXPECT_TRUE(sawLabel) << text->substr(0, 2000);
  EXPECT_TRUE((*json)["log"].is_array());
  EXPECT_EQ((*json)["ads"], (Json{{"overlay", nullptr}, {"banners", Json::array()}}));
  // The data folder got its preferences database.
  EXPECT_TRUE(fs::exists(root / "data" / "prefs.sqlite3"));
}

TEST_F(RunnerTest, ValidateReportsBrokenContent) {
  std::string err;
  EXPECT_EQ(Run({"validate", (root / "content").string()}, &err), 0) << err;
  // The fault is put in the second scene, which a plain start would not load, so validate has to
  // read beyond the first one. It exits with 1 for faulty content; 2 is for a folder that is no
  // content folder at all.
  Write("content/scenes/Second.json",
        R"({"objects": [{"name": "Floor", "components": [{"type": "Nope"}]}]})");
  EXPECT_EQ(Run({"validate", (root / "content").string()}, &err), 1);
}

// The shipped start-up as a player meets it: the first launch asks for consent and reaches the
// gameplay scene about two seconds after accepting, with the save file written; a second launch
// passes straight through.
TEST_F(RunnerTest, FirstAndSecondLaunchOfTheShippedGame) {
  const std::string content = std::string(CREW_SOURCE_DIR) + "/content";
  const std::string data = (root / "data").string();
  // d1 and d2 are written by dump steps during the script, d3 by --dump-state when the run ends.
  // The second launch writes d1 and d3 again.
  const fs::path d1 = root / "d1.json", d2 = root / "d2.json", d3 = root / "d3.json";
  // The script catches the game at three moments: the dialog after two frames, the splash scene
  // 1.8 seconds after accepting, and the gameplay scene at 1.8 + 0.5 = 2.3 seconds. The waits lie
  // on either side of the two seconds the bar takes, so a change to that time means changing them.
  Write("first.json",
        R"([{"frames": 2}, {"dump": ")" + d1.string() +
            R"("}, {"tap": "Canvas/Dialog/Panel/AcceptButton"}, {"wait": 1.8}, {"dump": ")" +
            d2.string() + R"("}, {"wait": 0.5}])");
  std::string err;
  ASSERT_EQ(Run({"--headless", "--data-dir", data, "--content", content, "--script",
                 (root / "first.json").string(), "--dump-state", d3.string()},
                &err),
            0)
      << err;
  // Both results are used without a check, so call this only for a dump that a successful run has
  // written.
  auto load = [](const fs::path& p) {
    return *platform::ParseJson(*platform::ReadAllText(p.string()));
  };
  // Inactive objects are not listed in the dump, so finding a path here means that the object is
  // active, not merely that it exists.
  auto hasUi = [](const platform::Json& dump, const std::string& path) {
    for (const auto& e : dump["ui"]) {
      if (e["path"] == path) return true;
    }
    return false;
  };
  // All three must be read before the second launch, which overwrites two of the files.
  const auto first = load(d1), during = load(d2), after = load(d3);
  EXPECT_EQ(first["scene"], "Consent");
  EXPECT_TRUE(hasUi(first, "Canvas/Dialog/Panel/AcceptButton"));
  EXPECT_EQ(during["scene"], "SplashScreen") << "the bar takes about two seconds";
  EXPECT_EQ(after["scene"], "Gameplay_CrimeScene");
  EXPECT_TRUE(fs::exists(root / "data" / "GameDataFile.json"));
  EXPECT_TRUE(after["gameRecord"].is_object());

  // Second launch: no dialog; the splash scene follows at once.
  Write("second.json", R"([{"frames": 3}, {"dump": ")" + d1.string() + R"("}, {"wait": 2.2}])");
  // The same data folder is what makes this a second launch; with a fresh one the consent dialog
  // would come up again.
  ASSERT_EQ(Run({"--headless", "--data-dir", data, "--content", content, "--script",
                 (root / "second.json").string(), "--dump-state", d3.string()},
                &err),
            0)
      << err;
  EXPECT_EQ(load(d1)["scene"], "SplashScreen");
  EXPECT_EQ(load(d3)["scene"], "Gameplay_CrimeScene");
  EXPECT_NE(err.find("Game Load Successful"), std::string::npos) << err;
}

// The consent dialog is there for the script's very first step.
TEST_F(RunnerTest, AFirstStepTapsTheShippedConsentDialog) {
  const fs::path dump = root / "dump.json";
  // There is no "frames" step before the tap, so it depends on the runner having run the game's
  // first frame by itself. Three seconds leave ample time for the two-second splash.
  Write("first.json", R"([{"tap": "Canvas/Dialog/Panel/AcceptButton"}, {"wait": 3}])");
  std::string err;
  ASSERT_EQ(Run({"--headless", "--data-dir", (root / "data").string(), "--content",
                 std::string(CREW_SOURCE_DIR) + "/content", "--script",
                 (root / "first.json").string(), "--dump-state", dump.string()},
                &err),
            0)
      << err;
  // A missing dump becomes an empty text, which does not parse, so the ASSERT below covers both a
  // missing and a broken file.
  const auto state = platform::ParseJson(platform::ReadAllText(dump.string()).value_or(""));
  ASSERT_TRUE(state);
  EXPECT_EQ((*state)["scene"], "Gameplay_CrimeScene");
  EXPECT_EQ((*state)["player"]["object"], "Player");
  // No --window is given here, so this is the default screen size.
  EXPECT_EQ((*state)["screen"], (platform::Json{{"width", 1280}, {"height", 720}}));
}

TEST_F(RunnerTest, AScriptThatCannotBeReadSaysWhy) {
  fs::create_directories(root / "folder.json");
  // 5 << 20 is 5242880 spaces, and the two brackets make 5242882 bytes, over the limit of 4194304.
  // The text is otherwise a valid empty script, so only its size can be the reason for refusing
  // it.
  Write("big.json", "[" + std::string(5 << 20, ' ') + "]");
  // The forty brackets are properly closed; it is the depth of nesting that the parser turns down.
  Write("deep.json", std::string(40, '[') + std::string(40, ']'));
  struct Case {
    std::string script;
    const char* message;
  } cases[] = {
      {(root / "missing.json").string(), "No such file or directory"},
      {(root / "folder.json").string(), "it is a folder, not a regular file"},
      {(root / "big.json").string(), "is too large: 5242882 bytes, at most 4194304"},
      {(root / "deep.json").string(), "the script is not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Run({"--headless", "--data-dir", (root / "data").string(), "--content",
                   (root / "content").string(), "--script", c.script},
                  &err),
              2)
        << c.script;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.script << "\n" << err;
    // The message must also name the file, so that the user can tell which path was wrong.
    EXPECT_NE(err.find(c.script), std::string::npos) << err;
  }
}

TEST_F(RunnerTest, ValidateSaysWhenAFolderIsNoContentFolder) {
  Write("a-file", "x");
  fs::create_directories(root / "empty");
  struct Case {
    std::string dir;
    const char* message;
  } cases[] = {
      {(root / "missing").string(), "there is no folder"},
      {(root / "a-file").string(), "is not a folder"},
      {(root / "empty").string(), "is not a content folder: it has no build.json"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Run({"validate", c.dir}, &err), 2) << c.dir;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.dir << "\n" << err;
    // The folder may be given as a plain argument or through --content, and both forms must end
    // with the same code.
    EXPECT_EQ(Run({"validate", "--content", c.dir}), 2) << c.dir;
  }
}

// A data folder the run cannot use is an error, not a run whose progress silently goes nowhere.
// (A folder without write permission is checked in process: root writes anywhere.)
TEST_F(RunnerTest, AnUnusableDataFolderStopsTheRun) {
  // a-file serves both rows: as the data folder itself, and as the parent of one. No folder can be
  // made beneath a regular file, even by root, so the second row fails under any user.
  Write("a-file", "x");
  struct Case {
    std::string dir;
    const char* message;
  } cases[] = {
      {(root / "a-file").string(), "is a file, not a folder"},
      {(root / "a-file/data").string(), "cannot create the folder"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Run({"--headless", "--data-dir", c.dir, "--content", (root / "content").string(),
                   "--frames", "1"},
                  &err),
              2)
        << c.dir;
    EXPECT_NE(err.find("the data folder cannot be used"), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.dir << "\n" << err;
  }
  // The refused runs must not have replaced or emptied the file that stood in the way.
  EXPECT_EQ(platform::ReadAllText((root / "a-file").string()), "x");
}

// Only regular files are replaced by a dump or screenshot; anything else on the name is refused
// and left as it was (given on the command line: before the run; in a step: when it runs).
TEST_F(RunnerTest, DumpTargetsThatAreNotFilesAreRefused) {
  // Opening a FIFO for writing normally blocks until someone reads from it, so the target's type
  // has to be checked before it is opened; otherwise this test would hang rather than fail.
  const std::string fifo = (root / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // The folder is given something inside so that the last check can tell whether it was removed
  // and made again.
  fs::create_directories(root / "folder/inside");
  const std::string data = (root / "data").string(), content = (root / "content").string();
  for (const std::string& target : {fifo, (root / "folder").string()}) {
    for (const char* option : {"--dump-state", "--screenshot"}) {
      std::string err;
      EXPECT_EQ(Run({"--headless", "--data-dir", data, "--content", content, "--frames", "1",
                     option, target},
                    &err),
                2)
          << option << " " << target;
      EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    }
  }
  std::string err;
  // The same target named in a step gives 1, since it is found out only when the step runs.
  EXPECT_EQ(RunScript(R"([{"dump": ")" + fifo + R"("}])", &err), 1);
  EXPECT_NE(err.find("it is a FIFO, not a regular file"), std::string::npos) << err;
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(root / "folder/inside"));
}

TEST_F(RunnerTest, TheWindowSizeIsTheHeadlessScreen) {
  const fs::path dump = root / "dump.json";
  std::string err;
  // An empty script is enough, as the first frame still runs and the dump is written at the end.
  // 640x480 differs from the default 1280x720, so the check below cannot pass by chance.
  ASSERT_EQ(RunScript("[]", &err, {"--window", "640x480", "--dump-state", dump.string()}), 0)
      << err;
  const auto state = platform::ParseJson(platform::ReadAllText(dump.string()).value_or(""));
  ASSERT_TRUE(state);
  EXPECT_EQ((*state)["screen"], (platform::Json{{"width", 640}, {"height", 480}}));
  EXPECT_TRUE((*state)["player"].is_null()) << "this scene has no player";
}

}  // namespace
