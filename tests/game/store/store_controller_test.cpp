// The computer: opening and closing with its animation, the three pages, the figures on it, the
// notices, the bank's video rewards, the tutorial's computer step and the level bonuses.
#include "game/store/store_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/fake_ad_controllers.h"
#include "common/game_world.h"
#include "common/table_rows.h"
#include "game/app/sound_manager.h"
#include "game/scene/game_manager.h"
#include "game/store/hero_handler_script.h"
#include "game/store/store_handler_script.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

using crewtest::FakeMediationAds;
using crewtest::PrintTo;
using platform::SceneObject;

// Runs the computer's controller on a panel built by hand and moves time forward in steps of a
// sixtieth of a second. The fixture wires pages, tabs, texts and notices into the controller, and
// tests then watch the panel's height, the shown pages, the record and its saved copy. Ad calls
// land in a fake that lists them in order, and that list is cleared between phases so each
// expectation covers one action. Tests that use the tabs or the animation run a frame first, so
// the components have started.
constexpr float kFrame = 1.0f / 60;

class StoreControllerTest : public crewtest::GameWorld {
 protected:
  StoreControllerTest() {
    Launch();
    ads = &Make("Mediation").AddComponent<FakeMediationAds>();
    panel = &Make("ComputerPanel");
    // The computer starts closed, so a test that finds the panel active knows that a call opened
    // it.
    panel->SetActive(false);
    storePage = &Make("StorePage", panel).AddComponent<StoreHandlerScript>();
    heroPage = &Make("HeroPage", panel).AddComponent<HeroHandlerScript>();
    bankPage = &Make("BankPage", panel);
    noCash = &Make("NoCash", panel);
    noCash->SetActive(false);
    noStar = &Make("NoStar", panel);
    noStar->SetActive(false);

    store = &Make("Computer").AddComponent<StoreController>();
    // The controller reaches its parts through these references. The bare computer in the last
    // test leaves them unset to check that it copes without them.
    store->ComputerPanel = panel;
    store->MoneyTxt = &Make("Money", panel).AddComponent<platform::Text>();
    store->StarTxt = &Make("Stars", panel).AddComponent<platform::Text>();
    store->GameLevelTxt = &Make("Level", panel).AddComponent<platform::Text>();
    store->GameLevelFiller = &Make("LevelBar", panel).AddComponent<platform::Image>();
    store->StoreBtn = &Make("StoreTab", panel).AddComponent<platform::Button>();
    store->HeroBtn = &Make("HeroTab", panel).AddComponent<platform::Button>();
    store->BankBtn = &Make("BankTab", panel).AddComponent<platform::Button>();
    store->StorePanel = storePage;
    store->HeroPanel = heroPage;
    store->BankPanel = bankPage;
    store->NoCashObj_Store = noCash;
    store->NoStarObj_Hero = noStar;
  }

  SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
    return engine->CreateObject(name, parent);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(kFrame);
  }
  // Adding a half rounds to the nearest frame. For example 0.2 s is 12 frames, and plain
  // truncation could give 11 when the float division lands just below.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  // A registered scene controller that does not run its own start-up.
  GameManager& MakeGameManager() {
    GameManager& game = Make("GameManager").AddComponent<GameManager>();
    // Has to happen before the next tick, when an enabled component would run its start-up.
    game.SetEnabled(false);
    game._Store = store;
    return game;
  }
  // Which pages are shown: "store", "hero", "bank", space separated.
  std::string Pages() const {
    std::string out;
    auto add = [&out](bool on, const char* name) {
      // The space goes in only after a first name, so no page gives an empty string and two pages
      // give, say, "store bank". Comparing with a single name therefore also proves that the other
      // pages are hidden.
      if (on) out += (out.empty() ? "" : " ") + std::string(name);
    };
    add(storePage->Object().ActiveSelf(), "store");
    add(heroPage->Object().ActiveSelf(), "hero");
    add(bankPage->ActiveSelf(), "bank");
    return out;
  }
  // The animation stretches the panel vertically only, so y tells how far it has opened while x
  // stays at 1.
  float Height() const { return panel->LocalScale().y; }
  void OpenAndSettle() {
    store->OpenComputer();
    // The opening takes less than half a second, so its banner request has been made by now and is
    // cleared with the rest. What a test reads next comes from its own action.
    Seconds(0.5f);
    ads->requests.clear();
  }

  FakeMediationAds* ads = nullptr;
  SceneObject* panel = nullptr;
  StoreHandlerScript* storePage = nullptr;
  HeroHandlerScript* heroPage = nullptr;
  SceneObject* bankPage = nullptr;
  SceneObject* noCash = nullptr;
  SceneObject* noStar = nullptr;
  StoreController* store = nullptr;
};

