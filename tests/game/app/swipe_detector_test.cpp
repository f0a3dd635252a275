// The swipe detector: a press and release far enough apart completes the look-around step.
#include "game/app/swipe_detector.h"

#include <gtest/gtest.h>

#include <string>

#include "common/game_world.h"
#include "common/table_rows.h"
#include "platform/input/input.h"

namespace {

using crewtest::PrintTo;
using platform::Vector2;

class SwipeDetectorTest : public crewtest::GameWorld {
 protected:
  SwipeDetectorTest() {
    Launch();
    swipe = &engine->CreateObject("LookAround").AddComponent<SwipeDetector>();
    engine->Tick(1.0f / 60);
  }

  // One press and one release, a frame apart each.
  void Swipe(Vector2 from, Vector2 to) {
    engine->GetInput().InjectPointerDown(from);
    engine->Tick(1.0f / 60);
    engine->GetInput().InjectPointerUp(to);
    engine->Tick(1.0f / 60);
  }
  bool Completed() { return Record().ShowLook; }

  SwipeDetector* swipe = nullptr;
};

struct SwipeRow {
  const char* name;
  Vector2 to;  // from (500, 300)
  bool completes;
};

const SwipeRow kSwipes[] = {
    {"Short99Right", {599, 300}, false}, {"Exactly100Right", {600, 300}, true},
    {"Diagonal100", {560, 380}, true},  // 60 by 80
    {"Long200Left", {300, 300}, true},   {"Short99Down", {500, 201}, false},
    {"NoMovement", {500, 300}, false},
};

class SwipeDistanceTest : public SwipeDetectorTest,
                          public ::testing::WithParamInterface<SwipeRow> {};

TEST_P(SwipeDistanceTest, OnlyTheLengthOfTheMovementCounts) {
  Swipe({500, 300}, GetParam().to);
  EXPECT_EQ(Completed(), GetParam().completes);
  EXPECT_EQ(swipe->Object().ActiveSelf(), !GetParam().completes);
  EXPECT_EQ(SavedJson()["ShowLook"], GetParam().completes) << "saved at once";
  EXPECT_EQ(Log().Contains("Swipe detected", platform::LogLevel::Info), GetParam().completes);
}

INSTANTIATE_TEST_SUITE_P(Movements, SwipeDistanceTest, ::testing::ValuesIn(kSwipes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeDetectorTest, AShortMovementLeavesTheNextPressANewAttempt) {
  Swipe({100, 100}, {150, 100});
  EXPECT_FALSE(Completed());
  Swipe({100, 100}, {100, 250});
  EXPECT_TRUE(Completed());
}

TEST_F(SwipeDetectorTest, OnlyTheFirstReleaseAfterAPressIsEvaluated) {
  Swipe({100, 100}, {120, 100});  // evaluated: too short
  // A press the detector does not see (its object is off), then a release far from the last
  // press it saw: not a new attempt.
  swipe->Object().SetActive(false);
  engine->GetInput().InjectPointerDown({900, 900});
  engine->Tick(1.0f / 60);
  swipe->Object().SetActive(true);
  engine->GetInput().InjectPointerUp({900, 900});
  engine->Tick(1.0f / 60);
  EXPECT_FALSE(Completed());
  EXPECT_EQ(swipe->endTouchPosition, Vector2(900, 900));
}

TEST_F(SwipeDetectorTest, ItsEveryFrameLineIsDebugOnly) {
  engine->Tick(1.0f / 60);
  EXPECT_FALSE(Log().Contains("swipe update")) << "not kept among the info lines";
  Log().SetDebug(true);
  engine->Tick(1.0f / 60);
  EXPECT_TRUE(Log().Contains("swipe update", platform::LogLevel::Debug));
}

}  // namespace
