// The game record: initial values, member order, the digest constructor and the JSON form.
#include "game/core/game_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/table_rows.h"

namespace {

using crewtest::PrintTo;

using platform::Json;

// Uses EXPECT because ASSERT needs a function that returns void. On bad text the test is marked
// failed and goes on with an empty Json instead of reading a missing value.
Json Parse(const std::string& text) {
  auto json = platform::ParseJson(text);
  EXPECT_TRUE(json.has_value()) << text;
  return json ? *json : Json();
}

// A new game as the save file holds it: every member, in order, with its initial value.
const char* const kNewGame = R"({
  "hashData": "", "Tutorial": false, "CollectTools": false, "FirstMission": false,
  "UseToolTutorial": false, "CleanDirtyTools": false, "CheckComputer": false,
  "NextMission": false, "ToSafeHouse": false, "showWelcome": false, "ShowColors": false,
  "ShowLook": false, "ShowMove": false, "Money": 0, "Stars": 0, "GameLevel": 1,
  "CurrentProgress": 0, "CurrentMode": 0, "MissionIndex": 0, "MissionsPlayed": 0,
  "OfcModeUnlocked": false, "OfcMode_AdCount": 0, "VehicleIndex": 0, "VehicleTexture": 0,
  "InMission": false, "MissionTasks": [], "Mops": [], "MopPower": 5, "MopTextureIndex": 0,
  "Sponges": [], "SpongePower": 3, "SpongeTextureIndex": 0, "TrashBins": [],
  "TrashCapacity": 25, "TrashBinTextureIndex": 0, "Washers": [], "WasherPower": 10,
  "WasherTextureIndex": 0, "Buckets": [], "BucketPower": 10, "BucketTextureIndex": 0,
  "Walls": [], "Floors": [], "NewCarUnlocked": false, "NewCarIndexes": [], "Cars": [],
  "CarPower": 0, "Skills": [], "Fame": [], "ExtraMopPower": 0, "ExtraSpongePower": 0,
  "ExtraTrashCapacity": 0, "ExtraHeroSpeed": 0, "ExtraMissionStars": 0,
  "ExtraMissionMoney": 0, "MissionTrashlvl": 3, "MissionTrash": false,
  "MissionTrashStars": 10, "MissionBodieslvl": 6, "MissionBodies": false,
  "MissionBodiesStars": 10, "MissionStainlvl": 9, "MissionStain": false,
  "MissionStainStars": 10, "DeadBodies": [], "PackedDeadBodies": [],
  "DeadBodiesInVehicle": 0, "TrashBagsInVehicle": 0
})";

// A record with something in every kind of member.
GameData Played() {
  // The values differ from the initial ones on purpose: a member that was reset instead of kept or
  // copied then shows up in a comparison. Stars is negative to cover the sign.
  GameData d;
  d.hashData = "abc";
  d.Tutorial = true;
  d.Money = 1234;
  d.Stars = -5;
  d.GameLevel = 7;
  d.CurrentMode = Modes::Office;
  d.MissionTasks.push_back({TaskType::RemoveStain, "Remove the stains", 12, 3});
  d.MissionTasks.push_back({TaskType::CollectBody, "Pack the bodies", 2, 0});
  d.Mops.push_back({true, true, 0, 5});
  d.Mops.push_back({false, false, 0, 8});
  d.Skills.push_back({true, 0});
  d.NewCarIndexes.push_back(2);
  d.NewCarIndexes.push_back(0);
  d.PackedDeadBodies.push_back(
      {"Body_(1.5, 0.0, -2.25)",
       {1.5f, 0.1f, -2.25f},
       platform::Quaternion(0.7071068f, 0.0f, 0.7071068f, 0.0f)});  // w first
  d.TrashBagsInVehicle = 4;
  return d;
}

TEST(GameDataTest, NewRecordHoldsEveryMemberInOrderWithItsInitialValue) {
  const Json expected = Parse(kNewGame);
  const Json actual = ToJson(GameData());
  // Checked first, so a member added to or dropped from the record gives a plain count before the
  // long text comparison. A new member needs both this number and kNewGame changed.
  ASSERT_EQ(actual.size(), 68u);
  // Compared as ordered JSON: names, order, kinds and values all count.
  EXPECT_EQ(actual.dump(), expected.dump());
}