TEST_F(StoreControllerTest, OpeningShowsTheFiguresAndGrowsThePanelOnTheStorePage) {
  Record().Money = 250;
  Record().Stars = 12;
  Record().GameLevel = 4;
  Record().CurrentProgress = 5;
  Frames(1);
  store->OpenComputer();
  EXPECT_EQ(store->MoneyTxt->text, "250");
  EXPECT_EQ(store->StarTxt->text, "12");
  EXPECT_EQ(store->GameLevelTxt->text, "LEVEL 4");
  // Progress counts tenths of a level, so 5 fills half the bar.
  EXPECT_FLOAT_EQ(store->GameLevelFiller->FillAmount(), 0.5f);
  EXPECT_TRUE(panel->ActiveSelf());
  // No frame has run since the call, so the panel is already active but still has no height.
  EXPECT_FLOAT_EQ(Height(), 0.0f);
  EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.0f);
  EXPECT_EQ(Pages(), "store");

  Seconds(0.2f);
  // Only bounds are checked while the panel is moving, which leaves the exact curve of the
  // animation free to change.
  EXPECT_GT(Height(), 0.5f);
  EXPECT_LT(Height(), 1.0f);
  EXPECT_EQ(ads->Joined(), "") << "the banner goes once the panel is open";
  Seconds(0.1f);
  // By now 0.3 s have passed, 12 frames and then 6, and the panel must be at full size. The banner
  // request is tied to this end, not to the call.
  EXPECT_FLOAT_EQ(Height(), 1.0f);
  EXPECT_EQ(ads->Joined(), "HideBanner");
}

struct LevelRow {
  const char* name;
  // In tenths of the current level: 9 gives a fill of 0.9.
  int progress;
  float fill;
};

const LevelRow kLevels[] = {{"Empty", 0, 0.0f}, {"Half", 5, 0.5f}, {"NineTenths", 9, 0.9f}};

class LevelBarTest : public StoreControllerTest, public ::testing::WithParamInterface<LevelRow> {};

TEST_P(LevelBarTest, TheBarShowsProgressInTenths) {
  Record().CurrentProgress = GetParam().progress;
  // Differs from the 7 passed below, so a text built from the argument would be caught.
  Record().GameLevel = 12;
  store->UpdateGameLevel(7);  // the argument is not read
  EXPECT_FLOAT_EQ(store->GameLevelFiller->FillAmount(), GetParam().fill);
  EXPECT_EQ(store->GameLevelTxt->text, "LEVEL 12");
}

INSTANTIATE_TEST_SUITE_P(Progress, LevelBarTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreControllerTest, TabsShowExactlyOnePage) {
  Frames(1);
  OpenAndSettle();
  store->HeroBtn->onClick.Emit();
  EXPECT_EQ(Pages(), "hero");
  store->BankBtn->onClick.Emit();
  EXPECT_EQ(Pages(), "bank");
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(Height(), 1.0f) << "a tab does not animate the panel";
  store->StoreBtn->onClick.Emit();
  EXPECT_EQ(Pages(), "store");
  // Opening asks for the banner change only after its animation, so the test waits that long
  // before it concludes that tabs request nothing.
  Seconds(0.5f);
  EXPECT_EQ(ads->Joined(), "");
}

