// The first-run tutorial: the step it opens from the record's flags, and its swipe detector.
#include "game/missions/tutorial_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "common/mission_world.h"
#include "common/table_rows.h"
#include "game/app/swipe_detector.h"

namespace {

using crewtest::PrintTo;
using Step = TutorialManager::Step;

// Checks which step the first-run tutorial resumes at and when its swipe detector is switched on.
// The fixture builds the detector and the tutorial by hand and links them to each other and to the
// game before any frame runs. Flags then writes the four step flags to the record, NextStep reads
// the answer from them, and Init opens that step.
class TutorialManagerTest : public crewtest::MissionWorld {
 protected:
  TutorialManagerTest() {
    swipe = &Make("SwipeDetector").AddComponent<SwipeDetector>();
    tutorial = &Make("Tutorial").AddComponent<TutorialManager>();
    tutorial->_swipe = swipe;
    game->_tutorial = tutorial;
  }
  void Flags(bool welcome, bool colors, bool look, bool move) {
    Record().showWelcome = welcome;
    Record().ShowColors = colors;
    Record().ShowLook = look;
    Record().ShowMove = move;
  }
  SwipeDetector* swipe = nullptr;
  TutorialManager* tutorial = nullptr;
};

struct StepRow {
  const char* name;
  bool welcome, colors, look, move;
  Step step;
};

class NextStepTable : public TutorialManagerTest, public ::testing::WithParamInterface<StepRow> {};

TEST_P(NextStepTable, ResumesAtTheFirstStepNotDone) {
  const StepRow& p = GetParam();
  Flags(p.welcome, p.colors, p.look, p.move);
  EXPECT_EQ(tutorial->NextStep(), p.step);
}

// The first false flag in the order welcome, colors, look, move decides.
// WelcomeBeforeAnythingLater has two later flags set and still gives Welcome, so counting the
// finished steps would not do.
INSTANTIATE_TEST_SUITE_P(
    Flags, NextStepTable,
    ::testing::Values(StepRow{"NewPlayer", false, false, false, false, Step::Welcome},
                      StepRow{"BloodColour", true, false, false, false, Step::BloodColor},
                      StepRow{"LookAround", true, true, false, false, Step::LookAround},
                      StepRow{"MoveAround", true, true, true, false, Step::MoveAround},
                      StepRow{"WelcomeBeforeAnythingLater", false, true, true, false,
                              Step::Welcome},
                      StepRow{"Done", true, true, true, true, Step::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialManagerTest, TheSwipeDetectorWaitsForTheLookAroundStep) {
  Flags(false, false, false, false);
  Frames(1);
  EXPECT_FALSE(swipe->Object().ActiveSelf());

  // The first frame has switched the detector off; opening the look-around step must bring it
  // back.
  Flags(true, true, false, false);
  tutorial->Init();
  EXPECT_TRUE(swipe->Object().ActiveSelf());
}

TEST_F(TutorialManagerTest, ALookAroundStepOpenedBeforeTheFirstFrameKeepsItsSwipe) {
  // The scene controller's first frame may run first and resume at the look-around step.
  Flags(true, true, false, false);
  // Init runs ahead of the tutorial's own first frame here. The frames that follow must not switch
  // the detector off again, as the first frame does in the test above.
  tutorial->Init();
  Frames(2);
  EXPECT_TRUE(swipe->Object().ActiveSelf());
}

}  // namespace
