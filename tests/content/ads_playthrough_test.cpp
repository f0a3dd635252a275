// The ads played through the shipped game on the local ad services, with data folders whose
// settings.json makes the ads fill. The early-game playthrough's first run, played whole on quiet
// ad settings, is the saved game the revive and interstitial runs start from.
//  - reward: a fresh data folder plays the first run up to its finished first job; the
//    double-reward video is started and closed before its countdown ends: nothing is paid.
//  - revive: the next job runs out of time; the fail panel's video is watched to its end and
//    closed: the job runs again with the revive's time, and the video is in analytics.jsonl.
//  - interstitial: the safe house is left alone for a minute: the "3 2 1" panel counts down,
//    the interstitial covers the game and is closed.
// Two counts of ten minutes of play follow: the ad loads asked for while every load fails
// (bounded by the controllers' back-off), and the interstitials shown at a fill rate of 1.
//
// The script is tests/content/ads_playthrough.json, one list of steps per run; its "@OUT@"
// paths are the dumps checked here. Screenshot steps ("@SHOTS@") run only when
// CREW_PLAYTHROUGH_SHOTS names a folder to copy the pictures to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "content/crash_support.h"
#include "platform/io/files.h"
#include "platform/io/json.h"

namespace {

namespace fs = std::filesystem;
using crashtest::Json;
using crashtest::Load;
using crashtest::Logged;
using crashtest::SecondsOf;
using crashtest::Shown;
using crashtest::Text;

const std::string kFirstRunMarker = "@FIRST_RUN_TO_JOB_DONE@";
const std::string kTicksMarker = "@DUMP_EVERY_HALF_SECOND@";
constexpr int kTicks = 30;  // 15 seconds of dumps around the first timed interstitial
const std::string kFail = "Canvas/Panels/FailPanel";
const std::string kTimer = "Canvas/ControlsPanel/MissionTimer/Time";
const std::string kCountdown = "TimeBaseInterAds/AdTimerCanvas/AdLoadingTimer/Card/Timer";
const std::string kRewardedUnit = "crew-mediation-rewarded";
const std::string kInterstitialUnit = "crew-mediation-interstitial";

// Ads that fill, with no consent form; the formats listed always fail to load.
std::string FillingAds(const Json& failing) {
  return Json{{"ads",
               {{"consentRequired", false},
                {"fillRate", 1},
                {"loadLatencySeconds", 0.2},
                {"rewardedSeconds", 2},
                {"fail", failing}}}}
      .dump();
}

// The overlay's kind in a dump, "" when none is up.
std::string Overlay(const Json& dump) {
  const Json& o = dump["ads"]["overlay"];
  return o.is_null() ? "" : o["kind"].get<std::string>();
}

// The events of a data folder's analytics.jsonl, in order.
std::vector<Json> Events(const std::string& dataDir) {
  std::vector<Json> events;
  std::string line;
  for (char c : crashtest::ReadText(dataDir + "/analytics.jsonl")) {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (!line.empty()) events.push_back(crashtest::ReadJson(line, "analytics line " + line));
    line.clear();
  }
  return events;
}

int CountNamed(const std::vector<Json>& events, const std::string& name) {
  int n = 0;
  for (const Json& e : events) n += e.value("name", "") == name ? 1 : 0;
  return n;
}

// Impressions ("ad_impression") of an ad unit.
int Impressions(const std::vector<Json>& events, const std::string& unit) {
  int n = 0;
  for (const Json& e : events) {
    if (e.value("name", "") == "ad_impression" && e["params"].value("ad_unit_name", "") == unit)
      ++n;
  }
  return n;
}

class AdsPlaythrough : public ::testing::Test {
 protected:
  void SetUp() override {
    work = tmp.Path();
    out = work + "/out";
    saved = work + "/saved";
    const char* folder = std::getenv("CREW_PLAYTHROUGH_SHOTS");
    shotsTarget = folder != nullptr ? folder : "";
    for (const char* sub :
         {"/out/reward", "/out/revive", "/out/interstitial", "/out/ticks", "/shots"}) {
      fs::create_directories(work + sub);
    }
    std::string text = crashtest::ReadText(crashtest::kScripts + "/ads_playthrough.json");
    text = std::regex_replace(text, std::regex("@OUT@"), out);
    text = std::regex_replace(text, std::regex("@SHOTS@"), work + "/shots");
    parts = crashtest::ReadJson(text, "ads_playthrough.json");
    ASSERT_TRUE(parts.is_object());
  }

