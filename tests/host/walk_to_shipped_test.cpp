// walk_to in the shipped game: a fresh start played as tests/content/playthrough_first_run.json
// plays it up to the first job (Quiet Suburb, after the safe-house steps), then the player walks
// to each stain, then each trash item and the body, on foot, and ends each walk with the object
// near enough to reach, looked at, and on the ground it started on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/quiet_ads.h"
#include "common/run_exe.h"
#include "common/temp_folder.h"
#include "content/content_world.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/scene/scene_object.h"

namespace {

using platform::Json;
using platform::Vector3;

const std::string kContent = std::string(CREW_SOURCE_DIR) + "/content";
const std::string kFirstRun =
    std::string(CREW_SOURCE_DIR) + "/tests/content/playthrough_first_run.json";
const std::string kJob = "Jobs/QuietSuburb/Props/CrimeScene/";
// The stains first, then the trash and the body, as a player cleans up.
const char* const kObjects[] = {"Blood1",      "Blood2",    "Smear1", "TrashCan1",
                                "TrashPaper1", "TrashBox1", "Victim1"};

// The first run's steps up to the first job's start (its first instruction card answered), with
// its dumps and screenshots left out.
Json UpToTheFirstJob() {
  const auto steps = platform::ParseJson(platform::ReadAllText(kFirstRun).value_or(""));
  EXPECT_TRUE(steps && steps->is_array()) << kFirstRun;
  Json out = Json::array();
  bool jobStarted = false;
  for (const Json& step : steps.value_or(Json::array())) {
    if (step.contains("dump") || step.contains("screenshot")) continue;
    out.push_back(step);
    jobStarted =
        jobStarted || step.value("tap", "") == "Canvas/Panels/JobBoard/StartJobPanel/StartButton";
    if (jobStarted && step.value("tap", "") == "Canvas/Panels/ToolInstructionPanel/Card/OkButton") {
      out.push_back(Json{{"wait", 0.8}});
      return out;
    }
  }
  ADD_FAILURE() << kFirstRun << " never reaches the first job's instructions";
  return out;
}

class WalkToShipped : public contenttest::ShippedWorld {
 protected:
  crewtest::TempFolder tmp;
};

TEST_F(WalkToShipped, ThePlayerWalksToEveryObjectOfTheFirstJob) {
  Load("Gameplay_CrimeScene");  // for where the objects lie
  const std::string out = tmp.Path();
  ASSERT_TRUE(crewtest::QuietAds(out + "/data"));
  Json script = UpToTheFirstJob();
  for (const char* name : kObjects) {
    script.push_back(Json{{"walk_to", kJob + name}});
    script.push_back(Json{{"dump", out + "/" + name + ".json"}});
  }
  const std::string file = out + "/walk.json";
  ASSERT_TRUE(platform::WriteFileAtomic(file, script.dump(1)).ok);
  const std::string log = out + "/walk.log";
  const int rc = crewtest::RunExe(
      {"--headless", "--data-dir", out + "/data", "--content", kContent, "--script", file}, log);
  ASSERT_EQ(rc, 0) << platform::ReadAllText(log).value_or("");

  for (const char* name : kObjects) {
    SCOPED_TRACE(name);
    const auto dump =
        platform::ParseJson(platform::ReadAllText(out + "/" + name + ".json").value_or("null"));
    ASSERT_TRUE(dump && (*dump)["player"].is_object());
    const Json& p = (*dump)["player"]["position"];
    const Vector3 at(p["x"].get<float>(), p["y"].get<float>(), p["z"].get<float>());
    const Vector3 eye = at + Vector3(0, 0.62f, 0);  // the camera above the player's object
    const Vector3 object = At(kJob + name).Position();
    EXPECT_LE(glm::length(object - eye), 2.6f) << "within reach of the eye";
    EXPECT_NEAR(at.y, 1.04f, 0.05f) << "on the ground, as a player walks";
    EXPECT_GT((*dump)["player"]["pitch"].get<float>(), 0.0f) << "looking down at it";
  }
}

}  // namespace