TEST_F(StoreControllerTest, TheComputerPlaysItsSounds) {
  SoundManager* sound = nullptr;
  engine->Construct("Sound", nullptr, [&](SceneObject& root) {
    sound = &root.AddComponent<SoundManager>();
    sound->sfxSource = &Make("Sfx", &root).AddComponent<platform::AudioSource>();
    // The clip's name is what the counting helper below looks for, so the two must match.
    sound->click = &engine->Audio().AddClip({"click", "click.ogg", 0.1f});
    sound->computerOnOff = &engine->Audio().AddClip({"computerOnOff", "on.ogg", 0.3f});
  });
  Frames(1);
  // The counts are running totals from the start of the test, so each expected number includes the
  // sounds of the earlier steps.
  auto count = [this](const char* clip) {
    return engine->Audio().Recorder()->Count(platform::AudioEventKind::OneShot, clip);
  };
  store->OpenComputer();
  EXPECT_EQ(count("computerOnOff"), 2u) << "the computer, then its store page";
  EXPECT_EQ(count("click"), 1u) << "the store page opens on its tools tab";
  store->HeroBtn->onClick.Emit();
  store->WatchVideoForStars();
  EXPECT_EQ(count("click"), 4u)
      << "the store tab, the hero tab, the hero page's skills tab, the video";
  store->CloseComputer();
  store->EnableBank(true, false);
  EXPECT_EQ(count("computerOnOff"), 4u);
}

TEST_F(StoreControllerTest, TheBankOpensAtOnceAtSceneStartAndAnimatedOtherwise) {
  Frames(1);
  // The second argument marks the scene start: the panel appears at full height in the same call,
  // without an animation.
  store->EnableBank(true, true);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(Height(), 1.0f);
  EXPECT_EQ(Pages(), "bank");
  Seconds(0.5f);
  EXPECT_EQ(ads->Joined(), "") << "the scene start leaves the banner alone";

  // Closes the panel by hand so that the next call starts from a closed computer.
  panel->SetActive(false);
  store->EnableBank(true, false);  // the top bar's money or star counter
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(Height(), 0.0f);
  EXPECT_EQ(Pages(), "bank");
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Height(), 1.0f);
  EXPECT_EQ(ads->Joined(), "HideBanner");
}

TEST_F(StoreControllerTest, ClosingShrinksThePanelAndTheRunsFirstCloseShowsAnInterstitial) {
  Frames(1);
  OpenAndSettle();
  store->CloseComputer();
  // Two thirds of the way through the close the panel is below half height but must stay active,
  // or the rest of the animation could not be seen.
  Seconds(0.2f);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_LT(Height(), 0.5f);
  EXPECT_EQ(ads->Joined(), "");
  // The close ends within these 6 frames. Hiding the panel and the ad calls both wait for that
  // end.
  Seconds(0.1f);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(ads->Joined(), "ShowInterstitial ShowBanner");
  // The flag belongs to the run, not to this computer, and it keeps the next close from showing
  // another interstitial.
  EXPECT_TRUE(GameManager::RunState(*engine).startStore_Show);

  // Opening again also clears the ad list, so the last check sees the second close alone.
  OpenAndSettle();
  store->CloseComputer();
  Seconds(0.5f);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(ads->Joined(), "ShowBanner");
}

TEST_F(StoreControllerTest, OpeningWhileTheCloseRunsKeepsTheComputerOpen) {
  Frames(1);
  OpenAndSettle();
  store->CloseComputer();
  // Stops partway through the close, while its final step is still pending.
  Seconds(0.1f);
  store->OpenComputer();
  // Runs past the moment the close would have ended. Had it not been cancelled, it would have
  // hidden the reopened panel and added its own ad calls.
  Seconds(0.5f);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(Height(), 1.0f);
  EXPECT_EQ(ads->Joined(), "HideBanner");
}

