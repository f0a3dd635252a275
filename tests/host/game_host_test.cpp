// The game host's start: the data folder it needs, and what it reads from one it cannot write.
#include "host/game_host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/run_exe.h"
#include "common/temp_folder.h"
#include "common/unprivileged.h"
#include "host/headless_runner.h"
#include "platform/app/settings.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/log.h"
#include "platform/services/fake_ad_network.h"
#include "platform/services/local_ad_network.h"
#include "platform/services/local_ad_screen.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_mediation.h"
#include "platform/services/local_push.h"
#include "platform/services/service_set.h"

namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(CREW_SOURCE_DIR) + "/content";

crew::HostConfig Config(const std::string& data, bool requireWritable) {
  return crew::HostConfig{.dataDir = data,
                          .contentDir = kContent,
                          .seed = 1,
                          .echoLog = false,
                          .requireWritableData = requireWritable};
}

// Locks a folder and everything in it for writing, readable by everyone.
void MakeReadOnly(const crewtest::TempFolder& tmp, const std::string& folder) {
  ::chmod(tmp.Path().c_str(), 0755);
  for (const auto& entry : fs::directory_iterator(folder)) ::chmod(entry.path().c_str(), 0444);
  ::chmod(folder.c_str(), 0555);
}

TEST(GameHost, AFolderThatIsNoFolderIsRefused) {
  crewtest::TempFolder tmp;
  ASSERT_TRUE(platform::WriteFileAtomic(tmp / "file", "x"));
  for (const std::string& dir : {tmp / "file", tmp / "file/below"}) {
    for (bool requireWritable : {false, true}) {
      crew::GameHost host(Config(dir, requireWritable));
      std::string error;
      EXPECT_FALSE(host.Boot(error)) << dir;
      EXPECT_NE(error.find("the data folder cannot be used"), std::string::npos) << error;
    }
  }
}

// A folder the host cannot write: the headless runner refuses it; a player's game starts with
// an error in the log and still reads what is there.
TEST(GameHost, AFolderThatCannotBeWrittenIsRefusedOnlyWhenRequired) {
  crewtest::TempFolder tmp;
  fs::create_directories(tmp / "data");
  MakeReadOnly(tmp, tmp / "data");
  const int status = crewtest::RunUnprivileged([&] {
    {
      crew::GameHost host(Config(tmp / "data", true));
      std::string error;
      if (host.Boot(error)) return 1;
      if (error.find("cannot create files in the folder") == std::string::npos) return 2;
    }
    crew::GameHost host(Config(tmp / "data", false));
    std::string error;
    if (!host.Boot(error)) return 3;
    if (!host.GetEngine().GetLog().Contains("The data folder is read-only",
                                            platform::LogLevel::Error))
      return 4;
    return 0;
  });
  EXPECT_EQ(status, 0);
}

// The consent answered on an earlier start is still known when the data folder has become
// read-only: the dialog is not shown again.
TEST(GameHost, AReadOnlyFolderKeepsTheConsentAnswer) {
  crewtest::TempFolder tmp;
  const std::string data = tmp / "data";
  {
    const std::string script = tmp / "accept.json";
    ASSERT_TRUE(platform::WriteFileAtomic(
        script, R"([{"tap": "Canvas/Dialog/Panel/AcceptButton"}, {"wait": 0.5}])"));
    ASSERT_EQ(crewtest::RunExe(
                  {"--headless", "--data-dir", data, "--content", kContent, "--script", script}),
              0);
  }
  MakeReadOnly(tmp, data);
  const int status = crewtest::RunUnprivileged([&] {
    crew::GameHost host(Config(data, false));
    std::string error;
    if (!host.Boot(error)) return 1;
    crew::HeadlessRunner runner(host.GetEngine(), 1.0 / 60);
    runner.RunFrames(3);
    const platform::Json dump = runner.StateDump();
    if (dump["scene"] != "SplashScreen") return 2;
    return 0;
  });
  EXPECT_EQ(status, 0) << "2: the consent dialog was shown again";
}

