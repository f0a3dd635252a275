// The benchmarks of the shipped game play their scenes up with the scripts in bench/scripts;
// a content change that breaks one would only make a benchmark skip, so they are played here,
// in the orders the benchmarks play them, with the real executable (a wait stands for the
// benchmark's own waiting for the result's buttons; the hunt's benchmarks start from the early
// game's first run, as ShippedGame::PlayFirstRun plays it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/quiet_ads.h"
#include "common/run_exe.h"
#include "common/temp_folder.h"
#include "platform/io/files.h"
#include "platform/io/json.h"

namespace {

using platform::Json;

struct Order {
  const char* name;
  std::vector<std::string> scripts;
  std::string endsIn = "";  // the scene the benchmark measures, when the order must reach one
};

class BenchScripts : public ::testing::TestWithParam<Order> {};

TEST_P(BenchScripts, PlayThroughInTheBenchmarksOrder) {
  crewtest::TempFolder tmp;
  Json steps = Json::array();
  for (const std::string& name : GetParam().scripts) {
    if (name.front() == '{') {  // a step the benchmark does in code
      steps.push_back(platform::ParseJson(name).value_or(Json()));
      continue;
    }
    // "@name": a kept playthrough of tests/content, played without its dumps and screenshots.
    const bool kept = name.front() == '@';
    const std::string path =
        std::string(CREW_SOURCE_DIR) +
        (kept ? "/tests/content/" + name.substr(1) : "/bench/scripts/" + name) + ".json";
    const auto script = platform::ParseJson(platform::ReadAllText(path).value_or(""));
    ASSERT_TRUE(script.has_value() && script->is_array()) << path;
    for (const Json& step : *script) {
      if (!kept || (!step.contains("dump") && !step.contains("screenshot"))) steps.push_back(step);
    }
  }
  const std::string out = tmp.Path();
  ASSERT_TRUE(platform::WriteFileAtomic(out + "/script.json", steps.dump()).ok);
  const std::string log = out + "/stderr.txt";
  const std::string dump = out + "/dump.json";
  ASSERT_TRUE(crewtest::QuietAds(out + "/data"));
  EXPECT_EQ(crewtest::RunExe({"--headless", "--data-dir", out + "/data", "--script",
                              out + "/script.json", "--dump-state", dump},
                             log),
            0)
      << platform::ReadAllText(log).value_or("");
  if (!GetParam().endsIn.empty()) {
    const auto state = platform::ParseJson(platform::ReadAllText(dump).value_or(""));
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ((*state)["scene"], GetParam().endsIn);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BenchScripts,
    ::testing::Values(
        Order{"HoldMop", {"to_truck", "start_first_job", "hold_mop"}},
        Order{"FinishAndReturn",
              {"to_truck", "start_first_job", "finish_first_job", R"({"wait": 8.0})",
               "back_to_truck"}},
        Order{
            "OpenStorePage",
            {"to_truck", "to_computer", R"({"tap": "Canvas/ActionLayer/ComputerButton"})",
             R"({"tap": "Canvas/Panels/Computer/ComputerPanel/Screen/Pages/StorePage/SafeHouseTab"})",
             R"({"tap": "Canvas/Panels/Computer/ComputerPanel/Screen/Pages/StorePage/TrucksTab"})",
             R"({"tap": "Canvas/Panels/Computer/ComputerPanel/Screen/Header/CloseButton"})"}},
        Order{"OpenHunt", {"@playthrough_first_run", "open_hunt"}, "EvidenceHunt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
