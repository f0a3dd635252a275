// The windowed game as the executable runs it: where it refuses to start, and --screenshot in a
// window on SDL's offscreen driver (asked for with SDL_VIDEODRIVER=offscreen, no display needed).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// stb_image's functions come with the back end's library.
#include <stb/stb_image.h>

#include "common/run_exe.h"
#include "common/sdl_test_support.h"
#include "common/table_rows.h"

namespace {

using crewtest::PrintTo;

using crewtest::RunExe;

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each case starts the game with its own environment and a scratch data folder.
class DesktopRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Set("SDL_AUDIODRIVER", "dummy");
    env.Unset("WAYLAND_DISPLAY");
    // No session bus of this machine for the game under test (and libdbus, autolaunching one
    // for an X display, leaks a buffer the leak checker reports).
    env.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/crew-test-bus");
  }
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", scratch / "data"});
    return RunExe(args, log);
  }
  crewtest::ScratchFolder scratch;
  crewtest::ScopedEnv env;
  const std::string log = scratch / "stderr.txt";
};

struct NoDisplayCase {
  const char* name;
  const char* display;  // nullptr: unset
  const char* message;
};

class DesktopNoDisplayTest : public DesktopRunTest,
                             public ::testing::WithParamInterface<NoDisplayCase> {};

// Without a display the game says so in one line and exits with 2 (make run relies on it); it
// never plays unseen on the offscreen driver.
TEST_P(DesktopNoDisplayTest, SaysWhyAndExitsWith2) {
  const NoDisplayCase& c = GetParam();
  env.Unset("SDL_VIDEODRIVER");
  if (c.display) {
    env.Set("DISPLAY", c.display);
  } else {
    env.Unset("DISPLAY");
  }
  // Should a window open after all, the screenshot ends the run.
  EXPECT_EQ(Run({"--screenshot", scratch / "shot.png"}), 2);
  const std::string err = ReadText(log);
  EXPECT_NE(err.find(c.message), std::string::npos) << err;
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(scratch / "shot.png"));
}

INSTANTIATE_TEST_SUITE_P(Displays, DesktopNoDisplayTest,
                         ::testing::Values(NoDisplayCase{"None", nullptr, "no display found"},
                                           NoDisplayCase{"Unreachable", ":77",
                                                         "cannot reach the display DISPLAY=:77"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The size of a PNG file, or 0x0.
std::pair<int, int> PictureSize(const std::string& png) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info(png.c_str(), &w, &h, &channels)) return {0, 0};
  return {w, h};
}

// The game in a window on SDL's offscreen driver.
class DesktopOffscreenTest : public DesktopRunTest {
 protected:
  void SetUp() override {
    DesktopRunTest::SetUp();
    std::string why;
    if (!crewtest::OffscreenGlAvailable(why)) GTEST_SKIP() << "no offscreen GL context: " << why;
    env.Set("SDL_VIDEODRIVER", "offscreen");
    env.Unset("DISPLAY");
  }
};

// --screenshot in a window writes one of the first frames and ends the run, as headless does.
TEST_F(DesktopOffscreenTest, ScreenshotIsWrittenAndTheRunEnds) {
  const std::string png = scratch / "window.png";
  ASSERT_EQ(Run({"--screenshot", png}), 0) << ReadText(log);
  EXPECT_EQ(PictureSize(png), std::make_pair(1280, 720));
  EXPECT_NE(ReadText(log).find("screenshot written to " + png), std::string::npos);

  const std::string nowhere = scratch / "no/such/folder/window.png";
  EXPECT_EQ(Run({"--screenshot", nowhere}), 1);
  EXPECT_NE(ReadText(log).find("cannot write the screenshot"), std::string::npos) << ReadText(log);
}

// The game in a window on a private 1280x720 X server.
class DesktopXvfbTest : public DesktopRunTest {
 protected:
  void SetUp() override {
    DesktopRunTest::SetUp();
    if (xvfb.Display().empty()) GTEST_SKIP() << "no Xvfb here";
    env.Unset("SDL_VIDEODRIVER");
    env.Set("DISPLAY", xvfb.Display());
  }
  crewtest::XvfbServer xvfb{1280, 720};
};

// A window larger than the screen opens at the largest size of the same shape that fits, and
// the log says so; one that fits keeps its size.
TEST_F(DesktopXvfbTest, AWindowLargerThanTheScreenIsFitted) {
  const std::string big = scratch / "big.png";
  ASSERT_EQ(Run({"--window", "4000x3000", "--screenshot", big}), 0) << ReadText(log);
  EXPECT_EQ(PictureSize(big), std::make_pair(960, 720));
  EXPECT_NE(ReadText(log).find("the window 4000x3000 does not fit the screen's usable 1280x720; "
                               "opened at 960x720"),
            std::string::npos)
      << ReadText(log);

  const std::string fits = scratch / "fits.png";
  ASSERT_EQ(Run({"--screenshot", fits}), 0) << ReadText(log);
  EXPECT_EQ(PictureSize(fits), std::make_pair(1280, 720));
  EXPECT_EQ(ReadText(log).find("does not fit"), std::string::npos) << ReadText(log);
}

}  // namespace
