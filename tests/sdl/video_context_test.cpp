// Video contexts: fitting a window to the screen.
#include "sdl/video_context.h"

#include <gtest/gtest.h>

#include <string>

#include "common/table_rows.h"

namespace {

using crewtest::PrintTo;

// Checks how crewsdl::FitWindow shrinks a requested window to a display's usable area. Each
// FitCase row holds the request, the bounds and the expected size, and its changed flag tells
// whether the request had to be altered.
struct FitCase {
  const char* name;
  int width, height;              // asked for
  int boundsWidth, boundsHeight;  // the display's usable area
  int wantWidth, wantHeight;
  bool changed;
};

class FitWindowTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitWindowTest, KeepsTheWindowInsideTheScreen) {
  const FitCase& c = GetParam();
  const crewsdl::WindowFit fit =
      crewsdl::FitWindow(c.width, c.height, c.boundsWidth, c.boundsHeight);
  EXPECT_EQ(fit.width, c.wantWidth);
  EXPECT_EQ(fit.height, c.wantHeight);
  EXPECT_EQ(fit.changed, c.changed);
}

// TooBigKeepsItsAspect scales by the smaller ratio, 720/3000 = 0.24, giving 960 by 720. Fractions
// are dropped: 2560 * 1040/1440 = 1848.9 becomes 1848. StripClampsEachSide would scale to a height
// of 18.75, so the aspect is given up there. Zero bounds leave the request as it was.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FitWindowTest,
    ::testing::Values(FitCase{"Fits", 1280, 720, 1920, 1080, 1280, 720, false},
                      FitCase{"FitsExactly", 1920, 1080, 1920, 1080, 1920, 1080, false},
                      FitCase{"TooBigKeepsItsAspect", 4000, 3000, 1280, 720, 960, 720, true},
                      FitCase{"UsableAreaBelowATaskBar", 2560, 1440, 1920, 1040, 1848, 1040, true},
                      FitCase{"OnlyTooWide", 3000, 700, 1920, 1080, 1920, 448, true},
                      // Keeping the aspect would leave a strip; each side is clamped instead.
                      FitCase{"StripClampsEachSide", 16384, 240, 1280, 720, 1280, 240, true},
                      FitCase{"TinyScreen", 800, 600, 300, 200, 300, 200, true},
                      FitCase{"UnknownBounds", 4000, 3000, 0, 0, 4000, 3000, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
