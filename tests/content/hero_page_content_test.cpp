// The shipped hero page: every card belongs to its tab and has its catalogue entry, and within a
// kind each level gives more than the one before (a purchase sets the bonus, so a weaker later
// level could only be surpassed).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/content_world.h"
#include "game/store/buy_power.h"
#include "game/store/hero_fame_script.h"
#include "game/store/hero_handler_script.h"
#include "game/store/hero_skills_script.h"

namespace {

class HeroPageContent : public contenttest::ShippedWorld {
 protected:
  // Checks one tab's cards against its catalogue; returns the levels of each kind in order.
  static std::map<HeroPowers, std::vector<int>> CheckTab(
      const std::vector<HeroSkills>& catalogue, const std::vector<platform::Ref<BuyPower>>& cards,
      bool skills) {
    std::map<HeroPowers, std::vector<int>> levels;
    EXPECT_EQ(cards.size(), catalogue.size());
    std::map<HeroPowers, const HeroSkills*> previous;
    for (std::size_t i = 0; i < cards.size() && i < catalogue.size(); ++i) {
      const BuyPower* card = cards[i].Get();
      if (card == nullptr) {
        ADD_FAILURE() << "card " << i << " is not set";
        continue;
      }
      SCOPED_TRACE(card->Object().Name());
      EXPECT_EQ(card->isSkills, skills);
      EXPECT_EQ(card->isFame, !skills);
      EXPECT_TRUE(card->KindFitsTab());
      EXPECT_TRUE(card->unlockBtn && card->starsTxt && card->RequireText && card->lockObj &&
                  card->unlockObj);
      const HeroSkills& entry = catalogue[i];
      EXPECT_FALSE(entry.isUnlocked);
      EXPECT_GT(entry.price, 0);
      EXPECT_GT(entry.PowerToGive, 0);
      if (const HeroSkills* before = previous[card->power]) {
        EXPECT_GT(entry.RequiredLevel, before->RequiredLevel);
        EXPECT_GT(entry.PowerToGive, before->PowerToGive);
        EXPECT_GT(entry.price, before->price);
      }
      previous[card->power] = &entry;
      levels[card->power].push_back(entry.RequiredLevel);
    }
    return levels;
  }
};

TEST_F(HeroPageContent, EveryCardBelongsToItsTabAndEachLevelGivesMore) {
  Load("Gameplay_CrimeScene");
  const auto pages = All<HeroHandlerScript>();
  ASSERT_EQ(pages.size(), 1u);
  const HeroHandlerScript& page = *pages[0];
  EXPECT_TRUE(page.SkillsBtn && page.FameBtn && page.MissionsBtn && page.MissionsPanel);
  ASSERT_TRUE(page.SkillsPanel && page.FamePanel);

  const std::vector<int> oneToTen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const auto skills = CheckTab(page.SkillsPanel->Skills_Data, page.SkillsPanel->Skills, true);
  EXPECT_EQ(skills.size(), 3u);
  for (const auto& [kind, levels] : skills) EXPECT_EQ(levels, oneToTen) << EnumName(kind);

  const auto fame = CheckTab(page.FamePanel->Fame_Data, page.FamePanel->Fame, false);
  EXPECT_EQ(fame.size(), 3u);
  EXPECT_EQ(fame.at(HeroPowers::MissionMoney), oneToTen);
  EXPECT_EQ(fame.at(HeroPowers::MissionStar), oneToTen);
  // Walking speed grows in whole metres per second: fewer, bigger steps up to level 10.
  EXPECT_EQ(fame.at(HeroPowers::HeroSpeed).back(), 10);
}

}  // namespace
