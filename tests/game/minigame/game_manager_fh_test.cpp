// The evidence hunt's controller: the list and its refills, finds by name, the win with its
// reward, the double reward, the hint, the level index and the levels that cannot be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/hunt_world.h"
#include "common/table_rows.h"
#include "game/ads/ads_calling_manager.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/tween_manager.h"

namespace {

using crewtest::HuntOptions;
using crewtest::HuntWorld;
using platform::SceneObject;

using Names = std::vector<std::string>;

Names Sorted(Names names) {
  std::sort(names.begin(), names.end());
  return names;
}

class HuntListTest : public HuntWorld {
 protected:
  // The first entry whose item can still be found.
  int OpenEntry() {
    const auto& list = Hunt().m_HiddenList;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i] && list[i]->m_CanDetect) return static_cast<int>(i);
    }
    return -1;
  }
  bool Ticked(std::size_t entry) { return EntryChild(entry, "Tick")->ActiveSelf(); }
};

// Five items and five entries: every item is listed with its own picture, the names stay
// hidden, the outlines are hidden and the strip is laid out by its grid.
TEST_F(HuntListTest, EveryItemOfAFiveItemLevelIsListedByItsPicture) {
  Open();
  EXPECT_EQ(Sorted(Listed()), Sorted({"Knife", "Gun", "Phone", "Wallet", "Key"}));
  EXPECT_TRUE(Hunt().m_HiddenObjects.empty());
  ASSERT_EQ(Entries().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Entries()[i]->Parent(), scene->listParent);
    EXPECT_EQ(EntryChild(i, "Image")->GetComponent<platform::Image>()->sprite, scene->itemSprite());
    EXPECT_FALSE(EntryChild(i, "Text")->ActiveSelf());
  }
  for (const HiddenObject* item : scene->items[0]) EXPECT_FALSE(item->outline->ActiveSelf());
  EXPECT_EQ(Hunt().m_Status, GameManagerFH::Status::Playing);
}

TEST_F(HuntListTest, TheNamesModeListsNamesAndHidesThePictures) {
  Restart({.isUsingName = true});
  Open();
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_FALSE(EntryChild(i, "Image")->ActiveSelf());
    EXPECT_EQ(EntryChild(i, "Text")->GetComponent<platform::Text>()->text, Listed()[i]);
  }
}

// Five items: each find ticks its entry, which goes a second after the tick; the fifth wins.
TEST_F(HuntListTest, AFiveItemLevelTicksEachFindAndTheFifthWins) {
  Open();
  const Names listed = Listed();
  for (std::size_t i = 0; i < listed.size(); ++i) {
    Tap(listed[i]);
    EXPECT_FALSE(Item(listed[i])->m_CanDetect);
    EXPECT_FALSE(scene->listParent->GetComponent<platform::GridLayoutGroup>()->Enabled())
        << "the entries keep their places once the list starts changing";
    Seconds(2.5f);
    EXPECT_TRUE(Ticked(i)) << listed[i];
    EXPECT_EQ(Listed(), listed) << "nothing replaces an entry once the pool is empty";
    EXPECT_EQ(Hunt().m_Status,
              i + 1 < listed.size() ? GameManagerFH::Status::Playing : GameManagerFH::Status::Win);
    Seconds(1.0f);
    EXPECT_FALSE(Entries()[i]->ActiveSelf());
  }
  EXPECT_TRUE(Logged("no more objects"));
  EXPECT_TRUE(Logged("You won!"));
}

// Eight items: the first three finds give their entries the pool's items (with their names, in
// the names mode); from the fourth on the entries are ticked; the eighth wins.
TEST_F(HuntListTest, AnEightItemLevelRefillsThreeEntriesThenTicks) {
  Restart({.levels = {{"Knife", "Gun", "Phone", "Wallet", "Key", "Ring", "Pill", "Note"}},
           .isUsingName = true});
  Open();
  ASSERT_EQ(Hunt().m_HiddenObjects.size(), 3u);
  Names found;
  for (int find = 0; find < 8; ++find) {
    const int entry = OpenEntry();
    ASSERT_GE(entry, 0) << "find " << find;
    const std::string name = Listed()[static_cast<std::size_t>(entry)];
    Find(name);
    found.push_back(name);
    const std::string shown =
        EntryChild(static_cast<std::size_t>(entry), "Text")->GetComponent<platform::Text>()->text;
    if (find < 3) {
      EXPECT_EQ(Hunt().m_HiddenObjects.size(), static_cast<std::size_t>(2 - find));
      EXPECT_NE(Listed()[static_cast<std::size_t>(entry)], name) << "a pool item took the entry";
      EXPECT_EQ(shown, Listed()[static_cast<std::size_t>(entry)]) << "with its own name";
      EXPECT_FALSE(Ticked(static_cast<std::size_t>(entry)));
    } else {
      EXPECT_EQ(shown, name);
      EXPECT_TRUE(Ticked(static_cast<std::size_t>(entry))) << "find " << find;
    }
    EXPECT_EQ(Hunt().m_Status,
              find < 7 ? GameManagerFH::Status::Playing : GameManagerFH::Status::Win);
  }
  EXPECT_EQ(Sorted(found),
            Sorted({"Knife", "Gun", "Phone", "Wallet", "Key", "Ring", "Pill", "Note"}));
}

