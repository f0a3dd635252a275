// The early game played through with the shipped content from a fresh data folder, as a new
// player would, in two runs of the game on one data folder. The first run: consent, the bank
// page closed, the first-run panels, the four safe-house steps (starter tools, truck, sink,
// computer) and between them the first job, cleaned with the mop, the sponge and the bucket, with
// its reward counting up. The second run starts the game again: the job board without the job
// done, the second job left to run out of time, restarted from the fail panel, run out of time
// again and revived with cash. The scripts are tests/content/playthrough_first_run.json and
// playthrough_second_run.json; their "@OUT@" paths are the state dumps checked here.
//
// Their screenshot steps ("@SHOTS@") run only when CREW_PLAYTHROUGH_SHOTS names a folder: the
// pictures are taken into the test's own folder and then copied there. Without it the steps are
// left out, so the test needs no GL context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/quiet_ads.h"
#include "common/run_exe.h"
#include "common/temp_folder.h"
#include "content/crash_support.h"
#include "platform/io/files.h"
#include "platform/io/json.h"

namespace {

namespace fs = std::filesystem;
using crashtest::Figure;
using crashtest::Pref;
using crashtest::SecondsOf;
using crashtest::Shown;
using crashtest::Text;
using crashtest::Texts;
using platform::Json;

const std::string kContent = std::string(CREW_SOURCE_DIR) + "/content";
const std::string kScripts = std::string(CREW_SOURCE_DIR) + "/tests/content/";

const std::string kTasks = "Canvas/ControlsPanel/TasksPanel";
const std::string kRows = kTasks + "/Grid/TaskRow";
const std::string kTimer = "Canvas/ControlsPanel/MissionTimer/Time";
const std::string kComplete = "Canvas/Panels/CompletePanel/Card";
const std::string kFail = "Canvas/Panels/FailPanel";
const std::string kJobList = "Canvas/Panels/JobBoard/JobList/Inner";
const std::string kNotice = "Canvas/NoticeLayer/Notice";

// --- reading a state dump ------------------------------------------------------------------------

Json Load(const std::string& path) {
  auto text = platform::ReadAllText(path);
  EXPECT_TRUE(text.has_value()) << path;
  auto doc = platform::ParseJson(text.value_or("null"));
  EXPECT_TRUE(doc.has_value()) << path;
  return doc.value_or(Json::object());
}

// The per-object progress keys of stains, bodies and trash items.
std::set<std::string> ObjectKeys(const Json& dump) {
  static const std::regex progress(".*_\\(.*\\)_(Cleanliness|DeadBody|Trash)");
  std::set<std::string> out;
  for (const auto& e : dump["prefs"]) {
    const std::string key = e["key"].get<std::string>();
    if (std::regex_match(key, progress)) out.insert(key);
  }
  return out;
}

// The stored tasks of the game record as (name, done, total).
struct StoredTask {
  std::string name;
  int value = 0;
  int total = 0;
  bool operator==(const StoredTask&) const = default;
};
std::vector<StoredTask> StoredTasks(const Json& dump) {
  std::vector<StoredTask> out;
  for (const auto& t : dump["gameRecord"]["MissionTasks"]) {
    out.push_back(
        {t["Name"].get<std::string>(), t["Value"].get<int>(), t["totalValue"].get<int>()});
  }
  return out;
}

// --- running the game ----------------------------------------------------------------------------

// Fields the generator wrote as comments ("//Field") because their class did not describe them
// yet; the playthrough needs every one of them.
std::string FieldsWaitingInContent() {
  std::string found;
  const std::regex waiting("\"//[A-Za-z_][A-Za-z0-9_]*\"");
  for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
    if (entry.path().extension() != ".json") continue;
    const std::string text = platform::ReadAllText(entry.path().string()).value_or("");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), waiting);
         it != std::sregex_iterator(); ++it) {
      found += entry.path().filename().string() + " " + it->str() + "\n";
    }
  }
  return found;
}

class Playthrough : public ::testing::Test {
 protected:
  void SetUp() override {
    out = tmp.Path();
    const char* folder = std::getenv("CREW_PLAYTHROUGH_SHOTS");
    shotsTarget = folder != nullptr ? folder : "";
    for (const char* sub : {"first", "second", "shots"}) fs::create_directory(out + "/" + sub);
  }

