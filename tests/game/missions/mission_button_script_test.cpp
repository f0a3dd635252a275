// One job button of the job board.
#include "game/missions/mission_button_script.h"

#include <gtest/gtest.h>

#include "common/test_world.h"
#include "platform/render/assets.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// Builds a job button from loose scene objects, passes it a job through Init and reads the result
// back from the labels and the icon image.
class MissionButtonScriptTest : public crewtest::TestWorld {};

TEST_F(MissionButtonScriptTest, ShowsTheJobsNameIconRewardAndDistance) {
  platform::SceneObject& object = Make("Job Button");
  auto& button = object.AddComponent<MissionButtonScript>();
  button.nameTxt = &Make("Name", &object).AddComponent<platform::Text>();
  button.rewardTxt = &Make("Reward", &object).AddComponent<platform::Text>();
  button.distanceTxt = &Make("Distance", &object).AddComponent<platform::Text>();
  button.iconImg = &Make("Icon", &object).AddComponent<platform::Image>();
  // The job holds only the address of this sprite and the check below compares addresses, so it
  // has to outlive both Init calls.
  const platform::Sprite icon{};
  JobValues job;
  job.name = "Motel Room";
  job.icon = &icon;
  job.reward = 350;
  job.distance = 1200;

  button.Init(job);
  EXPECT_EQ(button.nameTxt->text, "Motel Room");
  EXPECT_EQ(button.iconImg->sprite, &icon);
  EXPECT_EQ(button.rewardTxt->text, "+350$");
  EXPECT_EQ(button.distanceTxt->text, "[1200M]");

  // Unset labels are skipped.
  button.rewardTxt = nullptr;
  job.name = "Office Block";
  // The job's name was changed first, so the check below proves that this call did its work with a
  // null reward label.
  button.Init(job);
  EXPECT_EQ(button.nameTxt->text, "Office Block");
}

}  // namespace