// Two items with one name: the first tapped counts for the first listed entry of that name,
// whichever of the two it is; the other then counts for the second entry. Each entry is ticked
// once and the level is won.
TEST_F(HuntListTest, ItemsOfOneNameCountForTheFirstListedEntryOfThatName) {
  Restart({.levels = {{"Knife", "Knife", "Gun", "Phone", "Wallet"}}});
  Open();
  std::vector<std::size_t> knives;
  for (std::size_t i = 0; i < 5; ++i) {
    if (Listed()[i] == "Knife") knives.push_back(i);
  }
  ASSERT_EQ(knives.size(), 2u);
  HiddenObject* second = Hunt().m_HiddenList[knives[1]].Get();
  HiddenObject* first = Hunt().m_HiddenList[knives[0]].Get();

  Tap(*second);
  EXPECT_EQ(Hunt().m_FoundedIndex, static_cast<int>(knives[0]));
  EXPECT_EQ(Hunt().m_HiddenList[knives[0]].Get(), second) << "the find takes the entry";
  EXPECT_EQ(Hunt().m_HiddenList[knives[1]].Get(), first);
  Seconds(2.5f);
  EXPECT_TRUE(Ticked(knives[0]));
  EXPECT_FALSE(Ticked(knives[1]));

  Tap(*second);  // found already: nothing
  EXPECT_TRUE(first->m_CanDetect);
  Tap(*first);
  EXPECT_EQ(Hunt().m_FoundedIndex, static_cast<int>(knives[1]));
  Seconds(2.5f);
  EXPECT_TRUE(Ticked(knives[1]));
  for (const char* name : {"Gun", "Phone", "Wallet"}) Find(name);
  EXPECT_EQ(Hunt().m_Status, GameManagerFH::Status::Win);
}

// --- the win and its reward -------------------------------------------------------------------

class HuntRewardTest : public HuntWorld {
 protected:
  HuntRewardTest() {
    Restart({.levels = {{"Knife"}, {"Gun"}}, .cashReward = 100, .starReward = 2});
    Record().Money = 40;
    Record().Stars = 3;
  }
  // Finds the level's only item and waits for the result panel to finish counting.
  void Win() {
    Find(scene->items[Level()][0]->m_ObjectName);
    Seconds(1.0f);
    ASSERT_TRUE(scene->completePanel->ActiveSelf());
    Seconds(12.0f);
  }
};

TEST_F(HuntRewardTest, AWinPaysTheRewardOnceSavesItAtOnceAndUnlocksTheNextLevel) {
  Open();
  Tap("Knife");
  Seconds(1.0f);
  EXPECT_EQ(Hunt().m_Status, GameManagerFH::Status::Win);
  EXPECT_FALSE(scene->completePanel->ActiveSelf()) << "the result waits a second";
  EXPECT_FALSE(scene->hintBtn->ActiveSelf());
  Seconds(1.0f);
  EXPECT_TRUE(scene->completePanel->ActiveSelf());
  EXPECT_FALSE(scene->bottomButtons->ActiveSelf()) << "the buttons wait for the count";
  EXPECT_EQ(Record().Money, 140);
  EXPECT_EQ(Record().Stars, 5);
  EXPECT_EQ(SavedJson()["Money"], 140) << "saved with the win, not at some later save";
  EXPECT_EQ(SavedJson()["Stars"], 5);
  EXPECT_EQ(StoredLevel(), 1);
  EXPECT_TRUE(Logged("user_completed_minigame_level_0"));

  Seconds(12.0f);
  EXPECT_TRUE(scene->bottomButtons->ActiveSelf());
  EXPECT_EQ(scene->moneyTxt->text, "+$100");
  EXPECT_EQ(scene->starsTxt->text, "+2");
  Hunt().LevelComplete();  // once only
  Seconds(1.0f);
  EXPECT_EQ(Record().Money, 140);
  EXPECT_EQ(SavedJson()["Money"], 140);
}

