// The sections a scene's components offer to state dumps, each owned by its component.
#include "platform/app/dump_sections.h"

#include <gtest/gtest.h>

#include "common/test_world.h"

namespace {

using platform::DumpSections;
using platform::Json;

class DumpSectionsTest : public crewtest::TestWorld {};

TEST_F(DumpSectionsTest, SectionsGoWithTheirOwners) {
  DumpSections& sections = engine.Context<DumpSections>();
  EXPECT_EQ(sections.ToJson(), Json::object());
  platform::Component& hunt = Make("Hunt").AddComponent<platform::Component>();
  platform::Component& other = Make("Other").AddComponent<platform::Component>();
  sections.Set("hunt", hunt, [] { return Json{{"level", 1}}; });
  sections.Set("timer", other, [] { return Json(12.5); });
  EXPECT_EQ(sections.ToJson(), (Json{{"hunt", {{"level", 1}}}, {"timer", 12.5}}));

  // A second owner of a name takes it over; only the owner of the moment removes it.
  sections.Set("hunt", other, [] { return Json{{"level", 2}}; });
  sections.Remove("hunt", hunt);
  EXPECT_EQ(sections.ToJson()["hunt"]["level"], 2);
  sections.Remove("hunt", other);
  EXPECT_EQ(sections.ToJson(), (Json{{"timer", 12.5}}));

  engine.Destroy(&other.Object());
  Frames(1);
  EXPECT_EQ(sections.ToJson(), Json::object()) << "a destroyed owner's section is left out";
}

}  // namespace
