// The hero page: its tabs, the skill and fame cards unlocking with the player's level, buying a
// bonus for stars (tool capacities, walking speed and the next mission's payout take it at
// once), and the purchases that are refused with nothing taken.
#include "game/store/buy_power.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game_world.h"
#include "common/table_rows.h"
#include "game/cleaning/mop_script.h"
#include "game/cleaning/sponge_script.h"
#include "game/cleaning/trash_controller.h"
#include "game/scene/game_manager.h"
#include "game/store/hero_fame_script.h"
#include "game/store/hero_handler_script.h"
#include "game/store/hero_skills_script.h"
#include "game/store/store_controller.h"
#include "game/ui/ui_manager.h"
#include "platform/input/first_person_controller.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

using crewtest::PrintTo;
using platform::SceneObject;

constexpr float kFrame = 1.0f / 60;

// Builds the hero page by hand, with a skills tab and a fame tab whose cards pair by position with
// catalogue entries. A test sets the player's level and stars in the record, opens a tab, which
// sets up its cards from the catalogue and the saved list, and then buys through a card. Results
// are read from the record, the save file, the card's look and the tool or walker that takes the
// bonus. The record has to be set before the tab is opened, and a frame has to run before a buy
// button is clicked.
class HeroPageTest : public crewtest::GameWorld {
 protected:
  // Launch comes first because the lines after it use the engine. The manager, store, page and
  // tabs are then linked by hand, since no scene is loaded here.
  HeroPageTest() {
    Launch();
    engine->SetPrefs(platform::Prefs::OpenInMemory(engine->GetLog()));
    game = &Make("GameManager").AddComponent<GameManager>();
    game->SetEnabled(false);  // registered, but its scene start-up does not run
    store = &Make("Computer").AddComponent<StoreController>();
    store->SetEnabled(false);
    store->StarTxt = &Make("ComputerStars").AddComponent<platform::Text>();
    // Hidden from the start, so a test that finds it active knows that a refused purchase showed
    // it.
    store->NoStarObj_Hero = &Make("NoStars");
    store->NoStarObj_Hero->SetActive(false);
    game->_Store = store;

    page = &Make("HeroPage").AddComponent<HeroHandlerScript>();
    page->SkillsBtn = &Make("SkillsTab").AddComponent<platform::Button>();
    page->FameBtn = &Make("FameTab").AddComponent<platform::Button>();
    page->MissionsBtn = &Make("MissionsTab").AddComponent<platform::Button>();
    skills = &Make("SkillsPanel", &page->Object()).AddComponent<HeroSkillsScript>();
    fame = &Make("FamePanel", &page->Object()).AddComponent<HeroFameScript>();
    page->SkillsPanel = skills;
    page->FamePanel = fame;
    page->MissionsPanel = &Make("MissionsPanel", &page->Object());
    // The tabs start closed, so a panel found active later was opened by the page.
    for (SceneObject* tab : {&skills->Object(), &fame->Object(), page->MissionsPanel.Get()}) {
      tab->SetActive(false);
    }

    // Two mop levels and a sponge level; a speed level, a money level and a star level.
    skills->Skills_Data = {{3, 2, 10, false}, {5, 4, 20, false}, {2, 1, 5, false}};
    // Each entry holds the bonus, the level needed, the price in stars and whether it is owned:
    // {50, 3, 30, false} is +50 money from level 3 for 30 stars.
    fame->Fame_Data = {{2, 1, 15, false}, {50, 3, 30, false}, {4, 5, 40, false}};
    // Cards are added in the order of the catalogue, because card i sells entry i. Changing one
    // list without the other would pair a card with the wrong bonus and price.
    for (HeroPowers kind : {HeroPowers::MopPower, HeroPowers::MopPower, HeroPowers::SpongePower})
      skills->Skills.push_back(&Card(*skills, true, kind));
    for (HeroPowers kind :
         {HeroPowers::HeroSpeed, HeroPowers::MissionMoney, HeroPowers::MissionStar})
      fame->Fame.push_back(&Card(*fame, false, kind));
  }
  // Runs before the fixture is destroyed, so the objects go while the engine is still there.
  void TearDown() override { engine->DestroyAll(); }

  SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
    return engine->CreateObject(name, parent);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(kFrame);
  }
  // A card laid out as the shipped one: the requirement and the buy button on the locked look.
  BuyPower& Card(platform::Component& tab, bool isSkills, HeroPowers kind) {
    // Named by the number of children before it is added, so a tab's cards are Card0, Card1 and so
    // on. The card is not put in the tab's array here; the caller does that, and a test may leave
    // it out on purpose.
    SceneObject& o = Make("Card" + std::to_string(tab.Object().ChildCount()), &tab.Object());
    BuyPower& card = o.AddComponent<BuyPower>();
    card.isSkills = isSkills;
    card.isFame = !isSkills;
    card.power = kind;
    // The price, the requirement and the buy button hang under the locked look, so hiding that one
    // object hides all three.
    card.lockObj = &Make("Locked", &o);
    card.unlockObj = &Make("Bought", &o);
    card.starsTxt = &Make("Price", card.lockObj.Get()).AddComponent<platform::Text>();
    card.RequireText = &Make("Requires", card.lockObj.Get()).AddComponent<platform::Text>();
    card.unlockBtn = &Make("Buy", card.lockObj.Get()).AddComponent<platform::Button>();
    return card;
  }
  BuyPower& SkillCard(int i) { return *skills->Skills[i]; }
  BuyPower& FameCard(int i) { return *fame->Fame[i]; }
  // "locked", "buyable" or "bought", from what the card shows.
  static std::string Look(const BuyPower& card) {
    // Reads each object's own active flag. Bought is decided first, so flags left on the
    // requirement and the button under a hidden locked look do not matter. A combination that fits
    // no state, such as both the requirement and the button showing, gives "mixed", which no test
    // expects.
    const bool needsLevel = card.RequireText->Object().ActiveSelf();
    const bool buy = card.unlockBtn->Object().ActiveSelf();
    if (card.unlockObj->ActiveSelf() && !card.lockObj->ActiveSelf()) return "bought";
    if (buy && !needsLevel) return "buyable";
    if (needsLevel && !buy) return "locked";
    return "mixed";
  }
  // The player has level and stars, and the skills tab is open (its cards' first frame has
  // bound their buttons).
  void OpenSkills(int level, int stars) {
    // Level and stars go in before the tab opens, because opening it is what works out each card's
    // look.
    Record().GameLevel = level;
    Record().Stars = stars;
    page->EnableSkills();
    Frames(1);
  }
  void OpenFame(int level, int stars) {
    Record().GameLevel = level;
    Record().Stars = stars;
    page->EnableFame();
    Frames(1);
  }
  // Fires the button's event as a press would, so it does something only after a frame has bound
  // the card's handler.
  void Click(BuyPower& card) { card.unlockBtn->onClick.Emit(); }

  GameManager* game = nullptr;
  StoreController* store = nullptr;
  HeroHandlerScript* page = nullptr;
  HeroSkillsScript* skills = nullptr;
  HeroFameScript* fame = nullptr;
};

