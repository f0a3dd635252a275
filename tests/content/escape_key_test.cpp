// The Esc key on the desktop, with the shipped content: it closes the topmost panel, and with no
// panel open it opens the settings, which it closes again.
#include <gtest/gtest.h>

#include <string>

#include "common/quiet_ads.h"
#include "common/run_exe.h"
#include "common/temp_folder.h"
#include "platform/io/files.h"
#include "platform/io/json.h"

namespace {

using platform::Json;

// The match is on the whole path, so a listed child or parent of the panel doesn't count as the
// panel itself.
bool Shows(const Json& dump, const std::string& path) {
  for (const auto& e : dump["ui"]) {
    if (e["path"] == path) return true;
  }
  return false;
}

TEST(EscapeKey, ClosesTheTopPanelAndOtherwiseOpensAndClosesTheSettings) {
  crewtest::TempFolder tmp;
  const std::string out = tmp.Path();
  // The first Esc comes while the welcome panel is still waiting, and 1.json records what it left.
  // The taps then dismiss the welcome, colour, move-around and instructions panels, so the second
  // Esc finds nothing open. The third is pressed on the settings the second one opened, so the
  // steps depend on their order.
  const std::string script = R"([
    {"frames": 2}, {"tap": "Canvas/Dialog/Panel/AcceptButton"}, {"wait": 2.6},
    {"key": "escape", "seconds": 0.1}, {"wait": 1.5}, {"dump": "@/1.json"},
    {"tap": "Canvas/Panels/WelcomePanel/OkButton"}, {"wait": 1.5},
    {"tap": "Canvas/Panels/BloodColorPanel/GreenButton"},
    {"tap": "Canvas/Panels/BloodColorPanel/OkButton"}, {"wait": 1.2},
    {"press": "Canvas/ControlsPanel/TopBar/MoneyButton"},
    {"release": "Canvas/ControlsPanel/TopBar/StarButton"}, {"wait": 0.8},
    {"tap": "Canvas/Panels/MoveAroundPanel/OkButton"}, {"wait": 6.0},
    {"tap": "Canvas/Panels/InstructionsPanel/Card/OkButton"}, {"wait": 1.0},
    {"key": "escape", "seconds": 0.1}, {"wait": 1.5}, {"dump": "@/2.json"},
    {"key": "escape", "seconds": 0.1}, {"wait": 1.5}, {"dump": "@/3.json"}])";
  std::string text = script;
  // Only the "@" is replaced and the slash stays, so with the folder /tmp/x the step "@/1.json"
  // becomes "/tmp/x/1.json".
  for (std::size_t at = text.find("@/"); at != std::string::npos; at = text.find("@/", at)) {
    text.replace(at, 1, out);
  }
  ASSERT_TRUE(platform::WriteFileAtomic(out + "/script.json", text).ok);
  const std::string log = out + "/stderr.txt";
  // This has to come before the run, which starts the game on the same data folder.
  ASSERT_TRUE(crewtest::QuietAds(out + "/data"));
  ASSERT_EQ(crewtest::RunExe(
                {"--headless", "--data-dir", out + "/data", "--script", out + "/script.json"}, log),
            0)
      << platform::ReadAllText(log).value_or("");
  // A file that is missing or doesn't parse gives an empty Json here, without a failure of its
  // own.
  const auto load = [&](const std::string& name) {
    return platform::ParseJson(platform::ReadAllText(out + "/" + name).value_or("null"))
        .value_or(Json());
  };
  const std::string computer = "Canvas/Panels/Computer/ComputerPanel";
  const std::string settings = "Canvas/Panels/SettingsBackground/SettingsPanel";

  const Json first = load("1.json");
  EXPECT_FALSE(Shows(first, computer)) << "Esc closed the bank page the game opened on";
  EXPECT_FALSE(Shows(first, settings)) << "and did not open the settings under it";
  // The two checks above would also hold for a dump that lists no panels. This one needs a panel
  // to be there.
  EXPECT_TRUE(Shows(first, "Canvas/Panels/WelcomePanel"));

  EXPECT_TRUE(Shows(load("2.json"), settings)) << "with nothing open, Esc opens the settings";
  EXPECT_FALSE(Shows(load("3.json"), settings)) << "and Esc closes them again";
}

}  // namespace
