// Nothing personal is written down: a run of the shipped game with a known device id, push token
// and mediation key, through consent into the gameplay scene with events and a push message,
// leaves none of the three in the engine log, the event log or the analytics file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "game/analytics/fb_analytics.h"
#include "host/game_host.h"
#include "host/headless_runner.h"
#include "platform/app/application.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/log.h"
#include "platform/prefs/prefs.h"

namespace {

const std::string kContent = std::string(CREW_SOURCE_DIR) + "/content";
const std::string kDeviceId = "d0d0cafe0000111122223333deadbeef";
const std::string kToken = "5ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7";
const std::string kSdkKey = "KNOWN-SDK-KEY-7f3a9c0e5b";

TEST(Privacy, NoDeviceIdTokenOrKeyIsWrittenDown) {
  crewtest::TempFolder data;
  // The install as an earlier run left it, and a scripted push message.
  ASSERT_TRUE(platform::WriteFileAtomic(data / "device-id", kDeviceId + "\n"));
  {
    platform::Log quiet;
    quiet.SetEcho(false);
    auto prefs = platform::Prefs::Open(data / "prefs.sqlite3", quiet);
    prefs->SetString("PushToken", kToken);
  }
  ASSERT_TRUE(platform::WriteFileAtomic(
      data / "settings.json", R"({"ads": {"mediation": {"sdkKey": ")" + kSdkKey + R"("}}})"));
  ASSERT_TRUE(platform::WriteFileAtomic(data / "push_inbox.json",
                                        R"({"from": "crew-team", "body": "Welcome back"})"));

  crew::GameHost host(crew::HostConfig{
      .dataDir = data.Path(), .contentDir = kContent, .seed = 1, .echoLog = false});
  platform::Engine& engine = host.GetEngine();
  std::vector<std::string> logged;  // every line, also those the in-memory log lets go
  engine.GetLog().AddSink([&](const platform::LogLine& line) { logged.push_back(line.text); });
  std::string error;
  ASSERT_TRUE(host.Boot(error)) << error;
  EXPECT_EQ(engine.App().DeviceUniqueIdentifier(), kDeviceId);

  crew::HeadlessRunner runner(engine, 1.0 / 60.0);
  const auto script = platform::ParseJson(
      R"([{"frames": 5}, {"tap": "Canvas/Dialog/Panel/AcceptButton"}, {"wait": 4}])");
  ASSERT_EQ(runner.RunScript(*script, error), 0) << error;
  FbAnalytics::LogEvent(engine, "user_started_Privacy_Check");
  runner.RunSeconds(10.0);
  ASSERT_EQ(engine.Scenes().ActiveScene().name, "Gameplay_CrimeScene");

  // The run did what it should: token and message received, events recorded.
  const auto has = [&](const std::string& text) {
    for (const std::string& line : logged) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("Received Registration Token: "));
  EXPECT_TRUE(has("Received a new message from: crew-team"));
  const std::string analytics = platform::ReadAllText(data / "analytics.jsonl").value_or("");
  const std::string eventLog = platform::ReadAllText(data / "EventLog.txt").value_or("");
  EXPECT_NE(analytics.find(R"("name":"login")"), std::string::npos);
  EXPECT_NE(analytics.find("user_started_Privacy_Check"), std::string::npos);
  EXPECT_NE(eventLog.find("FbAnalytics - user_started_Privacy_Check"), std::string::npos);

  for (const std::string& secret : {kDeviceId, kToken, kSdkKey}) {
    for (const std::string& line : logged) {
      EXPECT_EQ(line.find(secret), std::string::npos) << "engine log: " << line;
    }
    EXPECT_EQ(eventLog.find(secret), std::string::npos) << "EventLog.txt";
    EXPECT_EQ(analytics.find(secret), std::string::npos) << "analytics.jsonl";
  }
}

}  // namespace