// The chosen tab's button grows to 1.25 and the one it replaces shrinks to 0.9. The first tab is
// opened through its button and the others by direct calls, and the checks use different axes
// because the scale should be even on all three.
TEST_F(HeroPageTest, TabsShowOnePanelAndEnlargeTheirButton) {
  Frames(1);  // the page's first frame binds the skills tab
  page->SkillsBtn->onClick.Emit();
  EXPECT_TRUE(skills->Object().ActiveSelf());
  EXPECT_FALSE(fame->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(page->SkillsBtn->Object().LocalScale().x, 1.25f);
  EXPECT_FLOAT_EQ(page->FameBtn->Object().LocalScale().y, 0.9f);

  page->EnableFame();
  EXPECT_FALSE(skills->Object().ActiveSelf());
  EXPECT_TRUE(fame->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(page->FameBtn->Object().LocalScale().z, 1.25f);
  EXPECT_FLOAT_EQ(page->SkillsBtn->Object().LocalScale().x, 0.9f);

  page->EnableMissions();
  EXPECT_TRUE(page->MissionsPanel->ActiveSelf());
  EXPECT_FALSE(fame->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(page->MissionsBtn->Object().LocalScale().x, 1.25f);

  // Called while the missions panel is open, to show that it goes back to skills and closes that
  // panel.
  page->Init();  // opens on skills
  EXPECT_TRUE(skills->Object().ActiveSelf());
  EXPECT_FALSE(page->MissionsPanel->ActiveSelf());
}

// The catalogue fills a tab's saved list only while that list is empty; after that the saved flags
// are copied over the catalogue's. Each tab fills its own list, so opening skills leaves the saved
// fame list empty.
TEST_F(HeroPageTest, TheFirstOpeningOfEachTabFillsItsSavedListAndSaves) {
  skills->Skills_Data[2].isUnlocked = true;  // a catalogue may start with an entry owned
  // With level 1 and no stars, the bought look of card 2 can come only from its owned flag.
  OpenSkills(1, 0);
  ASSERT_EQ(Record().Skills.size(), 3u);
  EXPECT_TRUE(Record().Skills[2].isUnlocked);
  EXPECT_EQ(SavedJson()["Skills"].size(), 3u);
  EXPECT_TRUE(SavedJson()["Fame"].empty()) << "the fame tab has not been opened";
  EXPECT_EQ(Look(SkillCard(2)), "bought");

  OpenFame(1, 0);
  EXPECT_EQ(SavedJson()["Fame"].size(), 3u);

  // A later opening takes what is saved, whatever the catalogue says.
  Record().Skills[0].isUnlocked = true;
  // The record was changed in memory just before, so the catalogue entry turns owned by this
  // opening and not by a purchase.
  page->EnableSkills();
  EXPECT_TRUE(skills->Skills_Data[0].isUnlocked);
  EXPECT_EQ(Look(SkillCard(0)), "bought");
}

struct LevelRow {
  const char* name;
  int level;
  const char* look;  // of the mop card that needs level 4
};

class CardLevelTest : public HeroPageTest, public ::testing::WithParamInterface<LevelRow> {};

// The player has no stars, so the look depends on the level alone: at level 4 the card already
// counts as buyable although its price is 20.
TEST_P(CardLevelTest, ACardBecomesBuyableAtItsLevel) {
  OpenSkills(GetParam().level, 0);
  const BuyPower& card = SkillCard(1);
  EXPECT_EQ(Look(card), GetParam().look);
  EXPECT_EQ(card.starsTxt->text, "20");
  EXPECT_EQ(card.RequireText->text, "Required Level: 4");
  EXPECT_FALSE(card.unlockObj->ActiveSelf());
  // The card takes its position and its bonus from catalogue entry 1, {5, 4, 20, false}, when the
  // tab sets it up.
  EXPECT_EQ(card.index, 1);
  EXPECT_EQ(card.PowerToGive, 5);
}

// Levels 3 and 4 sit on either side of the requirement, which shows that reaching it exactly is
// enough.
INSTANTIATE_TEST_SUITE_P(Levels, CardLevelTest,
                         ::testing::Values(LevelRow{"Below", 3, "locked"},
                                           LevelRow{"Reached", 4, "buyable"},
                                           LevelRow{"Beyond", 9, "buyable"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroPageTest, BuyingAMopSkillSetsTheBonusAndTheMopTakesItAtOnce) {
  // The mop has to be linked to the manager before the purchase, since the new capacity is checked
  // right after the click with no frame in between.
  MopScript& mop = Make("Mop").AddComponent<MopScript>();
  mop.SetEnabled(false);
  game->MopController = &mop;
  // Writes the stars held before OpenSkills sets 30, so the "20" checked below shows that the
  // purchase refreshed the text.
  store->UpdateCurrency();
  // Thirty stars pay for both cards exactly, 10 and then 20, and level 4 is the higher of their
  // two requirements.
  OpenSkills(4, 30);

  Click(SkillCard(0));  // +3
  EXPECT_EQ(Record().ExtraMopPower, 3);
  EXPECT_EQ(mop.maxDirtiness, 5.0f + 3);
  EXPECT_EQ(Record().Stars, 20);
  EXPECT_EQ(store->StarTxt->text, "20") << "the computer shows the stars left";
  EXPECT_EQ(Look(SkillCard(0)), "bought");

  Click(SkillCard(1));  // +5 replaces +3, it does not add to it
  EXPECT_EQ(Record().ExtraMopPower, 5);
  // The capacity is worked out from the base of 5 each time, giving 8 and then 10. Adding the new
  // bonus to the current capacity would give 13.
  EXPECT_EQ(mop.maxDirtiness, 5.0f + 5);
  EXPECT_EQ(Record().Stars, 0) << "stars equal to the price are enough";

  // The stars, the saved entries and the bonus went into the save file together.
  platform::Json saved = SavedJson();
  EXPECT_EQ(saved["Stars"], 0);
  EXPECT_EQ(saved["ExtraMopPower"], 5);
  EXPECT_TRUE(saved["Skills"][0]["isUnlocked"].get<bool>());
  EXPECT_TRUE(saved["Skills"][1]["isUnlocked"].get<bool>());
}

// Each kind of card must reach its own tool: the sponge goes from 3 to 5 and the trash bin from 25
// to 35. The two prices of 5 use up the ten stars.
TEST_F(HeroPageTest, SpongeAndTrashSkillsRaiseTheirToolsCapacity) {
  SpongeScript& sponge = Make("Sponge").AddComponent<SpongeScript>();
  sponge.SetEnabled(false);
  TrashController& trash = Make("TrashBin").AddComponent<TrashController>();
  trash.SetEnabled(false);
  game->SpongController = &sponge;
  game->TrashController_ = &trash;
  // The entry and its card are added as a pair at index 3, and before the tab opens, because the
  // first opening fills the saved list from the catalogue.
  skills->Skills_Data.push_back({10, 1, 5, false});
  skills->Skills.push_back(&Card(*skills, true, HeroPowers::TrashBinCapacity));
  OpenSkills(1, 10);

  Click(SkillCard(2));
  Click(SkillCard(3));
  EXPECT_EQ(Record().ExtraSpongePower, 2);
  EXPECT_EQ(sponge.maxDirtiness, 3.0f + 2);
  EXPECT_EQ(Record().ExtraTrashCapacity, 10);
  EXPECT_EQ(trash.maxDirtiness, 25 + 10);
  EXPECT_EQ(Record().Stars, 0);
}

TEST_F(HeroPageTest, TheSpeedBonusIsWalkedWithAtOnce) {
  SceneObject& player = Make("Player");
  auto& walker = player.AddComponent<platform::FirstPersonController>();
  walker.SetEnabled(false);
  // The starting speed is set here so the sum is known: 4 plus the bonus of 2 gives 6. The walker
  // is found through the player linked to the manager.
  walker.walkingSpeed = 4.0f;
  game->_Player = &player;
  OpenFame(1, 15);
  Click(FameCard(0));
  EXPECT_EQ(Record().ExtraHeroSpeed, 2);
  EXPECT_FLOAT_EQ(walker.walkingSpeed, 6.0f);
}

// These bonuses wait in the record until a mission is completed: the payout of 100 money and 2
// stars becomes 100 + 50 = 150 and 2 + 4 = 6.
TEST_F(HeroPageTest, MoneyAndStarFameArePaidOnTheNextCompletedMission) {
  UIManager& ui = Make("UI").AddComponent<UIManager>();
  ui.SetEnabled(false);
  // Level 5 is what the star card needs, and 70 stars cover 30 + 40, so the star count starts the
  // mission at zero.
  OpenFame(5, 70);
  Click(FameCard(1));  // +50 money
  Click(FameCard(2));  // +4 stars
  ASSERT_EQ(Record().Stars, 0);
  // Cleared so that the amount checked below is the payout alone.
  Record().Money = 0;

  ui.MissionComplete(100, 2, "Job");
  EXPECT_EQ(Record().Money, 150);
  EXPECT_EQ(Record().Stars, 6);
  EXPECT_EQ(SavedJson()["Money"], 150);
}

// One star short of the price of 20 at exactly the level needed, so the stars are the only reason
// to refuse. The card stays buyable, since its look does not depend on them.
TEST_F(HeroPageTest, TooFewStarsShowTheNoticeAndTakeNothing) {
  OpenSkills(4, 19);
  // The whole file is compared as text, so a save that changed any value in it would be noticed.
  const std::string before = SavedText().value_or("");
  Click(SkillCard(1));
  EXPECT_EQ(Record().Stars, 19);
  EXPECT_EQ(Record().ExtraMopPower, 0);
  EXPECT_FALSE(Record().Skills[1].isUnlocked);
  EXPECT_EQ(SavedText().value_or(""), before);
  EXPECT_TRUE(store->NoStarObj_Hero->ActiveSelf());
  EXPECT_TRUE(Log().Contains("Cannot unlock this, show bank panel"));
  EXPECT_EQ(Look(SkillCard(1)), "buyable");
  // Seventy frames of 1/60 s are about 1.17 s, by which time the notice must have hidden itself.
  for (int i = 0; i < 70; ++i) engine->Tick(kFrame);
  EXPECT_FALSE(store->NoStarObj_Hero->ActiveSelf());
}

struct RefusalRow {
  const char* name;
  // A plain function pointer, so the lambdas in the rows must not capture anything; what they
  // change is passed to them.
  void (*arrange)(GameData& data, BuyPower& card);
  const char* logged;
};

class HeroCardRefusalTest : public HeroPageTest,
                            public ::testing::WithParamInterface<RefusalRow> {};

// Each row spoils the second mop card (+5, level 4, 20 stars) of a player at level 9 with 100
// stars who has the skills tab open.
const RefusalRow kRefusals[] = {
    {"AlreadyBought", [](GameData& data, BuyPower&) { data.Skills[1].isUnlocked = true; },
     "This bonus is already bought"},
    {"BeyondTheSavedList", [](GameData& data, BuyPower&) { data.Skills.resize(1); },
     "the saved list has no entry 1"},
    {"WrongKindForItsTab", [](GameData&, BuyPower& card) { card.power = HeroPowers::MissionMoney; },
     "does not belong to its tab"},
    {"NoTab", [](GameData&, BuyPower& card) { card.isSkills = false; },
     "does not belong to its tab"},
    {"BelowItsLevel", [](GameData& data, BuyPower&) { data.GameLevel = 3; }, "level 4 needed"},
    {"AStrongerBonusIsOwned", [](GameData& data, BuyPower&) { data.ExtraMopPower = 6; },
     "A bonus as strong is already owned"},
    {"NegativePrice", [](GameData&, BuyPower& card) { card.price = -50; }, "negative price"},
};

// The card is spoiled after the tab has set it up properly, so each row breaks a single condition.
// With 100 stars the price is covered, which is why the notice about missing stars must stay
// hidden as well.
TEST_P(HeroCardRefusalTest, NothingIsTakenOrGranted) {
  OpenSkills(9, 100);
  BuyPower& card = SkillCard(1);
  GetParam().arrange(Record(), card);
  // Read after the row's change, because the row with a stronger bonus sets this to 6 itself.
  const int mop = Record().ExtraMopPower;
  const std::string before = SavedText().value_or("");
  // Called directly and not through the button, so the checks inside Buy are tested whatever the
  // card is showing.
  card.Buy();
  // Must be exactly 100 and not merely no less: with the price of -50, a subtraction would raise
  // the stars to 150.
  EXPECT_EQ(Record().Stars, 100);
  EXPECT_EQ(Record().ExtraMopPower, mop);
  EXPECT_EQ(Record().ExtraMissionMoney, 0);
  EXPECT_EQ(SavedText().value_or(""), before);
  EXPECT_FALSE(store->NoStarObj_Hero->ActiveSelf());
  EXPECT_TRUE(Log().Contains(GetParam().logged)) << GetParam().logged;
}

INSTANTIATE_TEST_SUITE_P(Cards, HeroCardRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// No tab is opened, and the card is in no array, so it never received an index, a bonus or a
// price.
TEST_F(HeroPageTest, ACardThatWasNeverSetUpSellsNothing) {
  BuyPower& stray = Card(*skills, true, HeroPowers::MopPower);  // not in the card array
  Record().Stars = 50;
  // Gives the saved list an entry 0, so the test can show that the stray card does not unlock that
  // one by default.
  Record().Skills.push_back({});
  stray.Buy();
  EXPECT_EQ(Record().Stars, 50);
  EXPECT_FALSE(Record().Skills[0].isUnlocked);
  EXPECT_TRUE(Log().Contains("has no catalogue entry"));
}

// After +5 is owned, the +3 card would lower the bonus, because a purchase replaces the old value.
// Its requirement text is reused to say so, which makes the card look locked although level 4 is
// above the 2 it needs.
TEST_F(HeroPageTest, AWeakerCardAfterAStrongerOneSaysSoInsteadOfSelling) {
  OpenSkills(4, 20);
  Click(SkillCard(1));  // +5 first
  // Opening the tab again works out the looks anew from the bonus now owned.
  page->EnableSkills();
  EXPECT_EQ(Look(SkillCard(0)), "locked") << "+3 would add nothing";
  EXPECT_EQ(SkillCard(0).RequireText->text, "Surpassed");
  EXPECT_EQ(Look(SkillCard(1)), "bought");
}

// Four cards meet three entries, so the card at index 3 has nothing to sell. It is hidden, the
// saved list keeps the catalogue's size of 3, and calling Buy on it still takes no stars.
TEST_F(HeroPageTest, ACardBeyondTheCatalogueIsHidden) {
  BuyPower& extra = Card(*skills, true, HeroPowers::SpongePower);
  skills->Skills.push_back(&extra);
  OpenSkills(9, 100);
  EXPECT_FALSE(extra.Object().ActiveSelf());
  EXPECT_EQ(Record().Skills.size(), 3u);
  extra.Buy();
  EXPECT_EQ(Record().Stars, 100);
}

// The bare page has no buttons or panels set, and the skills tab holds one empty card reference
// and no catalogue. Getting through these calls is most of the check; the last line adds that an
// empty catalogue leaves the saved list empty.
TEST_F(HeroPageTest, APageWithoutItsPartsOpensWithoutThem) {
  HeroHandlerScript& bare = Make("Bare").AddComponent<HeroHandlerScript>();
  bare.EnableSkills();
  bare.EnableFame();
  bare.EnableMissions();
  HeroSkillsScript& empty = Make("Empty").AddComponent<HeroSkillsScript>();
  empty.Skills.push_back(platform::Ref<BuyPower>());
  empty.Init();
  EXPECT_TRUE(Record().Skills.empty());
}

}  // namespace