  // The saved game of the first run played whole on quiet ad settings.
  void Seed() {
    const crashtest::Outcome first = crashtest::RunGame(
        saved, crashtest::WriteScript(work + "/first.json", crashtest::PlaythroughSteps(work)),
        work + "/first.txt");
    ASSERT_TRUE(first.Ok()) << first.Text() << "\n" << crashtest::Tail(work + "/first.txt");
  }

  // A script part with its markers filled in and, unless kept, no screenshots.
  Json Part(const std::string& name) const {
    Json steps = Json::array();
    for (const Json& step : parts[name]) {
      if (step == kFirstRunMarker) {
        const Json stop = {{"dump", out + "/first/17_job_done.json"}};
        for (const Json& s : crashtest::PlaythroughSteps(out, stop)) steps.push_back(s);
      } else if (step == kTicksMarker) {
        for (int i = 0; i < kTicks; ++i) {
          steps.push_back(Json{{"wait", 0.5}});
          steps.push_back(Json{{"dump", out + "/ticks/" + std::to_string(i) + ".json"}});
        }
      } else if (!step.contains("screenshot") || !shotsTarget.empty()) {
        steps.push_back(step);
      }
    }
    return steps;
  }

  // Plays steps on dataDir (from a copy of the saved game unless fresh) with the given ad
  // settings; false with the game's last words.
  ::testing::AssertionResult Play(const Json& script, const std::string& name,
                                  const std::string& adSettings, bool fresh = false,
                                  const std::vector<std::string>& extra = {}) {
    const std::string data = work + "/data_" + name;
    if (fresh) {
      fs::create_directories(data);
    } else {
      crashtest::CopyFolder(saved, data);
    }
    if (!platform::WriteFileAtomic(data + "/settings.json", adSettings + "\n").ok)
      return ::testing::AssertionFailure() << "cannot write the settings of " << name;
    const std::string log = work + "/" + name + ".txt";
    const crashtest::Outcome played = crashtest::RunGame(
        data, crashtest::WriteScript(work + "/" + name + ".json", script), log, extra);
    if (played.Ok()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " " << played.Text() << "\n"
                                         << crashtest::Tail(log, 30);
  }

  void KeepScreenshots() const {
    if (shotsTarget.empty()) return;
    fs::create_directories(shotsTarget);
    for (const auto& entry : fs::directory_iterator(work + "/shots")) {
      fs::copy_file(entry.path(), fs::path(shotsTarget) / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
  Json Dump(const std::string& name) const { return Load(out + "/" + name + ".json"); }
  std::string Data(const std::string& name) const { return work + "/data_" + name; }

  void CheckReward();
  void CheckRevive();
  void CheckInterstitial();

  crewtest::TempFolder tmp;
  std::string work, out, saved, shotsTarget;
  Json parts;
};

void AdsPlaythrough::CheckReward() {
  SCOPED_TRACE("the double-reward video closed early");
  const Json done = Dump("reward/00_job_done");
  ASSERT_TRUE(Shown(done, "Canvas/Panels/CompletePanel/Card/BottomButtons/DoubleButton"));
  const int money = done["gameRecord"]["Money"].get<int>();
  const Json video = Dump("reward/01_video");
  EXPECT_EQ(Overlay(video), "Rewarded");
  EXPECT_GT(video["ads"]["overlay"]["secondsLeft"].get<double>(), 0.0) << "not yet granted";
  for (const char* name : {"reward/02_closed_early", "reward/03_later"}) {
    const Json after = Dump(name);
    EXPECT_EQ(Overlay(after), "") << name;
    EXPECT_EQ(after["gameRecord"]["Money"], money) << name << ": no second payment";
    EXPECT_FALSE(Logged(after, "[I] Giving Reward here")) << name;
  }
  EXPECT_EQ(Load(Data("reward") + "/GameDataFile.json")["Money"], money);
  const std::vector<Json> events = Events(Data("reward"));
  EXPECT_EQ(Impressions(events, kRewardedUnit), 1) << "the video was shown once";
  EXPECT_EQ(CountNamed(events, "user_watched_rewarded_ad"), 1);
}

void AdsPlaythrough::CheckRevive() {
  SCOPED_TRACE("the revive video watched to its end");
  const Json failed = Dump("revive/01_failed");
  ASSERT_TRUE(Shown(failed, kFail + "/Card/ReviveVideoButton"));
  const int money = failed["gameRecord"]["Money"].get<int>();
  EXPECT_EQ(Overlay(Dump("revive/02_video")), "Rewarded");
  const Json ended = Dump("revive/03_video_ended");
  EXPECT_EQ(Overlay(ended), "Rewarded") << "the video stays until it is closed";
  EXPECT_TRUE(Logged(ended, "[I] Giving Reward here"));
  const Json revived = Dump("revive/04_revived");
  EXPECT_EQ(Overlay(revived), "");
  EXPECT_FALSE(Shown(revived, kFail));
  EXPECT_EQ(revived["gameRecord"]["Money"], money) << "the video revives for free";
  EXPECT_EQ(revived["gameRecord"]["InMission"], true);
  const int left = SecondsOf(Text(revived, kTimer));
  EXPECT_GE(left, 175);
  EXPECT_LE(left, 180);
  const Json running = Dump("revive/05_timer_running");
  EXPECT_LT(SecondsOf(Text(running, kTimer)), left) << "the job runs again";
  EXPECT_FALSE(Shown(running, kFail));
  const std::vector<Json> events = Events(Data("revive"));
  EXPECT_EQ(Impressions(events, kRewardedUnit), 1);
  EXPECT_EQ(CountNamed(events, "user_watched_rewarded_ad"), 1);
  int failedEvents = 0;
  for (const Json& e : events) failedEvents += e.value("name", "").rfind("user_failed_", 0) == 0;
  EXPECT_EQ(failedEvents, 1) << "the job failed once";
}

void AdsPlaythrough::CheckInterstitial() {
  SCOPED_TRACE("the timed interstitial");
  int countdownAt = -1, overlayAt = -1;
  std::vector<std::string> countdown;
  for (int i = 0; i < kTicks; ++i) {
    const Json tick = Dump("ticks/" + std::to_string(i));
    if (Shown(tick, kCountdown)) {
      if (countdownAt < 0) countdownAt = i;
      const std::string text = Text(tick, kCountdown);
      if (countdown.empty() || countdown.back() != text) countdown.push_back(text);
    }
    if (overlayAt < 0 && Overlay(tick) == "Interstitial") overlayAt = i;
  }
  ASSERT_GE(countdownAt, 0) << "no \"3 2 1\" panel in the minute's last seconds";
  EXPECT_EQ(countdown, (std::vector<std::string>{"3", "2", "1"}));
  ASSERT_GT(overlayAt, countdownAt) << "the interstitial comes after the countdown";
  const Json shown = Dump("ticks/" + std::to_string(overlayAt));
  EXPECT_EQ(shown["ads"]["overlay"]["service"], "mediation");
  EXPECT_FALSE(Shown(shown, kCountdown));
  EXPECT_EQ(Overlay(Dump("interstitial/closed")), "");
  const std::vector<Json> events = Events(Data("interstitial"));
  EXPECT_EQ(Impressions(events, kInterstitialUnit), 1);
  EXPECT_EQ(CountNamed(events, "user_watched_interstitial_ad"), 1);
}

TEST_F(AdsPlaythrough, DoubleRewardClosedEarlyReviveWatchedAndTheTimedInterstitial) {
  ASSERT_TRUE(Play(Part("reward"), "reward", FillingAds({"Interstitial", "AppOpen"}), true));
  CheckReward();
  Seed();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Play(Part("revive"), "revive", FillingAds({"Interstitial", "AppOpen"})));
  CheckRevive();
  ASSERT_TRUE(Play(Part("interstitial"), "interstitial", FillingAds({"AppOpen"})));
  CheckInterstitial();
  KeepScreenshots();
}

// Ten minutes of play from the saved game's safe house, counted from the dump at the end.
constexpr double kTenMinutes = 600.0;

// Every load fails: each ad slot tries again after 2, 4, 8, 16, 32 and then 64 seconds (the
// answer's latency only adds to that), so its n-th request comes at least
// 2 + 4 + ... = 126 s + 64 s per request past the seventh after its first: in 600 s at most 7 +
// floor((600 - 126) / 64) = 14 requests of each service and format.
constexpr int kMostRequestsPerFormat = 14;

TEST_F(AdsPlaythrough, EveryLoadFailingAsksBoundedlyOftenInTenMinutes) {
  Seed();
  ASSERT_FALSE(HasFatalFailure());
  const Json script = Json::array({Json{{"frames", 2}}, Json{{"wait", kTenMinutes}},
                                   Json{{"dump", out + "/ten_minutes_failing.json"}}});
  ASSERT_TRUE(
      Play(script, "failing",
           R"({"ads": {"consentRequired": false, "fillRate": 0, "loadLatencySeconds": 0.5}})",
           false, {"--dt", "0.05"}));
  const Json dump = Dump("ten_minutes_failing");
  const Json& requests = dump["ads"]["requests"];
  ASSERT_TRUE(requests.is_object()) << dump["ads"].dump();
  int total = 0;
  for (const auto& [key, count] : requests.items()) {
    EXPECT_LE(count.get<int>(), kMostRequestsPerFormat) << key;
    total += count.get<int>();
  }
  EXPECT_GE(requests.size(), 5u) << "both services were asked: " << requests.dump();
  std::cout << "ad loads asked in ten minutes, every load failing: " << total << " "
            << requests.dump() << "\n";
}

// Filled interstitials: after each close the timer runs its 60 seconds again and the "3 2 1"
// panel three more. The run closes each one 63.5 s after the last close and checks that none
// was up 62 s after it; a close with no interstitial up ends the run with a failure.
TEST_F(AdsPlaythrough, AFilledInterstitialEveryMinuteOfPlay) {
  Seed();
  ASSERT_FALSE(HasFatalFailure());
  Json script = Json::array({Json{{"frames", 2}}});
  double at = 0.0;
  int shown = 0;
  for (double next = 63.5; next <= kTenMinutes; next += 63.5, ++shown) {
    script.push_back(Json{{"wait", next - 1.5 - at}});
    script.push_back(Json{{"dump", out + "/before_" + std::to_string(shown) + ".json"}});
    script.push_back(Json{{"wait", 1.5}});
    script.push_back(Json{{"dump", out + "/shown_" + std::to_string(shown) + ".json"}});
    script.push_back(Json{{"ad", "close"}});
    at = next;
  }
  script.push_back(Json{{"wait", kTenMinutes - at}});
  ASSERT_TRUE(Play(script, "filled", FillingAds({"AppOpen"}), false, {"--dt", "0.05"}));
  for (int i = 0; i < shown; ++i) {
    EXPECT_EQ(Overlay(Dump("before_" + std::to_string(i))), "") << i;
    EXPECT_EQ(Overlay(Dump("shown_" + std::to_string(i))), "Interstitial") << i;
  }
  EXPECT_EQ(Impressions(Events(Data("filled")), kInterstitialUnit), shown);
  std::cout << "interstitials shown in ten minutes of play at a fill rate of 1: " << shown << "\n";
}

}  // namespace
