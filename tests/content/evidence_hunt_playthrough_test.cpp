// The evidence hunt played with the shipped content from a saved game that has reached the
// gameplay UI with the hunt's button (the early-game playthrough's first run, played whole on a
// data folder). The hunt is opened from its button and the offer; every item of level 1 is found
// by tapping where the state dump shows it; the reward is in the saved game record and
// "CurrentLevel" is 1; OK goes back to the gameplay scene. The hunt is opened again on level 2
// and left to run out of time: the time-up panel, no reward, the level stays, BACK goes back.
//
// The script is tests/content/evidence_hunt_playthrough.json; its "@OUT@" paths are the dumps
// checked here. Its "@FIND_EVERY_ITEM@" step stands for the taps that find the items, worked
// out here: the script is played up to that step on a copy of the saved game, and the listed
// items the dump shows are tapped where "screen_objects" shows them; then again with those taps,
// the next listed items, and so on until the level is won (the game plays the same with the
// same seed, which the rounds check). Screenshot steps ("@SHOTS@") run only when
// CREW_PLAYTHROUGH_SHOTS names a folder to copy the pictures to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "content/crash_support.h"
#include "platform/io/files.h"
#include "platform/io/json.h"

namespace {

namespace fs = std::filesystem;
using crashtest::Figure;
using crashtest::Json;
using crashtest::Load;
using crashtest::Logged;
using crashtest::Pref;
using crashtest::Shown;
using crashtest::Text;

const std::string kFindMarker = "@FIND_EVERY_ITEM@";
const std::string kComplete = "Canvas/CompletePanel";
const std::string kTimeUp = "Canvas/TimeUpPanel";
const std::string kTimer = "Canvas/TimerPanel/TimerText";
// After a tap that finds an item: the item grows, flies to its entry and the entry takes the
// next item (half a second, then a second).
constexpr double kFindSeconds = 1.6;
// A large step keeps the long waits short in frames; every wait of the hunt is longer.
const std::vector<std::string> kRunOptions = {"--seed", "1", "--dt", "0.05"};

// The shipped hunt controller's reward: {money, stars}.
std::pair<int, int> ShippedReward() {
  const Json scene = Load(crashtest::kContent + "/scenes/EvidenceHunt.json");
  for (const Json& o : scene["objects"]) {
    for (const Json& c : o.value("components", Json::array())) {
      if (c.value("type", "") == "GameManagerFH")
        return {c.value("CashReward", -1), c.value("StarReward", -1)};
    }
  }
  ADD_FAILURE() << "the shipped hunt scene has no GameManagerFH";
  return {-1, -1};
}

// Where the dump shows an object on the screen; null when it does not.
Json ScreenObject(const Json& dump, const std::string& path) {
  for (const Json& o : dump.value("screen_objects", Json::array())) {
    if (o["path"] == path) return o;
  }
  return Json();
}

class EvidenceHuntPlaythrough : public ::testing::Test {
 protected:
  void SetUp() override {
    work = tmp.Path();
    out = work + "/out";
    saved = work + "/saved";
    const char* folder = std::getenv("CREW_PLAYTHROUGH_SHOTS");
    shotsTarget = folder != nullptr ? folder : "";
    fs::create_directories(out);
    fs::create_directories(work + "/shots");
    const crashtest::Outcome first = crashtest::RunGame(
        saved, crashtest::WriteScript(work + "/first.json", crashtest::PlaythroughSteps(work)),
        work + "/first.txt");
    ASSERT_TRUE(first.Ok()) << first.Text() << "\n" << crashtest::Tail(work + "/first.txt");
    const std::string script =
        crashtest::ReadText(crashtest::kScripts + "/evidence_hunt_playthrough.json");
    std::string text = std::regex_replace(script, std::regex("@OUT@"), out);
    text = std::regex_replace(text, std::regex("@SHOTS@"), work + "/shots");
    steps = crashtest::ReadJson(text, "evidence_hunt_playthrough.json");
    ASSERT_TRUE(steps.is_array());
  }

