// Reconciling store and hero catalogues with the stored lists of the game record.
#include "game/persistence/game_data_handler.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/game_world.h"
#include "common/table_rows.h"

namespace {

using crewtest::PrintTo;

using Products = std::vector<StoreProduct>;

// A catalogue as a panel configures it: prices, powers, the first item owned and equipped.
Products Catalogue(std::size_t n) {
  Products out;
  for (std::size_t i = 0; i < n; ++i) {
    const int k = static_cast<int>(i);
    out.push_back({i == 0, i == 0, 100 * (k + 1), 5 + k});
  }
  return out;
}

struct ProductCase {
  const char* what;
  Products stored;
  std::size_t catalogueSize;
  Products expectedCatalogue;
  Products expectedStored;
};

class GameDataHandlerTest : public crewtest::GameWorld,
                            public ::testing::WithParamInterface<ProductCase> {
 protected:
  GameDataHandlerTest() { Launch(); }
};

TEST_P(GameDataHandlerTest, StoredStateMeetsTheCatalogue) {
  const ProductCase& c = GetParam();
  Record().Mops = SharedList<StoreProduct>(c.stored);
  Products catalogue = Catalogue(c.catalogueSize);
  ASSERT_TRUE(platform::DeleteFile(SavePath()));

  Products& returned = GameDataHandler(*engine).Check_GameData(catalogue, Record().Mops);
  EXPECT_EQ(&returned, &catalogue);
  EXPECT_EQ(catalogue, c.expectedCatalogue);
  EXPECT_EQ(Record().Mops.Items(), c.expectedStored);
  // Saved in every case, with the stored list as it now stands.
  EXPECT_EQ(SavedJson()["Mops"], ToJson(Record())["Mops"]);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, GameDataHandlerTest,
    ::testing::Values(
        // Seeded from the catalogue's starting state; prices stay with the catalogue.
        ProductCase{
            "EmptyStoredList",
            {},
            4,
            Catalogue(4),
            {{true, true, 0, 5}, {false, false, 0, 6}, {false, false, 0, 7}, {false, false, 0, 8}}},
        // Ownership, equipment and power come from the stored list.
        ProductCase{"SameLength",
                    {{false, true, 0, 5}, {true, true, 0, 60}, {false, false, 0, 7}},
                    3,
                    {{false, true, 100, 5}, {true, true, 200, 60}, {false, false, 300, 7}},
                    {{false, true, 0, 5}, {true, true, 0, 60}, {false, false, 0, 7}}},
        // The catalogue gained an entry: common entries follow the stored list, the new one
        // joins it from its starting state.
        ProductCase{"CatalogueGrew",
                    {{false, true, 0, 5}, {true, true, 0, 60}},
                    3,
                    {{false, true, 100, 5}, {true, true, 200, 60}, {false, false, 300, 7}},
                    {{false, true, 0, 5}, {true, true, 0, 60}, {false, false, 0, 7}}},
        // The catalogue lost an entry: the stored extra is kept untouched.
        ProductCase{"CatalogueShrank",
                    {{false, true, 0, 5}, {false, false, 0, 6}, {true, true, 0, 9}},
                    2,
                    {{false, true, 100, 5}, {false, false, 200, 6}},
                    {{false, true, 0, 5}, {false, false, 0, 6}, {true, true, 0, 9}}}),
    [](const auto& info) { return std::string(info.param.what); });

class HeroDataTest : public crewtest::GameWorld {
 protected:
  HeroDataTest() { Launch(); }
  static std::vector<HeroSkills> Skills(std::vector<bool> unlocked) {
    std::vector<HeroSkills> out;
    int i = 0;
    for (bool u : unlocked) out.push_back({2 + i, 3 * i, 50 * ++i, u});
    return out;
  }
  static std::vector<bool> Unlocked(const std::vector<HeroSkills>& skills) {
    std::vector<bool> out;
    for (const auto& s : skills) out.push_back(s.isUnlocked);
    return out;
  }
  static std::vector<bool> Unlocked(const SharedList<SkillsStats>& stored) {
    std::vector<bool> out;
    for (const auto& s : stored) out.push_back(s.isUnlocked);
    return out;
  }
};

TEST_F(HeroDataTest, OnlyTheUnlockStateTravelsAndLengthsAreReconciled) {
  struct Row {
    std::vector<bool> stored, catalogue, expectCatalogue, expectStored;
  };
  const std::vector<Row> rows = {
      {{}, {true, false, false}, {true, false, false}, {true, false, false}},
      {{false, true, false}, {true, false, false}, {false, true, false}, {false, true, false}},
      {{false, true}, {false, false, true}, {false, true, true}, {false, true, true}},
      {{true, true, true}, {false, false}, {true, true}, {true, true, true}},
  };
  for (const Row& row : rows) {
    Record().Skills.clear();
    for (bool u : row.stored) Record().Skills.push_back({u, 0});
    std::vector<HeroSkills> catalogue = Skills(row.catalogue);
    const std::vector<HeroSkills> before = catalogue;
    GameDataHandler(*engine).Check_HeroData(catalogue, Record().Skills);
    EXPECT_EQ(Unlocked(catalogue), row.expectCatalogue);
    EXPECT_EQ(Unlocked(Record().Skills), row.expectStored);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
      EXPECT_EQ(catalogue[i].price, before[i].price);
      EXPECT_EQ(catalogue[i].PowerToGive, before[i].PowerToGive);
    }
    for (const auto& s : Record().Skills) EXPECT_EQ(s.price, 0);
    EXPECT_EQ(SavedJson()["Skills"], ToJson(Record())["Skills"]);
  }
}

}  // namespace
