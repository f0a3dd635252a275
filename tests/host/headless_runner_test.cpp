// The cleanup-crew executable as a process: the headless runner's exit codes, its state dump,
// and the validate command.
#include "host/headless_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/run_exe.h"
#include "platform/app/application.h"
#include "platform/engine.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder with a small content folder: one scene with a camera and a canvas holding an
// active button and an inactive one.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("crew-runner-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "content" / "scenes");
    fs::create_directories(root / "data");
    Write("content/build.json", R"({"scenes": ["Start", "Second"]})");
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

  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

  // Runs the executable with args; returns its exit code, stderr in err.
  int Run(std::vector<std::string> args, std::string* err = nullptr) {
    const fs::path errFile = root / "stderr.txt";
    const int rc = crewtest::RunExe(args, errFile.string());
    if (err) *err = platform::ReadAllText(errFile.string()).value_or("");
    return rc;
  }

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
  const Case cases[] = {
      {R"([{"wait": 0.5}, {"tap": "Canvas/Button"}, {"frames": 3}])", 0, ""},
      {R"([{"tap": "Canvas/Missing"}])", 1, "no object 'Canvas/Missing'"},
      {R"([{"tap": "Canvas/Hidden"}])", 1, "'Canvas/Hidden' is inactive"},
      {R"([{"hold": "Canvas/Button", "seconds": 0.2}])", 0, ""},
      {R"([{"walk": [0, 1], "seconds": 0.1}, {"key": "e", "seconds": 0.1}])", 0, ""},
      {R"([{"background": true}, {"foreground": true}])", 0, ""},
      {R"([{"fly": 3}])", 2, "unknown step 'fly'"},
      {R"([{"wait": -1}])", 2, "\"wait\" needs"},
      {R"({"wait": 1})", 2, "a script is a JSON list"},
      {R"([{"wait": )", 2, "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(RunScript(c.script, &err), c.code) << c.script << "\n" << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.script << "\n" << err;
  }
}

TEST_F(RunnerTest, BadArgumentsAndBadContentExitWithTwo) {
  std::string err;
  EXPECT_EQ(Run({"--frobnicate"}, &err), 2);
  EXPECT_NE(err.find("unknown argument"), std::string::npos);
  EXPECT_EQ(Run({"--headless", "--dt", "0"}, &err), 2);
  EXPECT_EQ(Run({"--headless", "--seconds", "1", "--frames", "2"}, &err), 2);
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_EQ(Run({"--version"}), 0);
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
  EXPECT_EQ((*json)["frame"], 15);
  EXPECT_TRUE((*json)["prefs"].is_array());
  bool sawLabel = false;
  for (const auto& e : (*json)["ui"]) {
    if (e["path"] == "Canvas/Button/Label" && e.value("text", "") == "Play") sawLabel = true;
    EXPECT_NE(e["path"], "Canvas/Hidden") << "inactive objects are not listed";
  }
  EXPECT_TRUE(sawLabel) << text->substr(0, 2000);
  EXPECT_TRUE((*json)["log"].is_array());
  // The data folder got its preferences database.
  EXPECT_TRUE(fs::exists(root / "data" / "prefs.sqlite3"));
}

TEST_F(RunnerTest, ValidateReportsBrokenContent) {
  std::string err;
  EXPECT_EQ(Run({"validate", (root / "content").string()}, &err), 0) << err;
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
  const fs::path d1 = root / "d1.json", d2 = root / "d2.json", d3 = root / "d3.json";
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
  auto load = [](const fs::path& p) {
    return *platform::ParseJson(*platform::ReadAllText(p.string()));
  };
  auto hasUi = [](const platform::Json& dump, const std::string& path) {
    for (const auto& e : dump["ui"]) {
      if (e["path"] == path) return true;
    }
    return false;
  };
  const auto first = load(d1), during = load(d2), after = load(d3);
  EXPECT_EQ(first["scene"], "Consent");
  EXPECT_TRUE(hasUi(first, "Canvas/Dialog/Panel/AcceptButton"));
  EXPECT_EQ(during["scene"], "SplashScreen") << "the bar takes about two seconds";
  EXPECT_EQ(after["scene"], "Gameplay_CrimeScene");
  EXPECT_TRUE(fs::exists(root / "data" / "GameDataFile.json"));
  EXPECT_TRUE(after["gameRecord"].is_object());

  // Second launch: no dialog; the splash scene follows at once.
  Write("second.json", R"([{"frames": 3}, {"dump": ")" + d1.string() + R"("}, {"wait": 2.2}])");
  ASSERT_EQ(Run({"--headless", "--data-dir", data, "--content", content, "--script",
                 (root / "second.json").string(), "--dump-state", d3.string()},
                &err),
            0)
      << err;
  EXPECT_EQ(load(d1)["scene"], "SplashScreen");
  EXPECT_EQ(load(d3)["scene"], "Gameplay_CrimeScene");
  EXPECT_NE(err.find("Game Load Successful"), std::string::npos) << err;
}

}  // namespace

namespace {

// Asks the game to quit at a given frame, as the quit button would.
class QuitAtFrame : public platform::Component {
 public:
  int frames = 0;
  void Update() override {
    if (++frames == 30) GetEngine().App().Quit();
  }
};

TEST(RunnerInProcess, WaitsBeyondAnyFrameCountRunUntilTheGameQuits) {
  for (const char* wait : {"1e300", "9223372036854775807", "8888888888888888880.5"}) {
    platform::Engine engine(
        platform::EngineOptions{.dataFolder = {}, .echoLog = false, .randomSeed = 7});
    QuitAtFrame& quit = engine.CreateObject("Quit").AddComponent<QuitAtFrame>();
    crew::HeadlessRunner runner(engine, 1.0 / 60.0);
    std::string error;
    const auto script = platform::ParseJson(std::string("[{\"wait\": ") + wait + "}]");
    EXPECT_EQ(runner.RunScript(*script, error), 0) << wait << ": " << error;
    EXPECT_EQ(quit.frames, 30) << wait;
    engine.DestroyAll();
  }
}

}  // namespace