  // Plays steps on a fresh copy of the saved game; false with the game's last words.
  ::testing::AssertionResult Play(const Json& script, const std::string& name) {
    crashtest::CopyFolder(saved, work + "/data");
    const std::string log = work + "/" + name + ".txt";
    const crashtest::Outcome played = crashtest::RunGame(
        work + "/data", crashtest::WriteScript(work + "/" + name + ".json", script), log,
        kRunOptions);
    if (played.Ok()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " " << played.Text() << "\n"
                                         << crashtest::Tail(log);
  }

  // The script's steps before the find marker, with the screenshots left out.
  Json StepsBeforeFinds() const {
    Json before = Json::array();
    for (const Json& step : steps) {
      if (step == kFindMarker) return before;
      if (!step.contains("screenshot")) before.push_back(step);
    }
    ADD_FAILURE() << "the script has no " << kFindMarker << " step";
    return before;
  }

  // The taps that find every item of the level the script's start opens (see the top).
  Json FindEveryItem();
  // The whole script with the finds in place (and the screenshots when they are kept).
  Json WholeScript(const Json& finds) {
    Json whole = Json::array();
    for (const Json& step : steps) {
      if (step == kFindMarker) {
        for (const Json& tap : finds) whole.push_back(tap);
      } else if (!step.contains("screenshot") || !shotsTarget.empty()) {
        whole.push_back(step);
      }
    }
    return whole;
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

  crewtest::TempFolder tmp;
  std::string work, out, saved, shotsTarget;
  Json steps;
};

Json EvidenceHuntPlaythrough::FindEveryItem() {
  const Json before = StepsBeforeFinds();
  const std::string probe = work + "/probe.json";
  Json finds = Json::array();
  std::set<std::string> tapped;
  for (int round = 1; round <= 20; ++round) {
    Json script = before;
    for (const Json& tap : finds) script.push_back(tap);
    script.push_back(Json{{"dump", probe}});
    EXPECT_TRUE(Play(script, "round" + std::to_string(round)));
    const Json dump = Load(probe);
    const Json& hunt = dump["extra"]["hunt"];
    if (hunt.is_null()) {
      ADD_FAILURE() << "round " << round << ": no hunt in the dump, in " << dump["scene"];
      return finds;
    }
    Json taps = Json::array();
    for (const Json& item : hunt["items"]) {
      const std::string path = item["path"].get<std::string>();
      if (tapped.count(path) && !item["found"].get<bool>())
        ADD_FAILURE() << "round " << round << ": the tap on " << path << " found nothing";
      if (!item["listed"].get<bool>() || item["found"].get<bool>() || tapped.count(path)) continue;
      const Json at = ScreenObject(dump, path);
      if (at.is_null()) {
        ADD_FAILURE() << "round " << round << ": " << path << " is listed but not on the screen";
        continue;
      }
      finds.push_back(Json{{"tap_at", {at["x"], at["y"]}}});
      finds.push_back(Json{{"wait", kFindSeconds}});
      tapped.insert(path);
      taps.push_back(path);
    }
    if (hunt["status"] == "Win") return finds;
    if (taps.empty()) {
      ADD_FAILURE() << "round " << round << ": nothing listed is left to find, the hunt is "
                    << hunt["status"] << ": " << hunt.dump();
      return finds;
    }
  }
  ADD_FAILURE() << "the level was not won in 20 rounds";
  return finds;
}

TEST_F(EvidenceHuntPlaythrough, LevelOneWonThenLevelTwoRunsOutOfTime) {
  const Json finds = FindEveryItem();
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(Play(WholeScript(finds), "playthrough"));
  KeepScreenshots();
  const auto [money, stars] = ShippedReward();
  ASSERT_GT(money, 0);

  const Json offer = Dump("00_offer");
  EXPECT_EQ(offer["scene"], "Gameplay_CrimeScene");
  EXPECT_TRUE(Shown(offer, "Canvas/Panels/EvidenceHuntOffer/PlayButton"));
  EXPECT_EQ(Pref(offer, "CurrentLevel"), Json()) << "no hunt played yet";
  const int moneyBefore = offer["gameRecord"]["Money"].get<int>();
  const int starsBefore = offer["gameRecord"]["Stars"].get<int>();

  const Json one = Dump("01_level_one");
  EXPECT_EQ(one["scene"], "EvidenceHunt");
  EXPECT_EQ(one["extra"]["hunt"]["level"], 0);
  EXPECT_EQ(one["extra"]["hunt"]["listed"].size(), 5u);
  EXPECT_EQ(one["camera"]["orthographicSize"], 5.0) << "the whole picture in view";
  const std::size_t items = one["extra"]["hunt"]["items"].size();
  EXPECT_GE(items, 10u);
  EXPECT_EQ(finds.size(), 2 * items) << "one tap for each item, and no more";
  EXPECT_TRUE(Shown(one, kTimer));
  EXPECT_FALSE(Shown(one, kComplete));

  {
    SCOPED_TRACE("level 1 won");
    const Json won = Dump("02_all_found");
    EXPECT_EQ(won["extra"]["hunt"]["status"], "Win");
    for (const Json& item : won["extra"]["hunt"]["items"]) EXPECT_TRUE(item["found"].get<bool>());
    EXPECT_TRUE(Logged(won, "[I] You won!"));

    const Json result = Dump("03_result");
    EXPECT_TRUE(Shown(result, kComplete + "/Card/BottomButtons/OkButton"));
    EXPECT_EQ(Figure(Text(result, kComplete + "/Card/MoneyRow/Amount")), money);
    EXPECT_EQ(Figure(Text(result, kComplete + "/Card/StarsRow/Amount")), stars);
    EXPECT_EQ(result["gameRecord"]["Money"], moneyBefore + money);
    EXPECT_EQ(result["gameRecord"]["Stars"], starsBefore + stars);
    EXPECT_EQ(Pref(result, "CurrentLevel"), 1);
  }
  {
    SCOPED_TRACE("back in the gameplay scene");
    const Json back = Dump("04_back");
    EXPECT_EQ(back["scene"], "Gameplay_CrimeScene");
    EXPECT_EQ(back["gameRecord"]["Money"], moneyBefore + money) << "the reward was saved";
    EXPECT_EQ(back["gameRecord"]["Stars"], starsBefore + stars);
    EXPECT_FALSE(back.contains("screen_objects")) << "the gameplay dump is as it was";
  }
  {
    SCOPED_TRACE("level 2 runs out of time");
    const Json two = Dump("05_level_two");
    EXPECT_EQ(two["scene"], "EvidenceHunt");
    EXPECT_EQ(two["extra"]["hunt"]["level"], 1);
    EXPECT_EQ(two["extra"]["hunt"]["status"], "Playing");

    const Json up = Dump("06_time_up");
    EXPECT_EQ(up["extra"]["hunt"]["status"], "TimeUp");
    EXPECT_TRUE(Shown(up, kTimeUp + "/Card/RetryButton"));
    EXPECT_TRUE(Shown(up, kTimeUp + "/Card/BackButton"));
    EXPECT_FALSE(Shown(up, kComplete));
    EXPECT_EQ(Text(up, kTimer), "0:00");
    EXPECT_TRUE(Logged(up, "[I] Time's up!"));
    EXPECT_EQ(up["gameRecord"]["Money"], moneyBefore + money) << "no reward on time-up";
    EXPECT_EQ(up["gameRecord"]["Stars"], starsBefore + stars);
    EXPECT_EQ(Pref(up, "CurrentLevel"), 1);

    const Json again = Dump("07_back_again");
    EXPECT_EQ(again["scene"], "Gameplay_CrimeScene");
    EXPECT_EQ(Pref(again, "CurrentLevel"), 1);
  }
  // The saved game on disk has the one reward.
  const Json save = Load(work + "/data/GameDataFile.json");
  EXPECT_EQ(save["Money"], moneyBefore + money);
  EXPECT_EQ(save["Stars"], starsBefore + stars);
}

}  // namespace
