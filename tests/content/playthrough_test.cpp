// The early game played through with the shipped content, as a new player would: consent, splash,
// the bank page closed, the four first-run panels, collecting the starter tools, taking the first
// job at the truck, cleaning its blood, packing its body into the truck and collecting its trash,
// the result panel, washing the tools at the sink and checking the computer. The script is
// tests/content/playthrough.json; its "@OUT@" paths are the state dumps checked here.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "common/run_exe.h"
#include "common/temp_folder.h"
#include "platform/io/files.h"
#include "platform/io/json.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;

const std::string kContent = std::string(CREW_SOURCE_DIR) + "/content";

Json Load(const std::string& path) {
  auto text = platform::ReadAllText(path);
  EXPECT_TRUE(text.has_value()) << path;
  auto doc = platform::ParseJson(text.value_or("null"));
  EXPECT_TRUE(doc.has_value()) << path;
  return doc.value_or(Json());
}

bool HasUi(const Json& dump, const std::string& path) {
  for (const auto& e : dump["ui"]) {
    if (e["path"] == path) return true;
  }
  return false;
}

Json Pref(const Json& dump, const std::string& key) {
  for (const auto& e : dump["prefs"]) {
    if (e["key"] == key) return e["value"];
  }
  return Json();
}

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

TEST(Playthrough, TheEarlyGameFromConsentToTheSecondJob) {
  ASSERT_EQ(FieldsWaitingInContent(), "")
      << "run tools/make_content.py again now that these fields are described";
  crewtest::TempFolder tmp;
  const std::string out = tmp.Path();
  std::string script =
      platform::ReadAllText(std::string(CREW_SOURCE_DIR) + "/tests/content/playthrough.json")
          .value_or("");
  ASSERT_FALSE(script.empty());
  script = std::regex_replace(script, std::regex("@OUT@"), out);
  ASSERT_TRUE(platform::WriteFileAtomic(out + "/script.json", script).ok);
  const std::string log = out + "/stderr.txt";
  const int status = crewtest::RunExe({"--headless", "--data-dir", out + "/data", "--content",
                                       kContent, "--script", out + "/script.json"},
                                      log);
  ASSERT_EQ(status, 0) << platform::ReadAllText(log).value_or("");

  const Json bank = Load(out + "/01_bank_page.json");
  EXPECT_EQ(bank["scene"], "Gameplay_CrimeScene");
  EXPECT_TRUE(HasUi(bank, "Canvas/Panels/Computer/ComputerPanel/Screen/Pages/BankPage"));

  const Json tools = Load(out + "/02_collect_tools.json");
  EXPECT_EQ(tools["gameRecord"]["Tutorial"], true);
  EXPECT_EQ(tools["gameRecord"]["ShowLook"], true);
  EXPECT_EQ(Pref(tools, "SelectedColor"), "00FF00FF");

  const Json collected = Load(out + "/03_tools_collected.json");
  EXPECT_EQ(collected["gameRecord"]["CollectTools"], true);
  EXPECT_TRUE(HasUi(collected, "Canvas/Panels/CompletePanel"));
  for (int tool = 1; tool <= 4; ++tool) {
    EXPECT_EQ(Pref(collected, "tool_" + std::to_string(tool)), 1) << tool;
  }

  const Json job = Load(out + "/04_first_job.json");
  EXPECT_EQ(job["gameRecord"]["FirstMission"], true);
  EXPECT_EQ(job["gameRecord"]["InMission"], true);
  EXPECT_TRUE(HasUi(job, "Canvas/Panels/ToolInstructionPanel"));

  EXPECT_EQ(Pref(Load(out + "/05_stains_cleaned.json"), "RemoveStains"), 1);
  EXPECT_EQ(Pref(Load(out + "/06_body_loaded.json"), "CollectBody"), 1);

  const Json done = Load(out + "/07_job_done.json");
  EXPECT_TRUE(HasUi(done, "Canvas/Panels/CompletePanel"));
  EXPECT_EQ(done["gameRecord"]["UseToolTutorial"], true);
  EXPECT_EQ(done["gameRecord"]["MissionsPlayed"], 1);
  EXPECT_EQ(done["gameRecord"]["Money"], 50 + 150);  // the tool step's and the job's pay
  EXPECT_EQ(done["gameRecord"]["Stars"], 2 + 3);
  EXPECT_EQ(Pref(done, "job_Completed_0_House"), 1);

  const Json wash = Load(out + "/08_wash_tools.json");
  EXPECT_EQ(wash["gameRecord"]["CleanDirtyTools"], false);
  EXPECT_TRUE(HasUi(wash, "Canvas/ActionLayer/Notice")) << "the dirty-tools prompt";

  const Json next = Load(out + "/09_next_mission.json");
  EXPECT_EQ(next["gameRecord"]["CleanDirtyTools"], true);
  EXPECT_EQ(next["gameRecord"]["CheckComputer"], true);
  EXPECT_EQ(next["gameRecord"]["NextMission"], false);
  EXPECT_EQ(next["gameRecord"]["InMission"], false);
}

}  // namespace