// After the last level the stored index wraps to the first; the result's OK goes back to the
// gameplay scene.
TEST_F(HuntRewardTest, WinningTheLastLevelStoresTheFirstAndOkGoesBack) {
  StoreLevel(1);
  Open();
  EXPECT_EQ(Hunt().currentLevelIndex, 1);
  Win();
  EXPECT_EQ(StoredLevel(), 0);
  EXPECT_TRUE(Logged("user_completed_minigame_level_1"));
  Hunt().CompleteOk();
  EXPECT_TRUE(scene->loadingPanel->ActiveSelf());
  Seconds(1.0f);
  EXPECT_EQ(engine->Scenes().ActiveScene().name, "Gameplay_CrimeScene");
}

// The hunt puts the banners up half a second after its start (both rectangles down first); the
// result panel brings rectangle 1 and takes banner 2 down.
TEST_F(HuntRewardTest, TheBannersFollowTheHunt) {
  Open();
  EXPECT_EQ(primaryAds->Joined(), "HideMediumBanner");
  EXPECT_EQ(mediationAds->Joined(), "HideMediumBanner");
  Seconds(0.45f);
  EXPECT_EQ(primaryAds->Joined(), "HideMediumBanner");
  Seconds(0.1f);
  EXPECT_EQ(primaryAds->Joined(), "HideMediumBanner ShowBanner");
  EXPECT_EQ(mediationAds->Joined(), "HideMediumBanner ShowBanner");
  Win();
  EXPECT_EQ(primaryAds->Joined(), "HideMediumBanner ShowBanner ShowMediumBanner");
  EXPECT_EQ(mediationAds->Joined(), "HideMediumBanner ShowBanner HideBanner");
}

// The double reward counts 100 -> 200 and 2 -> 4, pays and saves once more, and goes; a second
// grant, or one before any win, pays nothing.
TEST_F(HuntRewardTest, TheDoubleRewardPaysOnceAfterAWin) {
  Open();
  Ads_Calling_Manager::GiveRewardedAd_Reward(*engine, "DoubleReward_MiniGame");
  EXPECT_EQ(Record().Money, 40) << "nothing won yet";
  Win();
  Hunt().WatchVideo_DoubleReward();
  EXPECT_EQ(mediationAds->RewardType, "DoubleReward_MiniGame");
  mediationAds->EarnReward();
  EXPECT_FALSE(scene->doubleBtn->ActiveSelf());
  EXPECT_EQ(Record().Money, 240);
  EXPECT_EQ(Record().Stars, 7);
  EXPECT_EQ(SavedJson()["Money"], 240);
  Seconds(12.0f);
  EXPECT_EQ(scene->moneyTxt->text, "+$200");
  EXPECT_EQ(scene->starsTxt->text, "+4");

  mediationAds->EarnReward();
  Seconds(1.0f);
  EXPECT_EQ(Record().Money, 240);
  EXPECT_EQ(SavedJson()["Money"], 240);
}

// --- the hint ---------------------------------------------------------------------------------

// The hint pulses the outline of a listed item that can still be found, never of one found; with
// none left, or the hunt over, it shows nothing.
TEST_F(HuntListTest, TheHintShowsOnlyItemsStillToBeFound) {
  Open();
  const Names listed = Listed();
  for (std::size_t i = 0; i + 1 < listed.size(); ++i) Find(listed[i]);
  const HiddenObject* left = Item(listed.back());
  for (int hint = 0; hint < 6; ++hint) {
    Hunt().WatchVideo_To_Hint();
    ASSERT_EQ(mediationAds->RewardType, "Hint");
    mediationAds->EarnReward();
    for (const HiddenObject* item : scene->items[0]) {
      EXPECT_EQ(engine->Tweens().CountFor(*item->outline) > 0, item == left) << item->m_ObjectName;
    }
    engine->Tweens().Kill(*left->outline);
  }
  EXPECT_TRUE(left->outline->ActiveSelf());
  Hunt().GetHint();
  Seconds(20.5f);
  EXPECT_FALSE(left->outline->ActiveSelf()) << "hidden when the twenty beats are over";

  Find(listed.back());
  Seconds(2.0f);
  Hunt().GetHint();
  for (const HiddenObject* item : scene->items[0]) {
    EXPECT_EQ(engine->Tweens().CountFor(*item->outline), 0u);
  }
}