TEST(GameDataTest, DigestConstructorSharesTheMopListAndLeavesTheRestNew) {
  SharedList<StoreProduct> mops;
  // The record is built while the list is still empty. A copied list would stay at size 0, so the
  // size of 1 below proves the sharing.
  GameData digest(250, 12, 4, mops);
  mops.push_back({true, true, 0, 5});  // seen through the record: the very same list
  ASSERT_TRUE(digest.Mops.SameListAs(mops));
  EXPECT_EQ(digest.Mops.size(), 1u);

  // Starts from the new-game text and replaces four members. Assigning to an existing key keeps
  // its place, so the dumps can still be compared with order included.
  Json expected = Parse(kNewGame);
  expected["Money"] = 250;
  expected["Stars"] = 12;
  expected["GameLevel"] = 4;
  expected["Mops"] = Parse(R"([{"inUse": true, "isUnlocked": true, "price": 0, "Power": 5}])");
  EXPECT_EQ(ToJson(digest).dump(), expected.dump());
}

TEST(GameDataTest, EnumeratorNamesAreTheKeyText) {
  EXPECT_EQ(EnumName(Modes::House), "House");
  EXPECT_EQ(EnumName(Modes::Office), "Office");
  EXPECT_EQ(EnumName(Tools::Washer), "Washer");
  EXPECT_EQ(EnumName(StoreProducts::Car), "Car");
  EXPECT_EQ(EnumName(HeroPowers::TrashBinCapacity), "TrashBinCapacity");
  EXPECT_EQ(EnumName(TaskType::CollectTrash), "CollectTrash");
  // A value with no enumerator comes out as its number instead of an empty text or a failure.
  EXPECT_EQ(EnumName(static_cast<Modes>(9)), "9");
}

TEST(GameDataTest, JsonRoundTripKeepsEveryMemberAndIsDeterministic) {
  const GameData original = Played();
  const std::string text = platform::DumpPretty(ToJson(original));
  GameData copy;
  // The record is written, read into a fresh one and written again. Equal texts show that no
  // member is lost on either side and that the same content gives the same text.
  ReadJson(Parse(text), copy);
  EXPECT_EQ(platform::DumpPretty(ToJson(copy)), text);
  EXPECT_EQ(copy.PackedDeadBodies.Items(), original.PackedDeadBodies.Items());  // floats exact
  EXPECT_EQ(copy.CurrentMode, Modes::Office);
  // Nested records and places use their own member names.
  const Json body = ToJson(original)["PackedDeadBodies"][0];
  // The constructor takes w first but the text holds x, y, z, w, so a mix-up of the order would
  // show here. Floats are written in their short form: 0.1f gives 0.1, not the longer digits of
  // its double value.
  EXPECT_EQ(body.dump(),
            R"j({"Id":"Body_(1.5, 0.0, -2.25)","Position":{"x":1.5,"y":0.1,"z":-2.25},)j"
            R"j("Rotation":{"x":0.0,"y":0.7071068,"z":0.0,"w":0.7071068}})j");
}

TEST(GameDataTest, CloneHasListsOfItsOwn) {
  const GameData original = Played();
  // Lists can be shared between records, as the digest constructor does with the mops, so Clone
  // has to build new ones. Otherwise the 99 and the clear() below would reach the original too.
  GameData copy = original.Clone();
  EXPECT_EQ(ToJson(copy), ToJson(original));
  copy.Mops[0].Power = 99;
  copy.MissionTasks.clear();
  EXPECT_EQ(original.Mops[0].Power, 5);
  EXPECT_EQ(original.MissionTasks.size(), 2u);
}

// A member the reader cannot use keeps its value, and the members around it still load.
struct BadMember {
  const char* name;
  // JSON text of the value, so a quoted entry is a JSON string and an unquoted one a number, null,
  // list or object.
  const char* value;
};

class GameDataBadMemberTest : public ::testing::TestWithParam<BadMember> {};

TEST_P(GameDataBadMemberTest, KeepsItsValueWhileTheRestLoads) {
  const BadMember row = GetParam();
  // Starting from a played record separates keeping from resetting: a refused Money must still be
  // 1234, not the initial 0.
  GameData d = Played();
  const Json before = ToJson(d);
  Json doc = Json::object();
  // One good member goes in before the bad one and one after it, so stopping at the bad value or
  // undoing the whole read would both be noticed.
  doc["ShowLook"] = true;
  doc[row.name] = Parse(row.value);
  doc["TrashBagsInVehicle"] = 9;
  ReadJson(doc, d);
  const Json after = ToJson(d);
  EXPECT_EQ(after[row.name], before[row.name]) << row.name << " = " << row.value;
  EXPECT_TRUE(d.ShowLook);
  EXPECT_EQ(d.TrashBagsInVehicle, 9);
}

