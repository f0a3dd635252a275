// The gameplay UI's small services: the hint with its tutorial highlight, the tool pointers, the
// notice pop-up, the working-on-task panel, the clean-stains offer, the pause of interstitials,
// the evidence-hunt offer and the link buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/table_rows.h"
#include "common/ui_manager_world.h"
#include "game/ads/ads_calling_manager.h"
#include "game/ads/time_base_inter_ads.h"
#include "platform/app/application.h"
#include "platform/app/settings.h"
#include "platform/log.h"

namespace {

using crewtest::PrintTo;
using platform::SceneObject;

// Opens a fresh gameplay scene for each test and reaches buttons through the UI manager's own
// references, so clicks run the handlers wired to their signals.
class PromptTest : public crewtest::UiManagerWorld {
 protected:
  void SetUp() override { Open(); }
  platform::Button& ToolsButton() { return *ui->ToolsButton->GetComponent<platform::Button>(); }
  // The manager refers to the pointer, not to the button; the pointer is a direct child of its
  // button, so the parent is where the Button component is found.
  platform::Button& ToolButton(const platform::Ref<SceneObject>& pointer) {
    return *pointer->Parent()->GetComponent<platform::Button>();
  }
  // Clicks a button as the player would, through its click signal.
  void Click(platform::Button& button) { button.onClick.Emit(); }
};

// --- hint ----------------------------------------------------------------------------------------

struct HintRow {
  const char* name;
  bool useToolTutorial;
};

class HintTest : public PromptTest, public ::testing::WithParamInterface<HintRow> {};

TEST_P(HintTest, HintShowsItsTextAndDuringTheTutorialHighlightsTheToolsButton) {
  // The saved flag is true once the tutorial is over, so the tutorial case is the row with false.
  const bool tutorial = !GetParam().useToolTutorial;
  Record().UseToolTutorial = GetParam().useToolTutorial;
  // Locked beforehand so that both outcomes can be told apart: the tutorial hint must unlock the
  // button, and the later hint must leave it locked.
  ToolsButton().SetInteractable(false);
  ui->EnableInfo("Select The Sponge");
  EXPECT_EQ(ui->infoTxt->text, "Select The Sponge");
  EXPECT_TRUE(ui->infoTxt->Object().ActiveSelf());
  EXPECT_EQ(ui->ToolsBtn_Hand->ActiveSelf(), tutorial);
  EXPECT_EQ(ToolsButton().Interactable(), tutorial);
  EXPECT_EQ(ui->blackBg->ActiveSelf(), tutorial);
  // The highlight flags are checked right after the call, but the move under the dimming is given
  // two frames to happen.
  Frames(2);
  EXPECT_EQ(ui->ToolsButton->Parent() == ui->blackBg.Get(), tutorial)
      << "lifted above the dimming once it holds";

  ui->DisableInfo();
  EXPECT_EQ(ui->infoTxt->text, "");
  EXPECT_FALSE(ui->infoTxt->Object().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Tutorial, HintTest,
                         ::testing::Values(HintRow{"DuringTutorial", false},
                                           HintRow{"AfterTutorial", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromptTest, ToolPointerArrowIsShownAndTheNextToolRemembered) {
  // Made transparent first, so the full alpha checked below can only come from the call.
  ui->ToolsBtn_Hand->GetComponent<platform::Image>()->color.a = 0.0f;
  ui->MakeToolBtnArrowVisible("Select Mop");
  EXPECT_EQ(PrefString(*engine, ProgressKeys::kToolInfo), "Select Mop");
  EXPECT_FLOAT_EQ(Alpha(ui->ToolsBtn_Hand), 1.0f);
}

// Lock and pointer go together: a locked tool button shows its pointer, and an unlocked one hides
// it. Both directions are checked on the same five tools.
TEST_F(PromptTest, ToolButtonsAreLockedAndGivenBackWithTheirPointersHidden) {
  ui->DisableToolBtns();
  for (const auto* p : {&ui->HandsBtn_Hand, &ui->SpongeBtn_Hand, &ui->MopBtn_Hand,
                        &ui->TrashBtn_Hand, &ui->BucketBtn_Hand}) {
    EXPECT_FALSE(ToolButton(*p).Interactable());
    EXPECT_TRUE((*p)->ActiveSelf());
  }
  ui->EnableToolBtns();
  for (const auto* p : {&ui->HandsBtn_Hand, &ui->SpongeBtn_Hand, &ui->MopBtn_Hand,
                        &ui->TrashBtn_Hand, &ui->BucketBtn_Hand}) {
    EXPECT_TRUE(ToolButton(*p).Interactable());
    EXPECT_FALSE((*p)->ActiveSelf());
  }
}

// --- notice pop-up -------------------------------------------------------------------------------

TEST_F(PromptTest, DirtyToolsNoticeIsRedAndStays) {
  ui->ShowCleanInSink(true);
  EXPECT_EQ(ui->DirtyToolTitle->text, "Tools Are Dirty!");
  EXPECT_EQ(ui->DirtyToolDesc->text, "Clean All Tools In The Sink");
  EXPECT_EQ(ui->DirtyToolTitle->color, platform::Color::Red());
  EXPECT_EQ(ui->DirtyToolDesc->color, platform::Color::Red());
  EXPECT_TRUE(ui->CleanInSinkObject->ActiveSelf());
  // The notice is active from the start but has no size yet. It has grown to full size by 0.4 s,
  // and the five further seconds go well past the point where a clean notice would have closed.
  EXPECT_FLOAT_EQ(ui->CleanInSinkObject->LocalScale().x, 0.0f);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(ui->CleanInSinkObject->LocalScale().x, 1.0f);
  Seconds(5.0f);
  EXPECT_FLOAT_EQ(ui->CleanInSinkObject->LocalScale().x, 1.0f);
}

TEST_F(PromptTest, CleanToolsNoticeReplacesTheDirtyOneAndClosesAfterOneAndAHalfSeconds) {
  ui->ShowCleanInSink(true);
  Seconds(1.0f);
  // Measured from the second call, so the second the dirty notice has already been up does not
  // count towards the closing time.
  const double t0 = Now();
  ui->ShowCleanInSink(false);
  EXPECT_EQ(ui->DirtyToolTitle->text, "Clean Tools!");
  EXPECT_EQ(ui->DirtyToolDesc->text, "All Tools Are Clean Now");
  EXPECT_EQ(ui->DirtyToolTitle->color, platform::Color::Green());
  Until(t0 + 1.45);
  EXPECT_FLOAT_EQ(ui->CleanInSinkObject->LocalScale().x, 1.0f);
  // Closing begins at about 1.5 s and is a shrink, so the check waits until 1.9 s to let it
  // finish.
  Until(t0 + 1.9);
  EXPECT_FLOAT_EQ(ui->CleanInSinkObject->LocalScale().x, 0.0f);
  EXPECT_TRUE(ui->CleanInSinkObject->ActiveSelf()) << "shrunk, not hidden";
}

TEST_F(PromptTest, DirtyNoticeAfterACleanOneIsNotClosedByTheEarlierTimer) {
  ui->ShowCleanInSink(false);
  Seconds(1.0f);
  ui->ShowCleanInSink(true);
  // The clean notice's timer would fire half a second into this wait. The text alone would not
  // show that, since closing changes the scale, so both are checked.
  Seconds(2.0f);
  EXPECT_EQ(ui->DirtyToolTitle->text, "Tools Are Dirty!");
  EXPECT_FLOAT_EQ(ui->CleanInSinkObject->LocalScale().x, 1.0f);
}

TEST_F(PromptTest, NewTruckNoticeIsGreenAndClosesItself) {
  ui->ShowNewTruckIns();
  EXPECT_EQ(ui->DirtyToolTitle->text, "New Car");
  EXPECT_EQ(ui->DirtyToolDesc->text, "New Car Is Delivered At Safe House");
  EXPECT_EQ(ui->DirtyToolDesc->color, platform::Color::Green());
  // Long enough for the same 1.5 s hold and the shrink after it.
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(ui->CleanInSinkObject->LocalScale().x, 0.0f);
}

// --- working-on-task panel -----------------------------------------------------------------------

class WorkTest : public PromptTest {
 protected:
  // The action takes its own copy of the name because it runs long after this call has returned.
  // The order of names in done is therefore the order in which the jobs finished.
  void Start(const std::string& name, int price, float seconds) {
    ui->ShowWorkingOnTaskPanel(name, price, seconds, [this, name] { done.push_back(name); });
  }
  platform::Button& SpeedUp() { return *ui->TaskSpeedUpButton; }
  std::vector<std::string> done;
};

TEST_F(WorkTest, JobFillsItsBarRunsItsActionAtTheEndAndClosesThePanel) {
  const double t0 = Now();
  Start("Changing Water", 5, 2.0f);
  EXPECT_EQ(ui->TaskNameTxt->text, "Changing Water");
  EXPECT_EQ(ui->SpeedUpPriceTxt->text, "5");
  EXPECT_TRUE(ui->WorkingTaskPanel->ActiveSelf());
  EXPECT_FALSE(ui->IsWorkingOnTask) << "the job starts once the panel is in";
  Until(t0 + 0.3);
  EXPECT_TRUE(ui->IsWorkingOnTask);
  EXPECT_TRUE(ui->blackBg->ActiveSelf());
  // The panel takes about 0.25 s to come in and the two-second job starts after that. Half of it
  // is done at 0.25 + 1.0 = 1.25 s, and the end at 2.25 s lies between the two checks below.
  Until(t0 + 1.25);
  EXPECT_NEAR(ui->working_fillImg->FillAmount(), 0.5f, 0.03f);
  Until(t0 + 2.2);
  EXPECT_TRUE(done.empty());
  Until(t0 + 2.35);
  EXPECT_EQ(done, std::vector<std::string>{"Changing Water"});
  EXPECT_FALSE(ui->IsWorkingOnTask);
  // Working ends with the action, but the panel still has to slide out, so it and the dimming are
  // checked a second later.
  Seconds(1.0f);
  EXPECT_FALSE(ui->WorkingTaskPanel->ActiveSelf());
  EXPECT_FALSE(ui->blackBg->ActiveSelf());
}

TEST_F(WorkTest, PayingFinishesAtOnceAndNothingHappensWhenTheTimeIsUp) {
  Record().Stars = 12;
  const double t0 = Now();
  Start("Packing Body", 5, 5.0f);
  // The job would run until about 5.25 s, so this payment comes well before its natural end.
  Until(t0 + 2.0);
  Click(SpeedUp());
  // 12 stars less the price of 5. The record, the save and the label must all agree as soon as the
  // click returns.
  EXPECT_EQ(Record().Stars, 7);
  EXPECT_EQ(Saved("Stars"), 7);
  EXPECT_EQ(ui->StarTxt->text, "7");
  EXPECT_EQ(done, std::vector<std::string>{"Packing Body"});
  EXPECT_FALSE(ui->IsWorkingOnTask);
  Click(SpeedUp());  // the panel is still sliding out
  EXPECT_EQ(Record().Stars, 7) << "nothing left to pay for";
  // Past the time the unpaid job would have ended, so a timer left running would have added a
  // second entry to done.
  Until(t0 + 6.0);
  EXPECT_EQ(done.size(), 1u);
  EXPECT_FALSE(ui->WorkingTaskPanel->ActiveSelf());
}

TEST_F(WorkTest, TooFewStarsChangeNothingAndTheJobEndsByTime) {
  Record().Stars = 4;
  const double t0 = Now();
  Start("Cleaning All Tools", 5, 2.0f);
  Until(t0 + 1.0);
  Click(SpeedUp());
  // 4 stars do not cover the price of 5. A refused click must leave both the balance and the
  // running job as they were.
  EXPECT_EQ(Record().Stars, 4);
  EXPECT_TRUE(done.empty());
  EXPECT_TRUE(ui->IsWorkingOnTask);
  EXPECT_TRUE(engine->GetLog().Contains("Cannot unlock this, show bank panel"));
  // Slide-in plus two seconds is about 2.25 s, the same end as without the click.
  Until(t0 + 2.4);
  EXPECT_EQ(done.size(), 1u);
}

TEST_F(WorkTest, JobWithNoTimeEndsAsSoonAsThePanelIsIn) {
  const double t0 = Now();
  Start("Instant", 5, 0.0f);
  // With no working time the action still waits for the panel: not yet at 0.2 s, done by 0.3 s.
  // This pair of checks also pins the slide-in that the other timings build on.
  Until(t0 + 0.2);
  EXPECT_TRUE(done.empty());
  Until(t0 + 0.3);
  EXPECT_EQ(done.size(), 1u);
  EXPECT_FALSE(ui->IsWorkingOnTask);
}

TEST_F(WorkTest, PayingWhileThePanelSlidesInRunsTheActionOnce) {
  Record().Stars = 10;
  Start("Packing Body", 5, 3.0f);
  // Three frames are far less than the slide-in, so the click arrives before the job has begun to
  // fill its bar.
  Frames(3);
  Click(SpeedUp());
  // Longer than the slide-in and the three-second job together, so an action left to the timer as
  // well would have run a second time by now.
  Seconds(5.0f);
  EXPECT_EQ(done.size(), 1u);
  EXPECT_EQ(Record().Stars, 5);
  EXPECT_FALSE(ui->IsWorkingOnTask);
}

TEST_F(WorkTest, SecondJobWaitsForTheFirstAndEachActionRunsOnce) {
  Record().Stars = 20;
  const double t0 = Now();
  Start("Changing Water", 3, 2.0f);
  Until(t0 + 1.0);
  // This job arrives halfway through the first and must be kept with its own name, price and
  // duration until the panel is free.
  Start("Packing Body", 7, 1.0f);
  EXPECT_EQ(ui->TaskNameTxt->text, "Changing Water") << "the running job keeps the panel";
  EXPECT_EQ(ui->SpeedUpPriceTxt->text, "3");
  Click(SpeedUp());
  // 20 - 3 = 17; charging the waiting job's price would leave 13.
  EXPECT_EQ(Record().Stars, 17) << "paid the price of the running job";
  EXPECT_EQ(done, std::vector<std::string>{"Changing Water"});
  // Enough for the first job's panel to leave and the second one's to take over with its own name
  // and price.
  Seconds(0.6f);
  EXPECT_EQ(ui->TaskNameTxt->text, "Packing Body");
  EXPECT_EQ(ui->SpeedUpPriceTxt->text, "7");
  Seconds(2.0f);
  EXPECT_EQ(done, (std::vector<std::string>{"Changing Water", "Packing Body"}));
  // The second job ended by its own one-second time, so the earlier payment must not have covered
  // it or been taken again.
  EXPECT_EQ(Record().Stars, 17);
  EXPECT_FALSE(ui->IsWorkingOnTask);
  Seconds(1.0f);
  EXPECT_FALSE(ui->WorkingTaskPanel->ActiveSelf());
  EXPECT_FALSE(ui->blackBg->ActiveSelf());
}

// --- clean-stains offer --------------------------------------------------------------------------

TEST_F(PromptTest, CleanStainsOfferShownAgainStillMakesOneCallPerClick) {
  // Each showing connects the buttons again. Without dropping the earlier handlers, three showings
  // would leave three on each button, and one click would run them all.
  for (int i = 0; i < 3; ++i) ui->ShowCleanStainPopup();
  EXPECT_TRUE(ui->CleanBloodStainPanel->ActiveSelf());
  EXPECT_EQ(ui->VideoBtn_cleanStain->onClick.Count(), 1u);
  EXPECT_EQ(ui->skip_cleanStain->onClick.Count(), 1u);
  Click(*ui->VideoBtn_cleanStain);
  EXPECT_FALSE(ui->CleanBloodStainPanel->ActiveSelf()) << "hidden at once, granted or not";
  // The click on the video button closed the panel, so it is opened again to try the other way
  // out.
  ui->ShowCleanStainPopup();
  Click(*ui->skip_cleanStain);
  EXPECT_FALSE(ui->CleanBloodStainPanel->ActiveSelf());
}

// --- pause of interstitials
// ------------------------------------------------------------------------

TEST_F(PromptTest, InterstitialsPauseForAMinuteOfGameTime) {
  AdFlags& flags = Ads_Calling_Manager::Flags(*engine);
  TimeBaseInterAds& timed = engine->CreateObject("TimedAds").AddComponent<TimeBaseInterAds>();
  // Lets the component go through its first frame before the timer is forced off, so its start-up
  // cannot switch the timer on again later.
  Frames(1);
  timed.timerIsRunning = false;  // stopped, waiting for an interstitial to close
  const double t0 = Now();
  ui->StopAdsForSometime();
  EXPECT_TRUE(flags.StopInterstitialAds);
  EXPECT_FALSE(ui->SkipAdsButton->ActiveSelf());
  // The second pause moves the end from 60 s to 90 s. At 89 s the first minute is long over, so a
  // timer left from it would already have cleared the flag and brought the button back.
  Until(t0 + 30.0);
  ui->StopAdsForSometime();  // a second pause starts the minute again
  Until(t0 + 89.0);
  EXPECT_TRUE(flags.StopInterstitialAds);
  EXPECT_FALSE(ui->SkipAdsButton->ActiveSelf());
  Until(t0 + 90.5);
  EXPECT_FALSE(flags.StopInterstitialAds);
  EXPECT_TRUE(ui->SkipAdsButton->ActiveSelf());
  EXPECT_TRUE(engine->GetLog().Contains("1 minute passed, ads are back."));
  EXPECT_TRUE(timed.timerIsRunning) << "the pause's end starts the timed interstitials again";
}

// --- evidence-hunt offer -------------------------------------------------------------------------

TEST_F(PromptTest, EvidenceHuntSkippedFromGameplayKeepsThePlayerInTheScene) {
  // This entry point marks the offer as opened from gameplay. SkipEvidenceHunt reads that mark to
  // choose between staying and reloading, and it must be cleared again so that it does not affect
  // a later offer.
  ui->EvidenceHunt();
  EXPECT_TRUE(ui->EvidenHuntFromGameplay);
  EXPECT_TRUE(ui->EvidenceHuntPanel->ActiveSelf());
  ui->SkipEvidenceHunt();
  EXPECT_FALSE(ui->EvidenceHuntPanel->ActiveSelf());
  EXPECT_FALSE(ui->EvidenHuntFromGameplay);
  Seconds(3.0f);
  // The scene was built once when the test opened it; a reload would raise this to 2.
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(ui->LoadingPanel->ActiveSelf());
}

TEST_F(PromptTest, EvidenceHuntSkippedAfterAMissionReloadsTheScene) {
  // Opened the way a finished mission does it, without the gameplay mark, so skipping goes through
  // the loading panel to a rebuilt scene.
  ui->ShowEvidenceHunt();
  ui->SkipEvidenceHunt();
  EXPECT_TRUE(ui->LoadingPanel->ActiveSelf());
  Seconds(1.5f);
  EXPECT_EQ(builds, 2);
}

TEST_F(PromptTest, StartingTheEvidenceHuntLoadsItsSceneAfterTheLoadingPanel) {
  ui->EvidenceHunt();
  ui->StartEvidenceHunt();
  EXPECT_FALSE(ui->EvidenceHuntPanel->ActiveSelf());
  EXPECT_TRUE(ui->LoadingPanel->ActiveSelf());
  // The load follows the loading panel by about a second: the old scene is still there at 0.9 s
  // and the new one is in place by 1.2 s.
  Seconds(0.9f);
  EXPECT_EQ(Scene(), "Gameplay_CrimeScene");
  Seconds(0.3f);
  EXPECT_EQ(Scene(), "EvidenceHunt");
}

// --- links ---------------------------------------------------------------------------------------

struct LinkRow {
  const char* name;
  bool privacy;
  const char* link;
  const char* opened;
};

class LinkTest : public PromptTest, public ::testing::WithParamInterface<LinkRow> {};

TEST_P(LinkTest, LinksOpenTheirAddressOrTheSettingThatHoldsIt) {
  // Both addresses are set, so opening the wrong one shows up as a different address. The
  // SettingKey row uses this by passing the privacy key to OpenMoreGames: the key given has to win
  // over the method called.
  engine->GetSettings().Merge(platform::Json::parse(
      R"({"links": {"privacyPolicy": "https://crew.example/privacy",
                    "moreGames": "https://crew.example/games"}})"));
  const LinkRow& row = GetParam();
  if (row.privacy) {
    ui->OpenPrivacy(row.link);
  } else {
    ui->OpenMoreGames(row.link);
  }
  // Stops the test here if nothing was opened, since the next line reads the first entry.
  ASSERT_EQ(engine->App().OpenedUrls().size(), 1u);
  EXPECT_EQ(engine->App().OpenedUrls()[0], row.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    ::testing::Values(
        LinkRow{"Address", true, "https://other.example/p", "https://other.example/p"},
        LinkRow{"SettingKey", false, "links.privacyPolicy", "https://crew.example/privacy"},
        LinkRow{"EmptyPrivacy", true, "", "https://crew.example/privacy"},
        LinkRow{"EmptyMoreGames", false, "", "https://crew.example/games"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
