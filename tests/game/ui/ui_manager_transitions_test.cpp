// Panel transitions and the screens built on them: their timings on a fixed 60 Hz clock, the
// slide distance in canvas units, overlapping transitions on one object, the loading panel, the
// mission name panel, the first-run chain, the instruction panels and settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/table_rows.h"
#include "common/ui_manager_world.h"
#include "game/app/swipe_detector.h"
#include "game/missions/tutorial_manager.h"

namespace {

using crewtest::PrintTo;
using platform::SceneObject;

// On the 1920x1080 screen a centred panel at anchored (0, 0) has its pivot at y = 540.
constexpr float kRestY = 540.0f;

// Each test starts with the scene already open, since SetUp calls Open. The parameterised fixtures
// further down derive from this one and inherit that start, so a test body can use ui at once and
// take Now() as its zero.
class TransitionTest : public crewtest::UiManagerWorld {
 protected:
  void SetUp() override { Open(); }
  SceneObject& Bg() { return *ui->blackBg; }
  SceneObject& Panel() { return *ui->WelcomePanel; }
};

TEST_F(TransitionTest, PanelWithBackgroundShowsTheBackgroundThenSlidesThePanelIn) {
  const double t0 = Now();
  bool opened = false;
  // The 0.35f is the opacity the background must show. The callback is passed last and here only
  // sets a flag, so its timing can be compared with the panel's own activation.
  ui->OpenPanelWithBg(Bg(), Panel(), 0.35f, false, [&] { opened = true; });
  EXPECT_TRUE(Bg().ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(ui->blackBg), 0.35f) << "the background is visible at once";
  EXPECT_FALSE(Panel().ActiveSelf());

  // The hold is sampled at 0.30 s and 0.40 s, about three frames either side of its end at 60 Hz,
  // so a frame of rounding cannot flip the result.
  Until(t0 + 0.30);
  EXPECT_FALSE(Panel().ActiveSelf());
  EXPECT_FALSE(opened);
  EXPECT_FLOAT_EQ(Alpha(ui->blackBg), 0.35f) << "the hold keeps its opacity";

  Until(t0 + 0.40);
  EXPECT_TRUE(Panel().ActiveSelf());
  EXPECT_TRUE(opened) << "the callback comes when the slide-in starts";
  // The panel climbs from far below the screen to y = 540, so a value under 440 proves that the
  // slide has begun but is well short of its rest position.
  EXPECT_LT(Y(ui->WelcomePanel), kRestY - 100.0f) << "still coming up from below";

  Until(t0 + 0.65);
  EXPECT_NEAR(Y(ui->WelcomePanel), kRestY, 1e-3);
  EXPECT_NEAR(Anchored(ui->WelcomePanel).x, 0.0f, 1e-3);
  EXPECT_NEAR(Anchored(ui->WelcomePanel).y, 0.0f, 1e-3);
}

struct CloseRow {
  const char* name;
  float delay;
};

// Each row runs the same close with a different delay, and the sample times are shifted by it: the
// panel is gone by 0.30 s without a delay and by 1.30 s with a delay of one second.
class CloseTest : public TransitionTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(CloseTest, PanelWithBackgroundSlidesOutThenTheBackgroundFades) {
  ui->OpenPanelWithBg(Bg(), Panel(), 0.35f, false);
  // The opening is finished by 0.65 s, so after a full second the close starts from a panel at
  // rest and a background at steady opacity.
  Seconds(1.0f);
  const float delay = GetParam().delay;
  const double t0 = Now();
  // A counter rather than a flag, so that a callback run twice would fail the check for exactly
  // one.
  int closed = 0;
  ui->ClosePanelWithBg(
      Bg(), Panel(), [&] { ++closed; }, delay);

