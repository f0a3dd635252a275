// The whole game played through with the shipped content from a fresh data folder, by the
// shortened script tools/demo/make_script.py writes with --short (committed as
// full_game_short.json; a CMake test keeps it up to date with the generator): the consent and
// notices, the four safe-house missions, a hero skill, one evidence-hunt level, the House jobs in
// board order with one left to run out of time and revived, the Office list once two jobs are
// done and its first job, and one product of each store kind bought as the money comes in.
//
// Each stage ends with a state dump "@OUT@/NN_stage.json"; the record after each is checked
// against the one before it: what the stage pays (the job's reward and the bonuses the record
// says it earns, the hunt's reward) and what it costs (the store's prices, the skill's stars,
// the revive's price on the fail panel). The "@FIND_EVERY_ITEM@" step is filled in as the
// evidence-hunt playthrough does: the script is played up to it, and the listed items the dump
// shows are tapped where its screen_objects put them, round after round, until the level is won.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "content/crash_support.h"
#include "platform/io/json.h"

namespace {

namespace fs = std::filesystem;
using crashtest::Figure;
using crashtest::Json;
using crashtest::Pref;
using crashtest::Shown;
using crashtest::Text;

const std::string kMarker = "@FIND_EVERY_ITEM@";
// The seed make demo plays with, at the window's time step (bodies land where a player sees
// them fall; a coarser step lets them fall elsewhere).
const std::vector<std::string> kRunOptions = {"--seed", "7"};

// The objects of a scene file by path.
void Index(const Json& o, const std::string& parent, std::map<std::string, Json>& out) {
  const std::string path =
      parent.empty() ? o["name"].get<std::string>() : parent + "/" + o["name"].get<std::string>();
  out[path] = o;
  for (const Json& c : o.value("children", Json::array())) Index(c, path, out);
}

Json ComponentOf(const Json& object, const std::string& type) {
  for (const Json& c : object.value("components", Json::array())) {
    if (c.value("type", "") == type) return c;
  }
  return Json();
}

// A job of the board as the shipped scene has it.
struct Job {
  std::string mode;
  int index = 0;
  int money = 0;
  int stars = 0;
};

// What the stages pay and cost, read from the shipped scenes.
struct Shipped {
  std::map<std::string, Job> jobs;  // by the stage name's slug of the job's name
  int huntCash = 0, huntStars = 0;
  int skillPrice = 0, skillPower = 0;
  std::map<std::string, Json> catalogues;  // record list name -> catalogue entries

  static std::string Slug(const std::string& name) {
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? std::tolower(c) : '_';
    return out;
  }

  Shipped() {
    std::map<std::string, Json> objects;
    const Json gameplay = crashtest::Load(crashtest::kContent + "/scenes/Gameplay_CrimeScene.json");
    for (const Json& o : gameplay["objects"]) Index(o, "", objects);
    const Json manager = ComponentOf(objects["Managers/GameManager"], "GameManager");
    for (const auto& [mode, field] :
         {std::pair{"House", "HouseMissions"}, {"Office", "OfcMissions"}}) {
      int index = 0;
      for (const Json& ref : manager[field]) {
        std::string path = ref.get<std::string>().substr(1);
        path = path.substr(0, path.find(':'));
        const Json mission = ComponentOf(objects[path], "MissionScript");
        jobs[Slug(mission["MissionName"].get<std::string>())] = {
            mode, index++, mission.value("MoneyReward", 0), mission.value("StarsReward", 0)};
      }
    }
    const std::string pages = "Canvas/Panels/Computer/ComputerPanel/Screen/Pages/";
    const Json skills = ComponentOf(objects[pages + "HeroPage/SkillsPanel"], "HeroSkillsScript");
    skillPrice = skills["Skills_Data"][0]["price"].get<int>();
    skillPower = skills["Skills_Data"][0]["PowerToGive"].get<int>();
    const Json tools = ComponentOf(objects[pages + "StorePage/ToolsPanel"], "StoreToolsScript");
    const Json house =
        ComponentOf(objects[pages + "StorePage/SafeHousePanel"], "SafeHousePanelScript");
    const Json cars = ComponentOf(objects[pages + "StorePage/TrucksPanel"], "CarsPanelScript");
    catalogues = {{"Sponges", tools["Sponge_Data"]},     {"Mops", tools["Mops_Data"]},
                  {"TrashBins", tools["TrashBin_Data"]}, {"Buckets", tools["Bucket_Data"]},
                  {"Washers", tools["Washer_Data"]},     {"Walls", house["Walls_Data"]},
                  {"Floors", house["Floors_Data"]},      {"Cars", cars["Cars_Data"]}};
    const Json huntScene = crashtest::Load(crashtest::kContent + "/scenes/EvidenceHunt.json");
    for (const Json& o : huntScene["objects"]) {
      std::map<std::string, Json> hunt;
      Index(o, "", hunt);
      for (const auto& [path, object] : hunt) {
        const Json c = ComponentOf(object, "GameManagerFH");
        if (c.is_null()) continue;
        huntCash = c.value("CashReward", -1);
        huntStars = c.value("StarReward", -1);
      }
    }
  }
};

class FullGame : public ::testing::Test {
 protected:
  void SetUp() override {
    work = tmp.Path();
    out = work + "/out";
    fs::create_directories(out);
    const Json steps = crashtest::LoadScript(crashtest::kScripts + "/full_game_short.json", out);
    ASSERT_TRUE(steps.is_array());
    for (const Json& step : steps) {
      if (!step.contains("screenshot")) script.push_back(step);
    }
  }

