// The store page's tabs: one panel at a time, the chosen tab drawn larger, each panel laid out
// as it opens, and the tabs bound afresh each time the page opens.
#include "game/store/store_handler_script.h"

#include <gtest/gtest.h>

#include <string>

#include "game/store/store_world.h"

namespace {

class StoreHandlerScriptTest : public crewtest::StoreWorld {
 protected:
  // The shown panels, and the scale of each tab: "tools 1.25 0.9 0.9".
  std::string Shown() {
    std::string out;
    if (tools->Object().ActiveSelf()) out += "tools";
    if (safeHouse->Object().ActiveSelf()) out += "safehouse";
    if (cars->Object().ActiveSelf()) out += "cars";
    for (platform::Button* tab : tabs) {
      const float s = tab->Object().LocalScale().x;
      out += s > 1.2f ? " big" : s < 0.95f ? " small" : " plain";
    }
    return out;
  }
};

TEST_F(StoreHandlerScriptTest, EachTabShowsItsPanelAloneAndLaysItOut) {
  handler->Init();
  EXPECT_EQ(Shown(), "tools big small small");
  EXPECT_EQ(Record().Mops.size(), 4u) << "the tools panel reconciled its lists";
  EXPECT_TRUE(Record().Cars.empty()) << "the trucks panel has not opened yet";

  tabs[2]->onClick.Emit();
  EXPECT_EQ(Shown(), "cars small small big");
  EXPECT_EQ(Record().Cars.size(), 6u);
  EXPECT_EQ(Marks(Row(StoreProducts::Car)), "*LLLLL");

  tabs[1]->onClick.Emit();
  EXPECT_EQ(Shown(), "safehouse small big small");
  EXPECT_EQ(Record().Walls.size(), 4u);
  EXPECT_EQ(Record().Floors.size(), 4u);
}

TEST_F(StoreHandlerScriptTest, OpeningThePageAgainDoesNotBindTheTabsTwice) {
  handler->Init();
  handler->Init();
  const std::size_t saves = Saves();
  tabs[2]->onClick.Emit();
  EXPECT_EQ(Saves(), saves + 1) << "one click lays the trucks panel out once";
}

}  // namespace