TEST_F(StoreControllerTest, TheFirstCloseAfterTheSinkStepCompletesTheComputerStepOnce) {
  GameManager::RunState(*engine).startStore_Show = true;  // not the run's first close
  SceneObject& arrow = Make("ComputerArrow");
  MakeGameManager().computerArrow = &arrow;
  // Marks the sink step as done, the condition for a close to count as the computer step. The next
  // test leaves it unset.
  Record().CleanDirtyTools = true;
  Frames(1);

  OpenAndSettle();
  store->CloseComputer();
  Seconds(0.5f);
  EXPECT_TRUE(Record().CheckComputer);
  EXPECT_EQ(SavedJson()["CheckComputer"], true);
  EXPECT_FALSE(arrow.ActiveSelf());

  // Shown again by hand, so that a second completion of the step would give itself away by hiding
  // the arrow.
  arrow.SetActive(true);
  OpenAndSettle();
  store->CloseComputer();
  Seconds(0.5f);
  EXPECT_TRUE(arrow.ActiveSelf()) << "the step is done already";
}

// The same setup as the test above but with the sink step not done, so the close must leave both
// the record and the arrow unchanged.
TEST_F(StoreControllerTest, BeforeTheSinkStepClosingLeavesTheTutorialAlone) {
  GameManager::RunState(*engine).startStore_Show = true;
  SceneObject& arrow = Make("ComputerArrow");
  MakeGameManager().computerArrow = &arrow;
  Frames(1);
  OpenAndSettle();
  store->CloseComputer();
  Seconds(0.5f);
  EXPECT_FALSE(Record().CheckComputer);
  EXPECT_TRUE(arrow.ActiveSelf());
}