  // Plays steps on a fresh data folder; false with the game's last words.
  ::testing::AssertionResult Play(const Json& steps, const std::string& name) {
    const std::string data = work + "/" + name + "_data";
    fs::remove_all(data);
    const std::string log = work + "/" + name + ".txt";
    const crashtest::Outcome played = crashtest::RunGame(
        data, crashtest::WriteScript(work + "/" + name + ".json", steps), log, kRunOptions);
    if (played.Ok()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " " << played.Text() << "\n"
                                         << crashtest::Tail(log);
  }

  Json FindEveryItem();
  Json WholeScript(const Json& finds) const {
    Json whole = Json::array();
    for (const Json& step : script) {
      if (step == kMarker) {
        for (const Json& tap : finds) whole.push_back(tap);
      } else {
        whole.push_back(step);
      }
    }
    return whole;
  }

  crewtest::TempFolder tmp;
  std::string work, out;
  Json script = Json::array();
};

Json FullGame::FindEveryItem() {
  Json before = Json::array();
  for (const Json& step : script) {
    if (step == kMarker) break;
    before.push_back(step);
  }
  EXPECT_LT(before.size(), script.size()) << "the script has no " << kMarker << " step";
  const std::string probe = work + "/probe.json";
  Json finds = Json::array();
  std::set<std::string> tapped;
  for (int round = 1; round <= 20; ++round) {
    Json steps = before;
    for (const Json& tap : finds) steps.push_back(tap);
    steps.push_back(Json{{"dump", probe}});
    EXPECT_TRUE(Play(steps, "round"));
    const Json dump = crashtest::Load(probe);
    const Json& hunt = dump["extra"]["hunt"];
    if (hunt.is_null()) {
      ADD_FAILURE() << "round " << round << ": no hunt in the dump, in " << dump["scene"];
      return finds;
    }
    if (hunt["status"] == "Win") return finds;
    std::map<std::string, Json> shown;
    for (const Json& o : dump.value("screen_objects", Json::array())) shown[o["path"]] = o;
    bool tappedAny = false;
    for (const Json& item : hunt["items"]) {
      const std::string path = item["path"].get<std::string>();
      if (!item["listed"].get<bool>() || item["found"].get<bool>() || tapped.count(path)) continue;
      if (!shown.count(path)) {
        ADD_FAILURE() << path << " is listed but not on the screen";
        continue;
      }
      finds.push_back(Json{{"tap_at", {shown[path]["x"], shown[path]["y"]}}});
      finds.push_back(Json{{"wait", 1.0}});
      tapped.insert(path);
      tappedAny = true;
    }
    if (!tappedAny) {
      ADD_FAILURE() << "round " << round << ": nothing listed left to find: " << hunt.dump();
      return finds;
    }
  }
  ADD_FAILURE() << "the level was not won in 20 rounds";
  return finds;
}

}  // namespace

namespace {

// Which record lists the store sells from, in the order the checks name them.
const std::vector<std::string> kStoreLists = {"Sponges", "Mops",  "TrashBins", "Buckets",
                                              "Washers", "Walls", "Floors",    "Cars"};

// The stars a completed job pays on top of its reward, from the record's bonus flags.
int BonusStars(const Json& record) {
  int stars = record["ExtraMissionStars"].get<int>();
  if (record["MissionTrash"].get<bool>()) stars += record["MissionTrashStars"].get<int>();
  if (record["MissionBodies"].get<bool>()) stars += record["MissionBodiesStars"].get<int>();
  if (record["MissionStain"].get<bool>()) stars += record["MissionStainStars"].get<int>();
  return stars;
}

// The entries of a record list bought between two records (index -> now in use); an entry a
// game starts with (owned in the catalogue) is none, though the record may list it only once
// the store has been opened.
std::map<int, bool> Bought(const Json& before, const Json& after, const std::string& list,
                           const Json& catalogue) {
  std::map<int, bool> out;
  for (std::size_t i = 0; i < after[list].size(); ++i) {
    if (i < catalogue.size() && catalogue[i].value("isUnlocked", false)) continue;
    const bool had = i < before[list].size() && before[list][i].value("isUnlocked", false);
    if (after[list][i].value("isUnlocked", false) && !had)
      out[static_cast<int>(i)] = after[list][i].value("inUse", false);
  }
  return out;
}

}  // namespace

TEST_F(FullGame, EveryStagePaysAndCostsWhatTheGameSays) {
  const Json finds = FindEveryItem();
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(Play(WholeScript(finds), "game"));
  const Shipped shipped;

  std::vector<std::string> stages;
  for (const auto& entry : fs::directory_iterator(out)) stages.push_back(entry.path().stem());
  std::sort(stages.begin(), stages.end());
  ASSERT_FALSE(stages.empty());

  Json before = crashtest::Load(out + "/" + stages.front() + ".json")["gameRecord"];
  EXPECT_EQ(before["Money"], 0);
  EXPECT_EQ(before["ShowColors"], true);
  std::map<std::string, int> done;  // completed jobs by list
  std::set<std::string> listsBought;
  int revivePrice = -1, failed = 0, revived = 0, hunts = 0, skills = 0;
  for (std::size_t s = 1; s < stages.size(); ++s) {
    const std::string stage = stages[s].substr(3);
    SCOPED_TRACE(stages[s]);
    const Json dump = crashtest::Load(out + "/" + stages[s] + ".json");
    const Json& now = dump["gameRecord"];
    const int money = now["Money"].get<int>() - before["Money"].get<int>();
    const int stars = now["Stars"].get<int>() - before["Stars"].get<int>();
    if (stage == "collect_tools") {
      EXPECT_EQ(now["CollectTools"], true);
      EXPECT_EQ(money, 50);
      EXPECT_EQ(stars, 2);
    } else if (stage == "wash_tools" || stage == "check_computer") {
      EXPECT_EQ(now[stage == "wash_tools" ? "CleanDirtyTools" : "CheckComputer"], true);
      EXPECT_EQ(money, 0);
      EXPECT_EQ(stars, 0);
    } else if (stage == "hero_skill") {
      ++skills;
      EXPECT_EQ(stars, -shipped.skillPrice);
      EXPECT_EQ(money, 0);
      EXPECT_EQ(now["ExtraMopPower"], before["ExtraMopPower"].get<int>() + shipped.skillPower);
    } else if (stage == "evidence_hunt") {
      ++hunts;
      EXPECT_EQ(dump["scene"], "Gameplay_CrimeScene") << "back from the hunt";
      EXPECT_EQ(money, shipped.huntCash);
      EXPECT_EQ(stars, shipped.huntStars);
      EXPECT_EQ(Pref(dump, "CurrentLevel"), 1);
    } else if (stage.starts_with("failed_")) {
      ++failed;
      EXPECT_TRUE(Shown(dump, "Canvas/Panels/FailPanel/Card/ReviveCoinsButton"));
      EXPECT_EQ(now["InMission"], true);
      EXPECT_EQ(money, 0);
      const std::string label =  // "+3 MIN FOR 100 $"
          Text(dump, "Canvas/Panels/FailPanel/Card/ReviveCoinsButton/Label");
      revivePrice = Figure(label.substr(label.find(" FOR ") + 1));
      EXPECT_GT(revivePrice, 0);
    } else if (stage.starts_with("revived_")) {
      ++revived;
      EXPECT_FALSE(Shown(dump, "Canvas/Panels/FailPanel/Card"));
      EXPECT_EQ(now["InMission"], true);
      EXPECT_EQ(money, -revivePrice);
    } else if (stage.starts_with("job_") || stage == "first_job") {
      const std::string slug =
          stage == "first_job" ? Shipped::Slug("Quiet Suburb") : stage.substr(4);
      ASSERT_TRUE(shipped.jobs.count(slug)) << "no shipped job for " << stage;
      const Job& job = shipped.jobs.at(slug);
      EXPECT_EQ(now["MissionsPlayed"], before["MissionsPlayed"].get<int>() + 1);
      EXPECT_EQ(now["InMission"], false);
      EXPECT_EQ(Pref(dump, "job_Completed_" + std::to_string(job.index) + "_" + job.mode), 1);
      EXPECT_EQ(money, job.money + now["ExtraMissionMoney"].get<int>());
      EXPECT_EQ(stars, job.stars + BonusStars(now));
      ++done[job.mode];
      EXPECT_EQ(now["OfcModeUnlocked"], done["House"] + done["Office"] >= 2);
    } else if (stage == "store") {
      int spent = 0;
      for (const std::string& list : kStoreLists) {
        for (const auto& [index, inUse] : Bought(before, now, list, shipped.catalogues.at(list))) {
          spent += shipped.catalogues.at(list)[static_cast<std::size_t>(index)]["price"].get<int>();
          EXPECT_TRUE(inUse) << list << " " << index << " was bought and chosen";
          listsBought.insert(list);
        }
      }
      EXPECT_GT(spent, 0);
      EXPECT_EQ(money, -spent);
      EXPECT_EQ(stars, 0);
    } else {
      ADD_FAILURE() << "a stage the test does not know";
    }
    before = now;
  }
  EXPECT_EQ(skills, 1);
  EXPECT_EQ(hunts, 1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(revived, 1);
  EXPECT_GE(done["House"], 3);
  EXPECT_GE(done["Office"], 1);
  // One product of each of the store's eight kinds: sponge, mop, trash bin, bucket, washer,
  // wall, floor and truck.
  EXPECT_EQ(listsBought.size(), 8u) << "bought a product of too few kinds";
}