// Several numbers would pass after a careless conversion: 2.5 cut to 2, or 4294967296, which is 2
// to the 32nd, wrapped to 0 in a 32-bit int. Numbers are not taken as booleans, and an enum
// accepts neither its name nor a number outside its enumerators.
INSTANTIATE_TEST_SUITE_P(
    WrongKinds, GameDataBadMemberTest,
    ::testing::Values(BadMember{"Money", R"("500")"}, BadMember{"Money", "1e300"},
                      BadMember{"Money", "2.5"}, BadMember{"Money", "4294967296"},
                      BadMember{"GameLevel", "null"}, BadMember{"Tutorial", "1"},
                      BadMember{"hashData", "42"}, BadMember{"CurrentMode", "7"},
                      BadMember{"CurrentMode", "-1"}, BadMember{"CurrentMode", R"("Office")"},
                      BadMember{"Mops", R"({"inUse": true})"}, BadMember{"MissionTasks", "5"},
                      BadMember{"NewCarIndexes", R"("1,2")"},
                      BadMember{"PackedDeadBodies", R"({"Id": "x"})"}),
    [](const auto& info) {
      // Money and CurrentMode occur several times, and test names must be unique within a suite,
      // so the row's index is added.
      return std::string(info.param.name) + "_" + std::to_string(info.index);
    });

TEST(GameDataTest, ListEntriesTakeWhatTheyCanAndKeepTheirIndexes) {
  GameData d;
  ReadJson(Parse(R"({
    "Mops": [{"isUnlocked": true, "Power": "x"}, 7, [1, 2], {"Power": 4}],
    "NewCarIndexes": [1, "2", 3.0, 1e300],
    "MissionTasks": [{"Type": 5, "Name": "Stains", "totalValue": 1e20, "Value": 2},
                     {"Type": 99}],
    "PackedDeadBodies": [{"Id": "b", "Position": [1, 2, 3],
                          "Rotation": {"x": 0.5, "w": 1e300}},
                         {"Position": {"x": 2, "z": 3}}]
  })"),
           d);
  // An entry that cannot be used becomes a default one instead of being skipped. Other members
  // refer to entries by position, so dropping the 7 would move the later mops down.
  ASSERT_EQ(d.Mops.size(), 4u);
  // Only the bad member of an entry falls back: isUnlocked is taken, while the text "x" leaves
  // Power at 0.
  EXPECT_EQ(d.Mops[0], (StoreProduct{false, true, 0, 0}));
  EXPECT_EQ(d.Mops[1], StoreProduct{});
  EXPECT_EQ(d.Mops[2], StoreProduct{});
  EXPECT_EQ(d.Mops[3].Power, 4);
  // 3.0 counts as the whole number 3. The text "2" and the oversized 1e300 each leave a 0 in their
  // place.
  EXPECT_EQ(d.NewCarIndexes.Items(), (std::vector<int>{1, 0, 3, 0}));
  ASSERT_EQ(d.MissionTasks.size(), 2u);
  // Type 5 is read as RemoveStain and Value as 2, but 1e20 does not fit an int, so totalValue
  // stays 0. In the next entry 99 is no task type, which leaves the default CollectSponge.
  EXPECT_EQ(d.MissionTasks[0], (TaskValues{TaskType::RemoveStain, "Stains", 0, 2}));
  EXPECT_EQ(d.MissionTasks[1].Type, TaskType::CollectSponge);
  ASSERT_EQ(d.PackedDeadBodies.size(), 2u);
  EXPECT_EQ(d.PackedDeadBodies[0].Id, "b");
  EXPECT_EQ(d.PackedDeadBodies[0].Position, platform::Vector3(0, 0, 0));  // a list: refused
  EXPECT_EQ(d.PackedDeadBodies[0].Rotation, DeadBodyStat{}.Rotation);     // 1e300: all refused
  // A missing coordinate is not a bad one: y is absent and stays 0 while x and z are taken. The
  // rotation above is refused whole, its usable x of 0.5 included, because its w is out of range.
  EXPECT_EQ(d.PackedDeadBodies[1].Position, platform::Vector3(2, 0, 3));
}

TEST(GameDataTest, ReadingSomethingOtherThanAnObjectChangesNothing) {
  GameData d = Played();
  const Json before = ToJson(d);
  // The last text wraps a usable object in a list; the reader must not look inside it for members.
  for (const char* text : {"[]", "null", "5", R"("text")", "[{\"Money\": 1}]"}) {
    ReadJson(Parse(text), d);
    EXPECT_EQ(ToJson(d), before) << text;
  }
}

}  // namespace