// --- the level index --------------------------------------------------------------------------

struct StoredLevelRow {
  const char* name;
  int stored;
  int played;
  bool warned;
  int storedAfterWin;
};
using crewtest::PrintTo;

class HuntLevelIndexTest : public HuntWorld,
                           public ::testing::WithParamInterface<StoredLevelRow> {};

// Three levels. A stored index outside them plays the first (the stored value stays until a
// win); a win stores the next index, wrapped.
TEST_P(HuntLevelIndexTest, TheStoredIndexPicksTheLevel) {
  const StoredLevelRow& row = GetParam();
  Restart({.levels = {{"Knife"}, {"Gun"}, {"Phone"}}});
  StoreLevel(row.stored);
  Open();
  EXPECT_EQ(Hunt().currentLevelIndex, row.played);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(scene->levels[i]->ActiveSelf(), static_cast<int>(i) == row.played);
  }
  EXPECT_EQ(Log().Count(platform::LogLevel::Warning), row.warned ? 1u : 0u);
  EXPECT_EQ(StoredLevel(), row.stored);
  Find(scene->items[static_cast<std::size_t>(row.played)][0]->m_ObjectName);
  Seconds(1.5f);
  EXPECT_EQ(StoredLevel(), row.storedAfterWin);
}

const StoredLevelRow kStoredLevels[] = {
    {"Negative", -3, 0, true, 1}, {"First", 0, 0, false, 1},      {"Last", 2, 2, false, 0},
    {"Count", 3, 0, false, 1},    {"BeyondCount", 8, 0, true, 1},
};
INSTANTIATE_TEST_SUITE_P(Stored, HuntLevelIndexTest, ::testing::ValuesIn(kStoredLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// --- levels that cannot be played as they are ---------------------------------------------------

TEST_F(HuntListTest, ALevelWithFewerItemsThanEntriesListsWhatItHas) {
  Restart({.levels = {{"Knife", "Gun", "Phone"}}});
  Open();
  EXPECT_EQ(Sorted(Listed()), Sorted({"Knife", "Gun", "Phone"}));
  EXPECT_EQ(Entries().size(), 3u);
  for (const char* name : {"Knife", "Gun", "Phone"}) Find(name);
  EXPECT_EQ(Hunt().m_Status, GameManagerFH::Status::Win);
}

struct BrokenHuntRow {
  const char* name;
  HuntOptions options;
  const char* error;
};

class BrokenHuntTest : public HuntWorld, public ::testing::WithParamInterface<BrokenHuntRow> {};

// A hunt that cannot start says why once, lists nothing, does not count down and offers the
// time-up panel, whose BACK still leads to the gameplay scene.
TEST_P(BrokenHuntTest, SaysWhyOnceAndStillLetsThePlayerLeave) {
  Restart(GetParam().options);
  Open();
  Seconds(3.0f);
  EXPECT_TRUE(LoggedError(GetParam().error)) << GetParam().error;
  EXPECT_EQ(Log().Count(platform::LogLevel::Error), 1u);
  EXPECT_TRUE(Hunt().m_HiddenList.empty());
  EXPECT_EQ(scene->listParent->ChildCount(), 0u);
  EXPECT_TRUE(scene->timeUpPanel->ActiveSelf());
  EXPECT_FALSE(scene->hintBtn->ActiveSelf());
  EXPECT_EQ(scene->timerText->text, "2:30") << "no countdown";
  Hunt().CompleteOk();
  Seconds(1.0f);
  EXPECT_EQ(engine->Scenes().ActiveScene().name, "Gameplay_CrimeScene");
  EXPECT_EQ(Record().Money, 0);
}

const BrokenHuntRow kBrokenHunts[] = {
    {"NoItems", {.levels = {{}}}, "EvidenceHunt: level 0 has no items"},
    {"NoLevels", {.levels = {}}, "EvidenceHunt: the scene has no levels"},
    {"NoEntryTemplate", {.withTemplate = false}, "list-entry template (m_ListEntryTemplate)"},
    {"NoListParent", {.withParent = false}, "the list's parent (m_UIParent)"},
};
INSTANTIATE_TEST_SUITE_P(Broken, BrokenHuntTest, ::testing::ValuesIn(kBrokenHunts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