  // The close has two stages after its delay: the slide-out ends between 0.2 s and 0.30 s, when
  // the panel is switched off, and then the background fades until some point between 0.55 s and
  // 0.65 s.
  Until(t0 + delay + 0.2);
  EXPECT_TRUE(Panel().ActiveSelf());
  EXPECT_LT(Y(ui->WelcomePanel), kRestY - 100.0f);
  Until(t0 + delay + 0.30);
  EXPECT_FALSE(Panel().ActiveSelf());
  EXPECT_TRUE(Bg().ActiveSelf());
  EXPECT_LT(Alpha(ui->blackBg), 0.35f) << "fading";
  Until(t0 + delay + 0.55);
  EXPECT_EQ(closed, 0) << "the callback waits for the fade";
  Until(t0 + delay + 0.65);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Bg().ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(ui->blackBg), 0.0f);
  EXPECT_NEAR(Y(ui->WelcomePanel), -1000.0f, 1e-3) << "a closed panel waits below the screen";
}

// The lambda makes each row's name the suffix of its test. GoogleTest accepts only letters, digits
// and underscores there, and the names must differ within the suite.
INSTANTIATE_TEST_SUITE_P(Delays, CloseTest,
                         ::testing::Values(CloseRow{"NoDelay", 0.0f}, CloseRow{"OneSecond", 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransitionTest, DelayedCloseLeavesThePanelInPlaceUntilItsDelayIsOver) {
  ui->OpenPanelWithBg(Bg(), Panel(), 0.35f, false);
  Seconds(1.0f);
  const double t0 = Now();
  // The empty callback shows that a close needs no listener. The delay holds back the whole
  // sequence, so at 0.95 s neither the panel's position nor the background's opacity may have
  // changed.
  ui->ClosePanelWithBg(Bg(), Panel(), {}, 1.0f);
  Until(t0 + 0.95);
  EXPECT_NEAR(Y(ui->WelcomePanel), kRestY, 1e-3);
  EXPECT_FLOAT_EQ(Alpha(ui->blackBg), 0.35f);
}

// Unlike the opening with a background, whose callback comes as the slide-in starts, this one
// reports at the end of the slide. The flag is therefore still false at 0.2 s and set by 0.3 s.
TEST_F(TransitionTest, PanelWithTweenOpensAt150AndReportsWhenInPlace) {
  SceneObject& panel = *ui->WorkingTaskPanel;
  const double t0 = Now();
  bool opened = false;
  ui->OpenPanelWithTween(panel, [&] { opened = true; });
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_FALSE(Bg().ActiveSelf()) << "no background";
  Until(t0 + 0.2);
  EXPECT_FALSE(opened);
  Until(t0 + 0.3);
  EXPECT_TRUE(opened);
  EXPECT_NEAR(Anchored(ui->WorkingTaskPanel).y, 150.0f, 1e-3);

  bool closed = false;
  ui->ClosePanelWithTween(panel, [&] { closed = true; });
  // These waits add up: the close is sampled 0.2 s and then 0.3 s after its call, either side of
  // the end of the slide-out.
  Seconds(0.2f);
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_FALSE(closed);
  Seconds(0.1f);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_TRUE(closed);
}

// --- slide distance ------------------------------------------------------------------------------

struct ScreenRow {
  const char* name;
  int width;
  int height;
  float startY;  // world y (screen pixels) where a slide-in starts
};

class SlideDistanceTest : public TransitionTest, public ::testing::WithParamInterface<ScreenRow> {};

TEST_P(SlideDistanceTest, PanelsSlideFromAThousandCanvasUnitsBelowTheScreen) {
  const ScreenRow& row = GetParam();
  // The size is set and a frame run before the panel opens, so both positions checked below belong
  // to the new screen and not to the one the fixture opened with.
  engine->GetScreen().SetSize(row.width, row.height);
  Frames(1);
  ui->OpenPanelWithTween(*ui->WorkingTaskPanel);
  // No frame runs between the open and this check, so the call itself must place the panel at its
  // start.
  EXPECT_NEAR(Y(ui->WorkingTaskPanel), row.startY, 0.01f);
  // The rest position is the screen's middle plus 150 canvas units scaled by height / 1080. For
  // 1280x720 that is 360 + 100 = 460 pixels; for 3840x2160 it is 1080 + 300 = 1380.
  const float restY = row.height / 2.0f + 150.0f * row.height / 1080.0f;
  Seconds(0.3f);
  EXPECT_NEAR(Y(ui->WorkingTaskPanel), restY, 0.01f);
}

// The start is 1000 canvas units below the screen's lower edge, scaled the same way: 1000 * 720 /
// 1080 gives about -666.7 pixels, and 2160 doubles it to -2000. The three sizes share one aspect
// ratio, so scaling by width or by height agrees.
INSTANTIATE_TEST_SUITE_P(Screens, SlideDistanceTest,
                         ::testing::Values(ScreenRow{"Reference", 1920, 1080, -1000.0f},
                                           ScreenRow{"Small", 1280, 720, -1000.0f * 2 / 3},
                                           ScreenRow{"Large", 3840, 2160, -2000.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- overlapping transitions ---------------------------------------------------------------------

TEST_F(TransitionTest, PanelClosedWhileItsBackgroundHoldsNeverAppears) {
  bool opened = false;
  int closed = 0;
  ui->OpenPanelWithBg(Bg(), Panel(), 0.35f, false, [&] { opened = true; });
  // Called with no frame in between, so the close arrives while the open is still waiting out its
  // hold.
  ui->ClosePanelWithBg(
      Bg(), Panel(), [&] { ++closed; }, 0.0f);
  // The panel is looked at after each of 60 frames, one second in all, because a check at the end
  // alone would miss a panel that flashed up and went away again.
  bool everShown = false;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    everShown = everShown || Panel().ActiveSelf();
  }
  EXPECT_FALSE(everShown);
  // A cancelled open drops its callback, whereas the close that replaced it still reports once.
  // Code that waits for an open to finish has to allow for that.
  EXPECT_FALSE(opened);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Bg().ActiveSelf());
}

TEST_F(TransitionTest, PanelReopenedWhileSlidingOutStaysOpenOverItsBackground) {
  ui->OpenPanelWithBg(Bg(), Panel(), 0.35f, false);
  Seconds(1.0f);
  int closed = 0;
  ui->ClosePanelWithBg(
      Bg(), Panel(), [&] { ++closed; }, 0.0f);
  // A tenth of a second is partway through the slide-out, so the reopen has to take over a moving
  // panel.
  Seconds(0.1f);
  ui->OpenPanelWithBg(Bg(), Panel(), 0.35f, false);
  // Long enough for both the interrupted close and the new open to have run their course, so a
  // leftover fade or switch-off from the close would show up here.
  Seconds(1.5f);
  EXPECT_TRUE(Panel().ActiveSelf());
  EXPECT_NEAR(Y(ui->WelcomePanel), kRestY, 1e-3);
  EXPECT_TRUE(Bg().ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(ui->blackBg), 0.35f);
  EXPECT_EQ(closed, 1) << "the interrupted close still reports";
}

TEST_F(TransitionTest, BackgroundHeldWhileFadingStaysShown) {
  ui->OpenBlackBg(Bg(), 0.35f);
  Seconds(0.5f);
  int faded = 0;
  ui->CloseBlackBg(Bg(), [&] { ++faded; });
  // The fade is still running at 0.2 s, so the second open catches the background partly
  // transparent and must bring it back to full hold opacity.
  Seconds(0.2f);
  bool held = false;
  ui->OpenBlackBg(Bg(), 0.35f, [&] { held = true; });
  Seconds(1.0f);
  EXPECT_TRUE(held);
  // The overtaken fade reports exactly once, though the background never goes away. A caller
  // cannot take this callback as proof that the background is hidden.
  EXPECT_EQ(faded, 1);
  EXPECT_TRUE(Bg().ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(ui->blackBg), 0.35f);
}

TEST_F(TransitionTest, ObjectsDestroyedMidTransitionAreLeftAlone) {
  // A throwaway object is used so that destroying it leaves the scene's own panels intact for the
  // second half of the test.
  SceneObject& panel = engine->CreateObject("Doomed", canvasObject);
  ui->OpenPanelWithBg(Bg(), panel, 0.35f, false);
  Seconds(0.1f);
  engine->Destroy(&panel);  // gone before the hold ends
  Seconds(1.0f);
  EXPECT_TRUE(Bg().ActiveSelf());

  // The second half swaps the roles: the panel survives and the background is destroyed during the
  // close, so the slide-out has to finish and report without it.
  SceneObject& bg = engine->CreateObject("DoomedBg", canvasObject);
  ui->OpenPanelWithBg(bg, Panel(), 0.35f, false);
  Seconds(1.0f);
  bool closed = false;
  ui->ClosePanelWithBg(bg, Panel(), [&] { closed = true; });
  Seconds(0.1f);
  engine->Destroy(&bg);  // gone before the slide-out ends
  Seconds(1.0f);
  EXPECT_FALSE(Panel().ActiveSelf());
  EXPECT_TRUE(closed) << "the close still reports, with no background left to fade";
}

// --- loading panel -------------------------------------------------------------------------------

struct LoadingRow {
  const char* name;
  float timeToLoad;
  bool closeloading;
};

class LoadingTest : public TransitionTest, public ::testing::WithParamInterface<LoadingRow> {};

TEST_P(LoadingTest, LoadingPanelFillsForItsTimeThenRunsTheCallback) {
  const LoadingRow& row = GetParam();
  ui->TimeToLoad = row.timeToLoad;
  const double t0 = Now();
  // Each run of the callback adds one entry holding the panel's state at that moment, so the size
  // gives the number of runs and the entry shows whether the panel was still up.
  std::vector<bool> panelWhenRun;
  ui->ShowLoadingPanel(row.closeloading,
                       [&] { panelWhenRun.push_back(ui->LoadingPanel->ActiveSelf()); });
  // With a time of zero the entry must exist before any frame has run. The other rows are sampled
  // at half time, for example at 1.0 s of 2.0 s for a fill near 0.5, and then 0.05 s either side
  // of the end.
  if (row.timeToLoad <= 0) {
    EXPECT_EQ(panelWhenRun.size(), 1u) << "no loading time: the callback runs in the call";
  } else {
    EXPECT_TRUE(ui->LoadingPanel->ActiveSelf());
    Until(t0 + row.timeToLoad / 2);
    EXPECT_NEAR(ui->FillImg->FillAmount(), 0.5f, 0.03f);
    Until(t0 + row.timeToLoad - 0.05);
    EXPECT_TRUE(panelWhenRun.empty());
    Until(t0 + row.timeToLoad + 0.05);
  }
  // The extra half second gives a repeated callback time to show, and lets the panel close before
  // its final state is compared with closeloading.
  Seconds(0.5f);
  ASSERT_EQ(panelWhenRun.size(), 1u);
  EXPECT_TRUE(panelWhenRun[0]) << "the callback runs before the panel closes";
  EXPECT_EQ(ui->LoadingPanel->ActiveSelf(), !row.closeloading);
}

INSTANTIATE_TEST_SUITE_P(Times, LoadingTest,
                         ::testing::Values(LoadingRow{"Closing", 1.0f, true},
                                           LoadingRow{"StayingForASceneLoad", 2.0f, false},
                                           LoadingRow{"NoTime", 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- mission name panel --------------------------------------------------------------------------

TEST_F(TransitionTest, MissionNamePanelRunsItsFixedTimeline) {
  // The single show call drives the whole sequence, with no close call from the test. MissionPanel
  // acts as the background and MissionImg as the card that slides over it.
  SceneObject& bg = *ui->MissionPanel;
  SceneObject& card = *ui->MissionImg;
  const double t0 = Now();
  ui->ShowMissionPanel("Clean The Garage");
  EXPECT_EQ(ui->MissionText->text, "Clean The Garage");
  EXPECT_TRUE(bg.ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(ui->MissionPanel), 1.0f);

  Until(t0 + 0.30);
  EXPECT_FALSE(card.ActiveSelf());
  Until(t0 + 0.40);
  EXPECT_TRUE(card.ActiveSelf()) << "the card slides in from 0.35 s";
  Until(t0 + 1.95);
  EXPECT_NEAR(Y(ui->MissionImg), kRestY, 1e-3);
  Until(t0 + 2.10);
  EXPECT_TRUE(card.ActiveSelf());
  // From 2.0 s the usual close follows: 0.25 s of slide-out and then 0.35 s of fade, which ends at
  // 2.6 s.
  EXPECT_LT(Y(ui->MissionImg), kRestY - 100.0f) << "sliding out from 2.0 s";
  Until(t0 + 2.30);
  EXPECT_FALSE(card.ActiveSelf());
  EXPECT_TRUE(bg.ActiveSelf());
  EXPECT_LT(Alpha(ui->MissionPanel), 1.0f) << "fading from 2.25 s";
  Until(t0 + 2.55);
  EXPECT_TRUE(bg.ActiveSelf());
  Until(t0 + 2.65);
  EXPECT_FALSE(bg.ActiveSelf()) << "everything gone at 2.6 s";
}

// --- first-run chain -----------------------------------------------------------------------------

struct ChainRow {
  const char* name;
  bool alreadyDone;  // the next step's flag is set already
};

// Both chain tests share these rows, but alreadyDone goes into a different flag in each:
// ShowColors when the welcome closes, ShowLook when the blood colours close.
class ChainTest : public TransitionTest, public ::testing::WithParamInterface<ChainRow> {};

TEST_P(ChainTest, ClosingTheWelcomeSavesItAndOpensTheBloodColoursUnlessChosen) {
  Record().ShowColors = GetParam().alreadyDone;
  ui->ShowWelcomePanel();
  Seconds(1.0f);
  ui->CloseWelcomePanel();
  // Just past the end of the close, background fade included. The step must be recorded by now,
  // both in the live record and in the saved data.
  Seconds(0.65f);
  EXPECT_TRUE(Record().showWelcome);
  EXPECT_EQ(Saved("showWelcome"), true);
  Seconds(1.0f);
  EXPECT_EQ(ui->BloodSelectionPanel->ActiveSelf(), !GetParam().alreadyDone);
  // Both panels use the same background, so after fading out with the welcome it must be back up
  // if the next panel opened and stay hidden if not.
  EXPECT_EQ(Bg().ActiveSelf(), !GetParam().alreadyDone);
}

TEST_P(ChainTest, ClosingTheBloodColoursSavesThemAndStartsLookingAroundUnlessDone) {
  Record().ShowLook = GetParam().alreadyDone;
  GameManager& game = Game();
  SceneObject& tutorial = engine->CreateObject("Tutorial");
  game._tutorial = &tutorial.AddComponent<TutorialManager>();
  game._tutorial->SetEnabled(false);
  SceneObject& swipe = engine->CreateObject("Swipe");
  // Switched off beforehand, so that finding it active later proves the chain turned it on.
  swipe.SetActive(false);
  game._tutorial->_swipe = &swipe.AddComponent<SwipeDetector>();

  ui->ShowBloodSelectionPanel();
  Seconds(1.0f);
  ui->HideBloodSelectionPanel();
  Seconds(0.65f);
  EXPECT_EQ(Saved("ShowColors"), true);
  EXPECT_EQ(ui->LookAroundPanel->ActiveSelf(), !GetParam().alreadyDone);
  EXPECT_EQ(swipe.ActiveSelf(), !GetParam().alreadyDone);
  // The look-around panel is active at 0.65 s but may still be sliding, so its rest position is
  // checked only after another 0.3 s, and only in the row where it opens.
  Seconds(0.3f);
  if (!GetParam().alreadyDone) {
    EXPECT_NEAR(Y(ui->LookAroundPanel), kRestY, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, ChainTest,
                         ::testing::Values(ChainRow{"NextStepAhead", false},
                                           ChainRow{"NextStepDone", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransitionTest, MovingAroundShowsTheJoystickAndItsCloseEndsTheTutorial) {
  ui->ShowMoveAroundPanel();
  EXPECT_TRUE(ui->JoyStick->ActiveSelf());
  EXPECT_TRUE(ui->MoveAroundPanel->ActiveSelf());
  Seconds(0.5f);
  ui->HideMoveAround();
  // At 0.2 s the panel is still sliding out and the tutorial is not yet marked as done; the flag
  // is saved by 0.3 s, when the panel has gone.
  Seconds(0.2f);
  EXPECT_FALSE(Record().Tutorial);
  Seconds(0.1f);
  EXPECT_FALSE(ui->MoveAroundPanel->ActiveSelf());
  EXPECT_EQ(Saved("Tutorial"), true);
  EXPECT_EQ(Saved("ShowMove"), false) << "the chain leaves ShowMove alone";
}

TEST_F(TransitionTest, LookingAroundSlidesOutAndGoes) {
  ui->ShowLookAroundPanel();
  Seconds(0.5f);
  ui->HideLookAroundPanel();
  // No background fade is waited for here, so 0.3 s is enough, against 0.65 s for a close that
  // includes one.
  Seconds(0.3f);
  EXPECT_FALSE(ui->LookAroundPanel->ActiveSelf());
}

// --- instruction panels --------------------------------------------------------------------------

TEST_F(TransitionTest, InstructionsLiftTheTaskListAboveTheBackgroundWhileUp) {
  const double t0 = Now();
  ui->ShowInstructionsPanel();
  Until(t0 + 0.30);
  EXPECT_EQ(ui->TasksPanel->Parent(), ui->ControlsPanel.Get());
  Until(t0 + 0.40);
  EXPECT_EQ(ui->TasksPanel->Parent(), ui->blackBg.Get()) << "lifted when the slide-in starts";
  Seconds(0.5f);
  ui->CloseInstructionsPanel();
  // Checked before any frame runs: the task list must leave the background in the close call
  // itself, or it would still be its child when the background is switched off.
  EXPECT_EQ(ui->TasksPanel->Parent(), ui->ControlsPanel.Get()) << "put back at once";
  Seconds(0.7f);
  EXPECT_FALSE(ui->InstructionsPanel->ActiveSelf());
  EXPECT_FALSE(Bg().ActiveSelf());
}

TEST_F(TransitionTest, ToolInstructionsRunTheirActionOnlyOnceTheBackgroundHasGone) {
  // Each entry records whether the background was active when the action ran, so one false entry
  // proves both a single run and the right order.
  std::vector<bool> bgWhenRun;
  ui->ShowToolInstructionsPanel("Sponge", "Wipe the wall stains",
                                [&] { bgWhenRun.push_back(Bg().ActiveSelf()); });
  EXPECT_EQ(ui->ToolInsTitleTxt->text, "Sponge");
  EXPECT_EQ(ui->ToolInsDescTxt->text, "Wipe the wall stains");
  Seconds(0.4f);
  EXPECT_EQ(ui->TasksPanel->Parent(), ui->blackBg.Get());
  Seconds(0.5f);
  // The clock restarts at the close, because the action given to the show call runs at the end of
  // the closing sequence.
  const double t0 = Now();
  ui->CloseToolInstructionsPanel();
  EXPECT_EQ(ui->TasksPanel->Parent(), ui->ControlsPanel.Get());
  Until(t0 + 0.55);
  EXPECT_TRUE(bgWhenRun.empty());
  Until(t0 + 0.65);
  ASSERT_EQ(bgWhenRun.size(), 1u);
  EXPECT_FALSE(bgWhenRun[0]);
}

// --- settings ------------------------------------------------------------------------------------

TEST_F(TransitionTest, SettingsScaleInOverTheirBackgroundAndOutAgain) {
  SceneObject& bg = *ui->SettingsBg;
  SceneObject& panel = *ui->SettingsPanel;
  const double t0 = Now();
  ui->OpenSettings();
  EXPECT_TRUE(bg.ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(ui->SettingsBg), 1.0f);
  EXPECT_FALSE(panel.ActiveSelf());
  Until(t0 + 0.45);
  EXPECT_TRUE(panel.ActiveSelf());
  // Strictly between 0 and 1 means the scaling is under way at 0.45 s, which a panel that jumped
  // to full size would fail.
  EXPECT_GT(panel.LocalScale().x, 0.0f);
  EXPECT_LT(panel.LocalScale().x, 1.0f);
  Until(t0 + 0.65);
  EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.0f);

  const double t1 = Now();
  ui->CloseSettings();
  // Closing keeps the order of the other panels: the panel goes first, by 0.3 s, while its
  // background stays active and is gone by 0.65 s.
  Until(t1 + 0.3);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_TRUE(bg.ActiveSelf());
  Until(t1 + 0.65);
  EXPECT_FALSE(bg.ActiveSelf());
}

}  // namespace
