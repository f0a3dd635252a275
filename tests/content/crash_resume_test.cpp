// A job killed midway and resumed, with the shipped content. From a fresh data folder the early
// game is played as tests/content/playthrough_first_run.json plays it (the first job, which is the
// tool tutorial), then the next job from the board, where every tool is free to use: a stain
// cleaned with the mop until it is reported clean, the mop washed in the bucket, a second stain
// cleaned (so the mop carries dirt again), a trash item collected, a body packed and thrown into
// the truck (crash_resume_job.json). There the game is killed with SIGKILL and started again on the
// same folder (crash_resume_restart.json): nothing of that work is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "content/crash_support.h"

namespace {

using namespace crashtest;

constexpr const char* kTasks = "Canvas/ControlsPanel/TasksPanel/";

// Every preferences key of a dump with its value, in key order.
std::vector<std::string> Prefs(const Json& dump) {
  std::vector<std::string> all;
  for (const auto& e : dump["prefs"]) all.push_back(e["key"].dump() + " = " + e["value"].dump());
  return all;
}

// The value of the one preferences key that starts with prefix (the object ids end in the
// object's position), or null.
Json PrefOf(const Json& dump, const std::string& prefix, const std::string& suffix) {
  Json found;
  for (const auto& e : dump["prefs"]) {
    const std::string key = e["key"].get<std::string>();
    if (key.rfind(prefix, 0) == 0 && key.size() >= suffix.size() &&
        key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
      EXPECT_TRUE(found.is_null()) << "two keys " << prefix << "..." << suffix;
      found = e["value"];
    }
  }
  return found;
}

double Number(const Json& value) {
  return value.is_number() ? value.get<double>() : -1.0;
}

int TaskValue(const Json& dump, int type) {
  for (const auto& task : dump["gameRecord"]["MissionTasks"]) {
    if (task["Type"] == type) return task["Value"].get<int>();
  }
  return -1;
}

constexpr int kRemoveStain = 5, kCollectBody = 6, kCollectTrash = 7;

TEST(CrashResume, AJobKilledMidwayResumesWithItsWorkDone) {
  crewtest::TempFolder tmp;
  const std::string out = tmp.Path();
  const std::string data = out + "/data";
  Json steps = PlaythroughSteps(out);
  for (const Json& step : LoadScript(kScripts + "/crash_resume_job.json", out))
    steps.push_back(step);
  const Outcome played = RunGame(data, WriteScript(out + "/play.json", steps), out + "/play.txt");
  ASSERT_TRUE(played.Killed()) << played.Text() << "\n" << Tail(out + "/play.txt");

  // What the work left, as the killed game had it.
  const Json washed = Load(out + "/washed.json");
  const Json killed = Load(out + "/before_kill.json");
  EXPECT_EQ(Number(Pref(washed, "Mop_Dirtiness")), 0.0) << "the mop came out of the bucket clean";
  EXPECT_GT(Number(Pref(washed, "WaterBucket_Dirtiness")), 0.0);
  EXPECT_EQ(TaskValue(killed, kRemoveStain), 2) << "both stains were reported clean";
  for (const char* stain : {"Blood1_(598.", "Blood2_(599."}) {
    const double left = Number(PrefOf(killed, stain, "_Cleanliness"));
    EXPECT_TRUE(left >= 0.0 && left <= 0.05) << stain << " " << left;
  }
  EXPECT_GT(Number(Pref(killed, "Mop_Dirtiness")), 0.0) << "dirt of the second stain";
  EXPECT_EQ(Pref(killed, "WaterBucket_Dirtiness"), Pref(washed, "WaterBucket_Dirtiness"));
  EXPECT_EQ(TaskValue(killed, kCollectTrash), 1);
  EXPECT_EQ(PrefOf(killed, "TrashBottle1_(", "_Trash"), 1);
  EXPECT_EQ(TaskValue(killed, kCollectBody), 1);
  EXPECT_EQ(killed["gameRecord"]["DeadBodiesInVehicle"], 1);
  EXPECT_EQ(killed["gameRecord"]["PackedDeadBodies"], Json::array()) << "none left on the floor";
  EXPECT_EQ(killed["gameRecord"]["InMission"], true);
  const std::vector<std::string> rows = UiTexts(killed, kTasks);
  EXPECT_EQ(rows,
            (std::vector<std::string>{
                "MissionName = Lakeside Cabin", "Grid/TaskRow/Name = Clean Up The Blood",
                "Grid/TaskRow/Progress = 40%", "Grid/TaskRow/Name = Load The Bodies Into The Truck",
                "Grid/TaskRow/Progress = 1/2", "Grid/TaskRow/Name = Collect The Trash",
                "Grid/TaskRow/Progress = 20%"}));

  // The game started again on the same folder: at boot, and once the job is playable again.
  const Outcome restarted = RunGame(
      data,
      WriteScript(out + "/restart.json", LoadScript(kScripts + "/crash_resume_restart.json", out)),
      out + "/restart.txt");
  ASSERT_TRUE(restarted.Ok()) << restarted.Text() << "\n" << Tail(out + "/restart.txt");
  for (const char* name : {"boot.json", "resumed.json"}) {
    const Json dump = Load(out + "/" + name);
    // The game record (stored tasks, truck, packed bodies, money) and every preferences key
    // (cleaned stains, the tools' dirt, collected trash, packed bodies) are as they were.
    EXPECT_EQ(dump["gameRecord"], killed["gameRecord"]) << name;
    EXPECT_EQ(Prefs(dump), Prefs(killed)) << name;
  }
  const Json resumed = Load(out + "/resumed.json");
  EXPECT_EQ(resumed["scene"], "Gameplay_CrimeScene");
  EXPECT_EQ(UiTexts(resumed, kTasks), rows) << "the task rows resume where they were";
}

}  // namespace
