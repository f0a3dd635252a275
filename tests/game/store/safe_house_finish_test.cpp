// The safe house's walls and floors show the finishes in use, from the scene's first frame.
#include "game/store/safe_house_finish.h"

#include <gtest/gtest.h>

#include "game/store/store_world.h"

namespace {

using platform::LogLevel;

class SafeHouseFinishTest : public crewtest::StoreWorld {};

// --- finishes
// -------------------------------------------------------------------------------------

TEST_F(SafeHouseFinishTest, TheSafeHouseShowsTheStoredFinishesAtSceneStart) {
  Record().Walls = {{false, true, 0, 0}, {true, true, 0, 0}};
  Record().Floors = {
      {false, true, 0, 0}, {false, true, 0, 0}, {false, true, 0, 0}, {true, true, 0, 0}};
  auto& fresh = engine->CreateObject("SafeHouse2").AddComponent<SafeHouseFinish>();
  fresh.Walls = finish->Walls;
  fresh.Floors = finish->Floors;
  fresh.WallTextures = finish->WallTextures;
  fresh.FloorTextures = {finish->FloorTextures[0]};  // the scene lacks the floor's texture
  Frames(1);
  EXPECT_EQ(TextureOf(*wall), Look(StoreProducts::Wall, 1));
  EXPECT_NE(TextureOf(*floor), Look(StoreProducts::Floor, 3));
  EXPECT_TRUE(engine->GetLog().Contains("No texture for the safe house's floor finish 3",
                                        LogLevel::Warning));
}

}  // namespace