  // Runs one script on the shared data folder; false (with the game's log) when it fails.
  ::testing::AssertionResult Play(const std::string& script) {
    std::string text = platform::ReadAllText(kScripts + script).value_or("");
    text = std::regex_replace(text, std::regex("@OUT@"), out);
    text = std::regex_replace(text, std::regex("@SHOTS@"), out + "/shots");
    auto steps = platform::ParseJson(text);
    if (!steps || !steps->is_array())
      return ::testing::AssertionFailure() << script << " is unusable";
    Json kept = Json::array();
    for (const auto& step : *steps) {
      if (!step.contains("screenshot")) {
        kept.push_back(step);
      } else if (!shotsTarget.empty()) {
        kept.push_back(step);
        ++screenshots;
      }
    }
    *steps = kept;
    const std::string file = out + "/" + script;
    if (!platform::WriteFileAtomic(file, steps->dump(1)).ok) {
      return ::testing::AssertionFailure() << "cannot write " << file;
    }
    const std::string log = out + "/" + script + ".log";
    crewtest::QuietAds(out + "/data");  // the ads have playthroughs of their own
    const int status = crewtest::RunExe(
        {"--headless", "--data-dir", out + "/data", "--content", kContent, "--script", file}, log);
    if (status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << script << " ended with " << status << ":\n"
                                         << platform::ReadAllText(log).value_or("");
  }

  Json First(const std::string& name) const { return Load(out + "/first/" + name + ".json"); }
  Json Second(const std::string& name) const { return Load(out + "/second/" + name + ".json"); }
  Json SaveFile() const { return Load(out + "/data/GameDataFile.json"); }

  // Every screenshot is a picture of the screen's size; copied to the folder asked for.
  void KeepScreenshots() const {
    if (shotsTarget.empty()) return;
    std::size_t pictures = 0;
    fs::create_directories(shotsTarget);
    for (const auto& entry : fs::directory_iterator(out + "/shots")) {
      const std::string bytes = platform::ReadAllText(entry.path().string()).value_or("");
      EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n") << entry.path();
      EXPECT_GT(bytes.size(), 10000u) << entry.path() << " looks empty";
      fs::copy_file(entry.path(), fs::path(shotsTarget) / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
      ++pictures;
    }
    EXPECT_EQ(pictures, screenshots);
  }

  void CheckStartUp() const;
  void CheckToolsStep() const;
  void CheckFirstJob() const;
  void CheckReward() const;
  void CheckSinkAndComputer() const;
  void CheckBoard() const;
  void CheckSecondJobRunsOut() const;
  void CheckRestart() const;
  void CheckRevive() const;

  crewtest::TempFolder tmp;
  std::string out;
  std::string shotsTarget;
  std::size_t screenshots = 0;  // screenshot steps run
};

// Consent, the bank page of the run's first gameplay scene, and the four first-run panels.
void Playthrough::CheckStartUp() const {
  SCOPED_TRACE("start-up");
  const Json consent = First("00_consent");
  EXPECT_EQ(consent["scene"], "Consent");
  EXPECT_TRUE(Shown(consent, "Canvas/Dialog/Panel/AcceptButton"));
  EXPECT_EQ(Pref(consent, "IsFirsttime"), Json());

  const Json bank = First("01_bank_page");
  EXPECT_EQ(bank["scene"], "Gameplay_CrimeScene");
  EXPECT_EQ(Pref(bank, "IsFirsttime"), 1);
  EXPECT_TRUE(Shown(bank, "Canvas/Panels/Computer/ComputerPanel/Screen/Pages/BankPage"));
  EXPECT_FALSE(Shown(bank, "Canvas/Panels/WelcomePanel")) << "nothing starts under the bank";

  const Json welcome = First("02_welcome");
  EXPECT_FALSE(Shown(welcome, "Canvas/Panels/Computer/ComputerPanel"));
  EXPECT_TRUE(Shown(welcome, "Canvas/Panels/WelcomePanel"));
  EXPECT_EQ(welcome["gameRecord"]["showWelcome"], false);

  const Json colour = First("03_blood_colour");
  EXPECT_EQ(colour["gameRecord"]["showWelcome"], true);
  EXPECT_TRUE(Shown(colour, "Canvas/Panels/BloodColorPanel"));

  const Json move = First("04_move_around");
  EXPECT_EQ(move["gameRecord"]["ShowColors"], true);
  EXPECT_EQ(move["gameRecord"]["ShowLook"], true) << "the swipe was seen";
  EXPECT_EQ(move["gameRecord"]["Tutorial"], false);
  EXPECT_EQ(Pref(move, "SelectedColor"), "00FF00FF");
  EXPECT_TRUE(Shown(move, "Canvas/Panels/MoveAroundPanel"));
}

// Safe-house step 0 (the starter tools) ends on the result panel with its pay; step 1 follows.
void Playthrough::CheckToolsStep() const {
  SCOPED_TRACE("safe-house steps 0 and 1");
  const Json tools = First("05_collect_tools");
  EXPECT_EQ(tools["gameRecord"]["Tutorial"], true);
  EXPECT_EQ(tools["gameRecord"]["MissionIndex"], 0);
  EXPECT_EQ(Text(tools, kTasks + "/MissionName"), "Collect Your Tools");
  EXPECT_EQ(Texts(tools, kRows + "/Name"),
            (std::vector<std::string>{"Pick Up The Sponge", "Pick Up The Mop",
                                      "Pick Up The Trash Bin", "Pick Up The Bucket"}));

  const Json done = First("06_tools_collected");
  EXPECT_TRUE(Shown(done, kComplete + "/BottomButtons/OkButton"));
  EXPECT_EQ(Text(done, kComplete + "/MissionName"), "Collect Your Tools");
  EXPECT_EQ(Text(done, kComplete + "/MoneyRow/Amount"), "+$50");
  EXPECT_EQ(Text(done, kComplete + "/StarsRow/Amount"), "+2");
  const Json& record = done["gameRecord"];
  EXPECT_EQ(record["CollectTools"], true);
  EXPECT_EQ(record["Money"], 50);
  EXPECT_EQ(record["Stars"], 2);
  EXPECT_EQ(record["MissionsPlayed"], 0) << "a safe-house step is no job";
  EXPECT_EQ(record["MissionTasks"], Json::array());
  for (int tool = 1; tool <= 4; ++tool) {
    EXPECT_EQ(Pref(done, "tool_" + std::to_string(tool)), 1) << tool;
  }
  EXPECT_EQ(Pref(done, "job_Completed_0_House"), Json());

  const Json truck = First("07_truck_step");
  EXPECT_FALSE(Shown(truck, kComplete));
  EXPECT_EQ(truck["gameRecord"]["MissionIndex"], 1);
  EXPECT_EQ(Text(truck, kTasks + "/MissionName"), "Your First Job");
  EXPECT_EQ(StoredTasks(truck), (std::vector<StoredTask>{{"Take A Job At The Truck", 0, 1}}));

  // Before the first job the truck opens the House list with the first job only.
  const Json board = First("08_first_board");
  EXPECT_EQ(Texts(board, kJobList + "/Job0/Name"), std::vector<std::string>{"Quiet Suburb"});
  EXPECT_TRUE(Shown(board, kJobList + "/Job0/Arrow"));
  EXPECT_FALSE(Shown(board, kJobList + "/Job1"));
}

// The first job: the tool lessons, the mop filled and washed in the bucket, the body in the truck.
void Playthrough::CheckFirstJob() const {
  SCOPED_TRACE("first job");
  const Json job = First("09_first_job");
  EXPECT_EQ(job["gameRecord"]["FirstMission"], true);
  EXPECT_EQ(job["gameRecord"]["InMission"], true);
  EXPECT_EQ(job["gameRecord"]["MissionIndex"], 0);
  EXPECT_TRUE(Shown(job, "Canvas/Panels/ToolInstructionPanel"));
  EXPECT_EQ(StoredTasks(job), (std::vector<StoredTask>{{"Clean Up The Blood", 0, 3},
                                                       {"Load The Bodies Into The Truck", 0, 1},
                                                       {"Collect The Trash", 0, 3}}));

  const Json full = First("10_mop_full");
  EXPECT_EQ(Pref(full, "Mop_Dirtiness"), full["gameRecord"]["MopPower"].get<float>());
  EXPECT_EQ(Text(full, "Canvas/ActionLayer/ToolDirty"), "TOOL IS FULL OF DIRT!");
  EXPECT_EQ(Pref(full, "ToolInfo"), "WaterBucket") << "the tools button points at the bucket";
  EXPECT_EQ(Texts(full, kRows + "/Progress").front(), "33%") << "the second pool is not done";

  const Json washed = First("11_mop_washed");
  EXPECT_EQ(Pref(washed, "Mop_Dirtiness"), 0.0);
  EXPECT_EQ(Pref(washed, "WaterBucket_Dirtiness"), full["gameRecord"]["MopPower"].get<float>());
  EXPECT_FALSE(Shown(washed, "Canvas/ActionLayer/ToolDirty"));

  const Json pools = First("12_pools_cleaned");
  EXPECT_EQ(Texts(pools, kRows + "/Progress").front(), "67%");
  EXPECT_EQ(Pref(First("13_stains_cleaned"), "RemoveStains"), 1);

  const Json body = First("14_body_loaded");
  EXPECT_EQ(Pref(body, "CollectBody"), 1);
  EXPECT_EQ(body["gameRecord"]["DeadBodiesInVehicle"], 1);
  EXPECT_EQ(StoredTasks(body), (std::vector<StoredTask>{{"Collect The Trash", 0, 3}}));
}

// The result panel counts the reward up while the record holds it paid once, and keeps it.
void Playthrough::CheckReward() const {
  SCOPED_TRACE("reward");
  const Json before = First("14_body_loaded");
  const int money = before["gameRecord"]["Money"].get<int>();
  const int stars = before["gameRecord"]["Stars"].get<int>();
  const std::string amount = kComplete + "/MoneyRow/Amount";
  const int early = Figure(Text(First("15_reward_counting"), amount));
  const int later = Figure(Text(First("16_reward_still_counting"), amount));
  EXPECT_GT(early, 0);
  EXPECT_GT(later, early);
  EXPECT_LT(later, 150);
  EXPECT_FALSE(Shown(First("16_reward_still_counting"), kComplete + "/BottomButtons"));

  const Json done = First("17_job_done");
  EXPECT_EQ(Text(done, kComplete + "/MissionName"), "Quiet Suburb");
  EXPECT_EQ(Text(done, amount), "+$150");
  EXPECT_EQ(Text(done, kComplete + "/StarsRow/Amount"), "+3");
  EXPECT_TRUE(Shown(done, kComplete + "/BottomButtons/OkButton"));
  EXPECT_EQ(done["gameRecord"]["UseToolTutorial"], true);
  EXPECT_EQ(done["gameRecord"]["MissionsPlayed"], 1);
  EXPECT_EQ(done["gameRecord"]["InMission"], false);
  EXPECT_EQ(done["gameRecord"]["ToSafeHouse"], true);
  EXPECT_EQ(Pref(done, "job_Completed_0_House"), 1);
  // Paid once, at once: the same sums while counting, after it, and after the scene reload.
  for (const char* name : {"15_reward_counting", "16_reward_still_counting", "17_job_done",
                           "18_hunt_offer", "19_wash_tools"}) {
    const Json dump = First(name);
    EXPECT_EQ(dump["gameRecord"]["Money"], money + 150) << name;
    EXPECT_EQ(dump["gameRecord"]["Stars"], stars + 3) << name;
  }
  EXPECT_TRUE(Shown(First("18_hunt_offer"), "Canvas/Panels/EvidenceHuntOffer/SkipButton"));
}

// Safe-house steps 2 and 3: the sink washes everything, the computer leads to the next job.
void Playthrough::CheckSinkAndComputer() const {
  SCOPED_TRACE("safe-house steps 2 and 3");
  const Json wash = First("19_wash_tools");
  EXPECT_EQ(wash["gameRecord"]["MissionIndex"], 2);
  EXPECT_EQ(Text(wash, kTasks + "/MissionName"), "Wash Your Tools");
  EXPECT_EQ(Text(wash, kNotice + "/Title"), "Tools Are Dirty!");
  EXPECT_EQ(wash["gameRecord"]["CleanDirtyTools"], false);
  EXPECT_EQ(Text(First("20_washing"), "Canvas/Panels/WorkingPanel/Card/Title"),
            "Cleaning All Tools");

  const Json computer = First("21_check_computer");
  EXPECT_EQ(computer["gameRecord"]["CleanDirtyTools"], true);
  EXPECT_EQ(computer["gameRecord"]["MissionIndex"], 3);
  EXPECT_EQ(Text(computer, kTasks + "/MissionName"), "Check The Computer");
  EXPECT_EQ(Text(computer, kNotice + "/Text"), "All Tools Are Clean Now");
  for (const char* key : {"Mop_Dirtiness", "Sponge_Dirtiness", "WaterBucket_Dirtiness"}) {
    EXPECT_EQ(Pref(computer, key), 0.0) << key;
  }
  EXPECT_EQ(Pref(computer, "TrashBin_Dirtiness"), 0);

  const Json next = First("22_next_mission");
  EXPECT_EQ(next["gameRecord"]["CheckComputer"], true);
  EXPECT_EQ(next["gameRecord"]["NextMission"], false);
  EXPECT_EQ(next["gameRecord"]["MissionIndex"], 1);
  EXPECT_EQ(Text(next, kTasks + "/MissionName"), "Next Mission");
  EXPECT_TRUE(Shown(next, "Canvas/ControlsPanel/TopBar/StoreButton"));

  const Json saved = SaveFile();
  EXPECT_EQ(saved["Money"], 200);
  EXPECT_EQ(saved["Stars"], 5);
  EXPECT_EQ(saved["CheckComputer"], true);
  EXPECT_EQ(saved["InMission"], false);
}

// A new run opens on the bank again; the board lists the next open House jobs, not the one done.
void Playthrough::CheckBoard() const {
  SCOPED_TRACE("job board");
  const Json bank = Second("00_bank_page");
  EXPECT_TRUE(Shown(bank, "Canvas/Panels/Computer/ComputerPanel/Screen/Pages/BankPage"));
  EXPECT_EQ(Text(Second("01_next_mission"), kTasks + "/MissionName"), "Next Mission");

  const Json modes = Second("02_modes");
  EXPECT_TRUE(Shown(modes, "Canvas/Panels/JobBoard/ModeSelection/HouseButton"));
  EXPECT_EQ(Text(modes, "Canvas/Panels/JobBoard/ModeSelection/OfficeButton/Locked/Count"), "0/2");

  const Json list = Second("03_house_jobs");
  EXPECT_EQ(Texts(list, kJobList + "/Job0/Name"), std::vector<std::string>{"Lakeside Cabin"});
  EXPECT_EQ(Texts(list, kJobList + "/Job1/Name"), std::vector<std::string>{"Downtown Apartment"});
  EXPECT_EQ(Text(list, kJobList + "/Job0/Reward"), "+300$");
  // The board has four slots: the next four open jobs of the six, the first one being done.
  EXPECT_EQ(Texts(list, kJobList + "/Job2/Name"), std::vector<std::string>{"Backstreet Garage"});
  EXPECT_EQ(Texts(list, kJobList + "/Job3/Name"), std::vector<std::string>{"Roadside Motel"});

  const Json start = Second("04_start_panel");
  const std::string panel = "Canvas/Panels/JobBoard/StartJobPanel";
  EXPECT_EQ(Text(start, panel + "/Title"), "Lakeside Cabin");
  EXPECT_EQ(Text(start, panel + "/Facts/Bodies"), "2X");
  EXPECT_EQ(Text(start, panel + "/Facts/Time"), "300");
  EXPECT_EQ(Text(start, panel + "/Facts/Reward"), "300$");
}

// The second job starts with a full clock, makes some progress and runs out of time.
void Playthrough::CheckSecondJobRunsOut() const {
  SCOPED_TRACE("second job");
  const Json started = Second("05_job_started");
  EXPECT_EQ(started["gameRecord"]["NextMission"], true);
  EXPECT_EQ(started["gameRecord"]["InMission"], true);
  EXPECT_EQ(started["gameRecord"]["MissionIndex"], 1);
  EXPECT_GE(SecondsOf(Text(started, kTimer)), 298);
  EXPECT_EQ(StoredTasks(started), (std::vector<StoredTask>{{"Clean Up The Blood", 0, 5},
                                                           {"Load The Bodies Into The Truck", 0, 2},
                                                           {"Collect The Trash", 0, 5}}));

  const Json progress = Second("06_progress");
  EXPECT_EQ(Texts(progress, kRows + "/Progress"), (std::vector<std::string>{"20%", "0/2", "20%"}));
  EXPECT_EQ(progress["gameRecord"]["PackedDeadBodies"].size(), 1u);
  EXPECT_EQ(ObjectKeys(progress).size(), ObjectKeys(started).size() + 3)
      << "a stain cleaned, an item collected and a body packed";

  const Json last = Second("07_last_seconds");
  EXPECT_TRUE(Shown(last, "Canvas/ControlsPanel/CountDown"));
  EXPECT_TRUE(Shown(last, "Canvas/ControlsPanel/MoreTimeButton"));
  EXPECT_FALSE(Shown(last, kFail));

  const Json failed = Second("08_failed");
  EXPECT_TRUE(Shown(failed, kFail + "/Card/RestartButton"));
  EXPECT_EQ(Text(failed, kFail + "/Card/MissionName"), "Lakeside Cabin");
  EXPECT_EQ(Text(failed, kTimer), "00:00");
  EXPECT_EQ(failed["gameRecord"]["InMission"], true);
  EXPECT_EQ(failed["gameRecord"]["Money"], 200);
}

// Starting over: the failure flag, then the same job again with everything back and fresh tasks.
void Playthrough::CheckRestart() const {
  SCOPED_TRACE("restart");
  const Json restarting = Second("09_restarting");
  EXPECT_EQ(Pref(restarting, "Failed"), 1);
  EXPECT_EQ(restarting["gameRecord"]["MissionTasks"], Json::array());
  EXPECT_EQ(restarting["gameRecord"]["PackedDeadBodies"], Json::array());
  EXPECT_EQ(restarting["gameRecord"]["DeadBodiesInVehicle"], 0);

  const Json again = Second("10_restarted");
  EXPECT_FALSE(Shown(again, kFail));
  EXPECT_EQ(again["gameRecord"]["InMission"], true);
  EXPECT_EQ(again["gameRecord"]["MissionIndex"], 1);
  EXPECT_EQ(again["gameRecord"]["PackedDeadBodies"], Json::array());
  EXPECT_EQ(Text(again, kTasks + "/MissionName"), "Lakeside Cabin");
  EXPECT_EQ(StoredTasks(again), StoredTasks(Second("05_job_started")));
  EXPECT_GE(SecondsOf(Text(again, kTimer)), 298);
  EXPECT_EQ(ObjectKeys(again), ObjectKeys(Second("05_job_started")))
      << "the job's stain, item and body start over";
  EXPECT_EQ(Pref(again, "Failed"), 1) << "kept until the job's objects have started";

  // The probe finds each of them again where it was.
  EXPECT_TRUE(Shown(Second("11_body_back"), "Canvas/ActionLayer/PackBodyButton"));
  EXPECT_EQ(Text(Second("12_stain_back"), "Canvas/ActionLayer/Hint"),
            "Use Mop \nOr Sponge \nOr Washer \nTo Clean It.");
  EXPECT_EQ(Text(Second("13_trash_back"), "Canvas/ActionLayer/Hint"),
            "Use \nTrash Bin \nTo Collect It.");
  EXPECT_EQ(Pref(Second("14_flag_cleared"), "Failed"), 0);
}

// Out of time again, and three more minutes bought for 100 cash, saved at once.
void Playthrough::CheckRevive() const {
  SCOPED_TRACE("revive");
  const Json failed = Second("15_failed_again");
  EXPECT_TRUE(Shown(failed, kFail + "/Card/ReviveCoinsButton"));
  EXPECT_EQ(failed["gameRecord"]["Money"], 200);

  const Json revived = Second("16_revived");
  EXPECT_FALSE(Shown(revived, kFail));
  EXPECT_FALSE(Shown(revived, "Canvas/ControlsPanel/MoreTimeButton"));
  EXPECT_EQ(revived["gameRecord"]["Money"], 100);
  EXPECT_EQ(Text(revived, "Canvas/ControlsPanel/TopBar/MoneyButton/Amount"), "100");
  const int left = SecondsOf(Text(revived, kTimer));
  EXPECT_GE(left, 177);
  EXPECT_LE(left, 180);
  EXPECT_LT(SecondsOf(Text(Second("17_timer_running"), kTimer)), left) << "the clock runs again";
  EXPECT_FALSE(Shown(Second("17_timer_running"), kFail));

  const Json saved = SaveFile();
  EXPECT_EQ(saved["Money"], 100);
  EXPECT_EQ(saved["InMission"], true);
  EXPECT_EQ(saved["MissionIndex"], 1);
}

TEST_F(Playthrough, FromAFreshDataFolderThroughTheTutorialAndTwoJobs) {
  ASSERT_EQ(FieldsWaitingInContent(), "")
      << "run tools/make_content.py again now that these fields are described";
  ASSERT_TRUE(Play("playthrough_first_run.json"));
  CheckStartUp();
  CheckToolsStep();
  CheckFirstJob();
  CheckReward();
  CheckSinkAndComputer();
  ASSERT_TRUE(Play("playthrough_second_run.json"));
  CheckBoard();
  CheckSecondJobRunsOut();
  CheckRestart();
  CheckRevive();
  KeepScreenshots();
}

}  // namespace