// Every run gets the local services (ads on its own ad screen, analytics, push). A service a
// caller set before the start stays.
TEST(GameHost, ARunStartsWithTheLocalServices) {
  namespace services = platform::services;
  crewtest::TempFolder tmp;
  crew::GameHost host(Config(tmp / "data", true));
  auto fake = std::make_shared<services::FakeAdNetwork>();
  host.GetEngine().Context<services::ServiceSet>().ads = fake;
  std::string error;
  ASSERT_TRUE(host.Boot(error)) << error;
  const auto& set = host.GetEngine().Context<services::ServiceSet>();
  EXPECT_EQ(set.ads, fake);
  EXPECT_NE(dynamic_cast<services::LocalMediation*>(set.mediation.get()), nullptr);
  EXPECT_NE(dynamic_cast<services::LocalAnalytics*>(set.analytics.get()), nullptr);
  EXPECT_NE(dynamic_cast<services::LocalPush*>(set.push.get()), nullptr);
  EXPECT_FALSE(host.GetEngine().GetLog().Contains("Ad settings"))
      << "the shipped ad settings are sound";

  crew::GameHost plain(Config(tmp / "other", true));
  ASSERT_TRUE(plain.Boot(error)) << error;
  auto* network = dynamic_cast<services::LocalAdNetwork*>(
      plain.GetEngine().Context<services::ServiceSet>().ads.get());
  ASSERT_NE(network, nullptr);
  EXPECT_TRUE(network->AdSettings().consentRequired) << "read from the shipped settings";
}

// The shipped game's mediation service, with the data folder's settings over the content's,
// played through the runner: a rewarded video waited for and closed grants once, then hides.
TEST(GameHost, TheLocalServicesPlayThroughTheRunner) {
  namespace services = platform::services;
  crewtest::TempFolder tmp;
  ASSERT_TRUE(platform::MakeFolder(tmp / "data"));
  ASSERT_TRUE(platform::WriteFileAtomic(
      tmp / "data/settings.json",
      R"({"ads": {"consentRequired": false, "loadLatencySeconds": 0.1, "rewardedSeconds": 1}})"));
  crew::GameHost host(Config(tmp / "data", true));
  std::string error;
  ASSERT_TRUE(host.Boot(error)) << error;
  platform::Engine& engine = host.GetEngine();
  services::MediationService& mediation = *engine.Context<services::ServiceSet>().mediation;
  std::vector<std::string> heard;
  mediation.rewardedEvents.onLoaded.ConnectUnowned(
      [&](const std::string& unit, const auto&) { heard.push_back("loaded " + unit); });
  mediation.rewardedEvents.onRewardReceived.ConnectUnowned(
      [&](const std::string&, const auto&, const auto&) { heard.push_back("reward"); });
  mediation.rewardedEvents.onHidden.ConnectUnowned(
      [&](const std::string&, const auto&) { heard.push_back("hidden"); });

  crew::HeadlessRunner runner(engine, 1.0 / 60);
  mediation.SetSdkKey(engine.GetSettings().GetString("ads.mediation.sdkKey"));
  mediation.Initialize();
  runner.RunFrames(10);
  ASSERT_TRUE(mediation.IsInitialized());
  mediation.LoadRewardedAd("crew-mediation-rewarded");
  runner.RunFrames(10);
  ASSERT_EQ(heard, (std::vector<std::string>{"loaded crew-mediation-rewarded"}));
  mediation.ShowRewardedAd("crew-mediation-rewarded");
  EXPECT_EQ(runner.StateDump()["ads"]["overlay"]["secondsLeft"], 1.0);
  const auto script = platform::ParseJson(R"([{"ad": "wait"}, {"ad": "close"}])");
  ASSERT_EQ(runner.RunScript(*script, error), 0) << error;
  EXPECT_EQ(heard,
            (std::vector<std::string>{"loaded crew-mediation-rewarded", "reward", "hidden"}));
  EXPECT_TRUE(runner.StateDump()["ads"]["overlay"].is_null());
}

// A frame runs the ad screen's countdown on real time (also while the game is paused by a time
// scale of 0); when an overlay comes up the game lets go of what it held.
TEST(GameHost, AFrameRunsTheAdCountdownAndAnOverlayTakesThePointer) {
  namespace services = platform::services;
  platform::Engine engine(
      platform::EngineOptions{.dataFolder = "", .echoLog = false, .randomSeed = 3});
  platform::Input& input = engine.GetInput();
  input.InjectPointerDown({10, 10});
  crew::RunFrame(engine, 0.1);
  ASSERT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(crew::AdOverlayUp(engine));

  engine.GetTime().timeScale = 0;
  int finished = 0;
  services::Overlay video;
  video.kind = services::OverlayKind::Rewarded;
  video.secondsLeft = 0.25;
  video.onFinished = [&] { ++finished; };
  ASSERT_TRUE(engine.Context<services::LocalAdScreen>().Open(video));
  EXPECT_TRUE(crew::AdOverlayUp(engine));
  crew::RunFrame(engine, 0.1);
  crew::RunFrame(engine, 0.1);
  EXPECT_TRUE(input.GetMouseButtonUp(0)) << "let go the frame after the overlay came";
  EXPECT_EQ(finished, 0);
  crew::RunFrame(engine, 0.1);
  EXPECT_EQ(finished, 1);
}

}  // namespace
