// The gameplay events of the catalogue as the game sends them: a mission started, failed and
// completed, each named after the mission with its blanks as underscores.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/mission_world.h"
#include "common/ui_manager_world.h"
#include "game/analytics/fb_analytics.h"
#include "game/scene/scene_world.h"
#include "platform/services/fake_analytics.h"
#include "platform/services/service_set.h"

namespace {

using platform::services::FakeAnalytics;
using platform::services::ServiceSet;

// Gives an engine a recording analytics service that answers at once, so each event is sent as
// it is logged; returns the service.
std::shared_ptr<FakeAnalytics> RecordEvents(platform::Engine& engine) {
  auto fake = std::make_shared<FakeAnalytics>();
  engine.Context<ServiceSet>().analytics = fake;
  return fake;
}

// Each event is sent without parameters.
void ExpectSentOnce(const FakeAnalytics& fake, const std::string& name) {
  std::size_t n = 0;
  for (const auto& event : fake.Events()) {
    if (event.name != name) continue;
    ++n;
    EXPECT_TRUE(event.parameters.empty()) << name;
  }
  EXPECT_EQ(n, 1u) << name;
}

class MissionEvents : public crewtest::MissionWorld {};

TEST_F(MissionEvents, AFailedMissionSendsUserFailed) {
  auto fake = RecordEvents(*engine);
  Mission("Blood In Kitchen").MissionFailed();
  ExpectSentOnce(*fake, "user_failed_Blood_In_Kitchen");
}

class StartEvents : public crewtest::SceneWorld {};

TEST_F(StartEvents, AnEnabledMissionSendsUserStarted) {
  LoadScene();
  Frames(1);
  auto fake = RecordEvents(*engine);
  parts.house[0]->MissionName = "Night Shift";
  Gm().SetVehicle();
  Gm().InitializeMission(0);
  Gm().EnableMission();
  ExpectSentOnce(*fake, "user_started_Night_Shift");
}

class CompleteEvents : public crewtest::UiManagerWorld {};

TEST_F(CompleteEvents, ACompletedMissionSendsUserCompleted) {
  Open();
  auto fake = RecordEvents(*engine);
  ui->MissionComplete(100, 2, "Safe House");
  ExpectSentOnce(*fake, "user_completed_Safe_House");
  EXPECT_EQ(fake->Events().front().name, "login");
}

}  // namespace
