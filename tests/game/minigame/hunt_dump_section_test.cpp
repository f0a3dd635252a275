// The hunt's part of the automation runner's state dump: the level, the status, the listed
// items and every item of the shown level, found or not, as the hunt goes on.
#include "game/minigame/hunt_dump_section.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hunt_world.h"
#include "platform/app/dump_sections.h"
#include "platform/scene/scene_manager.h"

namespace {

using platform::Json;

// Reads the "hunt" entry of the engine's state dump as JSON and compares it with the live hunt
// scene. Each check takes a fresh section, since a section already read does not follow later
// finds. One test plays the second level from its opening to the win; the other leaves the scene
// and expects the entry to be gone.
class HuntDumpSectionTest : public crewtest::HuntWorld {
 protected:
  // Falls back to a null value when the dump has no "hunt" entry, which is how the tests recognise
  // its absence.
  Json Section() {
    return engine->Context<platform::DumpSections>().ToJson().value("hunt", Json());
  }
  // The item entries of the section by name.
  Json ItemNamed(const Json& section, const std::string& name) {
    for (const Json& item : section["items"]) {
      if (item["name"] == name) return item;
    }
    // A null result makes a missing name fail at the caller's typed read.
    return Json();
  }
};

TEST_F(HuntDumpSectionTest, TheSectionFollowsTheFindsUntilTheWin) {
  // The levels differ in size, one item against six, so a count of six can only come from the
  // second.
  Restart({.levels = {{"Knife"}, {"Knife", "Gun", "Phone", "Wallet", "Key", "Ring"}}});
  StoreLevel(1);
  Open();
  Json section = Section();
  EXPECT_EQ(section["level"], 1);
  EXPECT_EQ(section["status"], "Playing");
  ASSERT_EQ(section["listed"].size(), 5u);
  ASSERT_EQ(section["items"].size(), 6u) << "only the shown level's items: " << section.dump();
  int listed = 0;
  for (const Json& item : section["items"]) {
    EXPECT_EQ(item["path"], Item(item["name"])->Object().Path());
    EXPECT_FALSE(item["found"].get<bool>());
    listed += item["listed"].get<bool>() ? 1 : 0;
  }
  EXPECT_EQ(listed, 5);

  const std::string first = Listed().front();
  Find(first);
  section = Section();
  EXPECT_TRUE(ItemNamed(section, first)["found"].get<bool>());
  EXPECT_FALSE(ItemNamed(section, first)["listed"].get<bool>()) << "its entry took the last one";
  // Five entries for six items leave one unlisted at first; after the find it must have moved into
  // the list.
  for (const Json& item : section["items"]) {
    EXPECT_TRUE(item["listed"].get<bool>() || item["name"] == first) << item.dump();
  }
  for (const std::string& name : Listed()) {
    if (Item(name)->m_CanDetect) Find(name);
  }
  EXPECT_EQ(Section()["status"], "Win");
}

TEST_F(HuntDumpSectionTest, TheSectionGoesWithTheHuntScene) {
  Open();
  EXPECT_FALSE(Section().is_null());
  engine->Scenes().LoadNow(crewtest::HuntScene::kGameplay);
  Frames(1);
  EXPECT_TRUE(Section().is_null());
}

}  // namespace
