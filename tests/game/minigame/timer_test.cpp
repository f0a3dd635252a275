// The evidence hunt's countdown: its text, the end of the time and what that ends.
#include "game/minigame/timer.h"

#include <gtest/gtest.h>

#include <string>

#include "common/hunt_world.h"
#include "common/table_rows.h"
#include "platform/scene/scene_manager.h"

namespace {

using crewtest::HuntWorld;

struct TimerTextRow {
  const char* name;
  float seconds;
  const char* text;
};
using crewtest::PrintTo;

class HuntTimerTextTest : public ::testing::TestWithParam<TimerTextRow> {};

TEST_P(HuntTimerTextTest, ShowsWholeSecondsRoundedUpWhileTimeIsLeft) {
  EXPECT_EQ(Timer::Format(GetParam().seconds), GetParam().text);
}

const TimerTextRow kTimerTexts[] = {
    {"Start", 150.0f, "2:30"},           {"JustAfterStart", 149.99f, "2:30"},
    {"LastWholeSecond", 149.0f, "2:29"}, {"OneMinute", 60.0f, "1:00"},
    {"UnderAMinute", 59.5f, "1:00"},     {"OverAMinute", 60.25f, "1:01"},
    {"LastSecond", 0.2f, "0:01"},        {"End", 0.0f, "0:00"},
    {"PastTheEnd", -0.5f, "0:00"},       {"TenMinutes", 600.0f, "10:00"},
};
INSTANTIATE_TEST_SUITE_P(Texts, HuntTimerTextTest, ::testing::ValuesIn(kTimerTexts),
                         [](const auto& info) { return std::string(info.param.name); });

class HuntTimerTest : public HuntWorld {
 protected:
  HuntTimerTest() { Restart({.seconds = 3.0f}); }
};

TEST_F(HuntTimerTest, CountsDownFromTheStart) {
  Restart({});
  Open();
  EXPECT_EQ(scene->timerText->text, "2:30");
  Seconds(1.5f);
  EXPECT_EQ(scene->timerText->text, "2:29");
}

// When the time is up the hunt is over: the items can no longer be found, the time-up panel
// shows and nothing is paid. TRY AGAIN plays the same level again; BACK goes to the gameplay.
TEST_F(HuntTimerTest, TimeUpEndsTheHuntWithoutAReward) {
  Open();
  const std::string listed = Listed()[0];
  Seconds(3.5f);
  EXPECT_EQ(Hunt().m_Status, GameManagerFH::Status::TimeUp);
  EXPECT_TRUE(Logged("Time's up!"));
  EXPECT_EQ(scene->timerText->text, "0:00");
  EXPECT_FALSE(scene->timer->Enabled());
  EXPECT_TRUE(scene->timeUpPanel->ActiveSelf());
  EXPECT_FALSE(scene->hintBtn->ActiveSelf());

  scene->timeUpPanel->SetActive(false);  // out of the way, to show a tap would reach the item
  Tap(listed);
  Seconds(2.0f);
  EXPECT_TRUE(Item(listed)->m_CanDetect);
  EXPECT_EQ(Listed()[0], listed);
  Hunt().GetHint();
  EXPECT_FALSE(Item(listed)->outline->ActiveSelf());
  EXPECT_FALSE(scene->completePanel->ActiveSelf());
  EXPECT_EQ(Record().Money, 0);
  EXPECT_EQ(StoredLevel(), -1) << "the level index is left alone";

  Hunt().RetryLevel();
  Seconds(1.0f);
  EXPECT_EQ(scene->builds, 2);
  EXPECT_EQ(Hunt().m_Status, GameManagerFH::Status::Playing);
  EXPECT_EQ(scene->timerText->text, "0:03");
  Hunt().CompleteOk();
  Seconds(1.0f);
  EXPECT_EQ(engine->Scenes().ActiveScene().name, "Gameplay_CrimeScene");
}

// The find of the last item wins even when the time runs out during its flight; after a win
// the countdown holds.
TEST_F(HuntTimerTest, TheLastFindInTimeWinsAndTheCountdownHolds) {
  Restart({.levels = {{"Knife"}}, .seconds = 0.2f});
  Open();
  Tap("Knife");
  Seconds(2.0f);
  EXPECT_EQ(Hunt().m_Status, GameManagerFH::Status::Win);
  EXPECT_FALSE(Logged("Time's up!"));
  EXPECT_EQ(Record().Money, 100);

  Restart({.levels = {{"Knife"}}, .seconds = 5.0f});
  Open();
  Find("Knife");
  const std::string held = scene->timerText->text;
  Seconds(10.0f);
  EXPECT_EQ(scene->timerText->text, held);
  EXPECT_EQ(Hunt().m_Status, GameManagerFH::Status::Win);
  EXPECT_FALSE(scene->timeUpPanel->ActiveSelf());
}

}  // namespace