// Each notice hides one second after the call that showed it.
TEST_F(StoreControllerTest, NoticesHideOneSecondAfterTheirOwnCall) {
  Frames(1);
  struct Notice {
    std::function<void()> show;
    SceneObject* notice;
  };
  const Notice notices[] = {{[this] { store->EnableStore_NoCash(); }, noCash},
                            {[this] { store->EnableHero_NoStar(); }, noStar}};
  // Calls come at 0 s and 0.5 s. The notice is still up at 0.9 s, gone at 1.1 s through the first
  // call's hide, raised by hand, and gone again at 1.6 s through the second call's hide due at 1.5
  // s.
  for (const auto& [show, notice] : notices) {
    show();
    EXPECT_TRUE(notice->ActiveSelf());
    Seconds(0.5f);
    // The second call does not cancel or extend the first one's hide; each keeps its own time.
    show();  // a second purchase without enough
    EXPECT_TRUE(notice->ActiveSelf());
    Seconds(0.4f);
    EXPECT_TRUE(notice->ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(notice->ActiveSelf()) << "the first call's hide";
    // The notice is already hidden, so without raising it the second hide would leave no trace.
    notice->SetActive(true);
    Seconds(0.5f);
    EXPECT_FALSE(notice->ActiveSelf()) << "the second call's hide";
  }
}

struct CreditRow {
  const char* name;
  void (*credit)(StoreController&);
  // The amount expected to be added, not the final balance.
  int money;
  int stars;
  const char* line;
};

// The two videos pay fixed amounts, 100 money or 10 stars, while the other two rows pass in the
// amount to add.
const CreditRow kCredits[] = {
    {"CashVideo", [](StoreController& s) { s.CashReward(); }, 100, 0, "cash reward given"},
    {"StarVideo", [](StoreController& s) { s.StarReward(); }, 0, 10, "star reward given"},
    {"Cash", [](StoreController& s) { s.AddCash(35); }, 35, 0, "cash added 35"},
    {"Stars", [](StoreController& s) { s.AddStars(7); }, 0, 7, "stars added 7"},
};

class CreditTest : public StoreControllerTest, public ::testing::WithParamInterface<CreditRow> {};

TEST_P(CreditTest, CreditsAreSavedAtOnceAndShown) {
  // The balances start above zero so that a credit which overwrote them instead of adding would
  // fail.
  Record().Money = 20;
  Record().Stars = 4;
  // No frame runs after this call, so the record, the saved copy and both texts have to be up to
  // date when it returns.
  GetParam().credit(*store);
  EXPECT_EQ(Record().Money, 20 + GetParam().money);
  EXPECT_EQ(Record().Stars, 4 + GetParam().stars);
  EXPECT_EQ(SavedJson()["Money"], Record().Money);
  EXPECT_EQ(SavedJson()["Stars"], Record().Stars);
  EXPECT_EQ(store->MoneyTxt->text, std::to_string(Record().Money));
  EXPECT_EQ(store->StarTxt->text, std::to_string(Record().Stars));
  EXPECT_TRUE(Log().Contains(GetParam().line, platform::LogLevel::Info));
}

INSTANTIATE_TEST_SUITE_P(Credits, CreditTest, ::testing::ValuesIn(kCredits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreControllerTest, BankVideosPayOnlyWhenWatched) {
  MakeGameManager();
  Frames(1);
  store->WatchVideoForCash();
  // The request carries the name of the reward, which decides what is paid once the video has been
  // watched.
  EXPECT_EQ(ads->Joined(), "ShowRewardedVideo:CashReward");
  EXPECT_EQ(Record().Money, 0) << "closed before the end: nothing";
  // Plays the part of a viewer who reaches the end; until then the request alone pays nothing.
  ads->EarnReward();
  EXPECT_EQ(Record().Money, 100);

  store->WatchVideoForStars();
  ads->EarnReward();
  // Still 100, so the second video does not pay out the first reward again.
  EXPECT_EQ(Record().Money, 100);
  EXPECT_EQ(Record().Stars, 10);
}

struct BonusRow {
  const char* name;
  int level;
  // Bonuses add up: level 3 has the first, level 6 the first two and level 9 all three.
  bool trash, bodies, stain;
};

const BonusRow kBonuses[] = {
    {"Level1", 1, false, false, false},
    {"Level3", 3, true, false, false},
    {"Level6", 6, true, true, false},
    {"Level9", 9, true, true, true},
};

class MissionBonusTest : public StoreControllerTest,
                         public ::testing::WithParamInterface<BonusRow> {};

TEST_P(MissionBonusTest, TheLevelUnlocksItsBonusesOnTheFirstFrame) {
  Record().GameLevel = GetParam().level;
  Frames(1);
  EXPECT_EQ(Record().MissionTrash, GetParam().trash);
  EXPECT_EQ(Record().MissionBodies, GetParam().bodies);
  EXPECT_EQ(Record().MissionStain, GetParam().stain);
  // The flags change in memory only. From level 3 on, the record says true here while the saved
  // copy still says false.
  EXPECT_EQ(SavedJson()["MissionTrash"], false) << "nothing is saved here";
}

INSTANTIATE_TEST_SUITE_P(Levels, MissionBonusTest, ::testing::ValuesIn(kBonuses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreControllerTest, ABonusOnceReachedStays) {
  Record().GameLevel = 2;
  // Set although level 2 has not earned it. A start-up that assigned the flags straight from the
  // level would clear it.
  Record().MissionStain = true;
  Frames(1);
  EXPECT_TRUE(Record().MissionStain);
  EXPECT_FALSE(Record().MissionTrash);
}

// Without a panel there is nothing to animate, but the close still does what follows it.
TEST_F(StoreControllerTest, AComputerWithoutItsPartsStillClosesAndCredits) {
  StoreController& bare = Make("BareComputer").AddComponent<StoreController>();
  Frames(1);
  bare.OpenComputer();
  bare.EnableHero();
  bare.EnableBank(true, false);
  bare.EnableStore_NoCash();
  bare.EnableHero_NoStar();
  // Runs past the one second after which the notices hide, so the delayed steps also meet the
  // absent parts.
  Seconds(1.5f);
  ads->requests.clear();
  bare.CloseComputer();
  // No frame has run since the close. With no panel to shrink, what normally follows the animation
  // happens within the call itself.
  EXPECT_EQ(ads->Joined(), "ShowInterstitial ShowBanner");
  EXPECT_TRUE(GameManager::RunState(*engine).startStore_Show);
  // There are no texts to refresh here, yet the credit must still reach the record and its saved
  // copy.
  bare.AddCash(5);
  EXPECT_EQ(Record().Money, 5);
  EXPECT_EQ(SavedJson()["Money"], 5);
}

}  // namespace
