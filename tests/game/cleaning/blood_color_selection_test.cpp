// The blood colour choice: four buttons, the stored RRGGBBAA text, and what a bad text gives.
#include "game/cleaning/blood_color_selection.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "common/table_rows.h"
#include "common/temp_folder.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/outline.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace {

using crewtest::PrintTo;
using platform::Color;

// The colour panel on a preferences file of the test's own; Start() is a new start of the app
// that builds the panel and runs its first frame.
class BloodColorSelectionTest : public ::testing::Test {
 protected:
  // Empties the scene while the engine and the preferences folder still exist, since the members
  // are destroyed after this body.
  ~BloodColorSelectionTest() override { Stop(); }

  // Imitates a restart by replacing the engine and opening the same preferences file again, so a
  // choice made before the call is there after it. A non-null text is written before the panel's
  // first frame; null leaves the file as it is. References and buttons from an earlier Start
  // belong to the old engine and must not be used afterwards.
  BloodColorSelection& Start(const char* stored = nullptr) {
    Stop();
    engine = std::make_unique<platform::Engine>(
        platform::EngineOptions{.dataFolder = folder.Path(), .echoLog = false, .randomSeed = 7});
    engine->SetPrefs(platform::Prefs::Open(folder / "prefs.sqlite3", engine->GetLog()));
    if (stored != nullptr) engine->GetPrefs()->SetString("SelectedColor", stored);
    panel = &engine->CreateObject("BloodColors").AddComponent<BloodColorSelection>();
    const std::array<const char*, 4> names{"Red", "Blue", "Yellow", "Green"};
    for (std::size_t i = 0; i < names.size(); ++i) {
      platform::SceneObject& o = engine->CreateObject(names[i], &panel->Object());
      buttons[i] = &o.AddComponent<platform::Button>();
      // Red and Yellow start outlined, Blue and Green do not. The panel has to clear the wrong
      // marks as well as set the right one: after a first start Yellow must have lost its outline.
      o.AddComponent<platform::Outline>().SetEnabled(i % 2 == 0);  // stale marks
    }
    panel->redButton = buttons[0];
    panel->BlueButton = buttons[1];
    panel->yellowButton = buttons[2];
    panel->greenButton = buttons[3];
    // The button fields are filled before this frame, in which the panel loads the colour and
    // marks its button.
    engine->Tick(1.0f / 60.0f);
    return *panel;
  }
  void Stop() {
    if (engine) engine->DestroyAll();
  }
  // The default text tells a missing key from a stored one.
  std::string Stored() { return engine->GetPrefs()->GetString("SelectedColor", "<absent>"); }
  // The names of the outlined buttons, joined.
  std::string Marked() const {
    // The order must match the one in Start, because the index ties a name to its button.
    const std::array<const char*, 4> names{"Red", "Blue", "Yellow", "Green"};
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Two outlines would give a joined name such as RedYellow and none an empty result, so one
      // comparison checks all four buttons.
      if (buttons[i]->GetComponent<platform::Outline>()->Enabled()) out += names[i];
    }
    return out;
  }
  bool Logged(const std::string& line) { return engine->GetLog().Contains(line); }

  // Declared before the engine and so destroyed after it: the folder outlives the engine that has
  // the preferences file open.
  crewtest::TempFolder folder;
  std::unique_ptr<platform::Engine> engine;
  BloodColorSelection* panel = nullptr;
  std::array<platform::Button*, 4> buttons{};
};

TEST_F(BloodColorSelectionTest, FirstStartChoosesRed) {
  BloodColorSelection& colors = Start();
  EXPECT_TRUE(Logged("Loaded Saved Color: Red"));
  // Red is written to the preferences without a click, so the next start finds a stored choice.
  EXPECT_EQ(Stored(), "FF0000FF");
  EXPECT_EQ(Marked(), "Red");
  EXPECT_EQ(colors.LoadSelectedColor(), Color::Red());
}

// The name serves as the test's name, the expected mark and the colour name in the log; button is
// an index into the fixture's buttons.
struct ChoiceRow {
  const char* name;
  std::size_t button;
  const char* stored;
};

class BloodColorChoiceTest : public BloodColorSelectionTest,
                             public ::testing::WithParamInterface<ChoiceRow> {};

// A click stores the colour's text; after a restart the colour is loaded, named and marked.
TEST_P(BloodColorChoiceTest, AChoiceSurvivesARestart) {
  const ChoiceRow& row = GetParam();
  Start();
  buttons[row.button]->onClick.Emit();
  EXPECT_EQ(Stored(), row.stored);
  EXPECT_EQ(Marked(), row.name);
  EXPECT_TRUE(Logged(std::string("Selected Color Saved: ") + row.name));

  BloodColorSelection& colors = Start();
  // The line belongs to the first start, which had nothing stored and chose red. This start has
  // its own engine and log, and finding a stored choice, even red, does not write it.
  EXPECT_FALSE(Logged("Loaded Saved Color"));
  EXPECT_EQ(Marked(), row.name);
  EXPECT_EQ(colors.GetColor(colors.LoadSelectedColor()), row.name);
  // Loading must give back the same text, or the choice would drift from one restart to the next.
  EXPECT_EQ(Stored(), row.stored);
}

INSTANTIATE_TEST_SUITE_P(Rows, BloodColorChoiceTest,
                         ::testing::Values(ChoiceRow{"Red", 0, "FF0000FF"},
                                           ChoiceRow{"Blue", 1, "0000FFFF"},
                                           ChoiceRow{"Yellow", 2, "FFEB04FF"},
                                           ChoiceRow{"Green", 3, "00FF00FF"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One stored text with the colour it loads as, then the text and the mark found once the panel has
// started and loaded it.
struct StoredRow {
  const char* name;
  const char* stored;
  Color loaded;
  const char* storedAfter;
  const char* marked;
};

class BloodColorStoredTest : public BloodColorSelectionTest,
                             public ::testing::WithParamInterface<StoredRow> {};

// Unreadable text gives red; a readable colour outside the four tints with it, marks no button
// and is named red.
TEST_P(BloodColorStoredTest, StoredTextIsReadAsAnHtmlColour) {
  const StoredRow& row = GetParam();
  BloodColorSelection& colors = Start(row.stored);
  const Color loaded = colors.LoadSelectedColor();
  // Channels are compared with a tolerance because they come from a byte divided by 255, which a
  // float seldom holds exactly.
  EXPECT_NEAR(loaded.r, row.loaded.r, 1e-6f);
  EXPECT_NEAR(loaded.g, row.loaded.g, 1e-6f);
  EXPECT_NEAR(loaded.b, row.loaded.b, 1e-6f);
  EXPECT_NEAR(loaded.a, row.loaded.a, 1e-6f);
  EXPECT_EQ(Stored(), row.storedAfter);
  EXPECT_EQ(Marked(), row.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BloodColorStoredTest,
    ::testing::Values(StoredRow{"Garbage", "not a colour", Color::Red(), "FF0000FF", "Red"},
                      StoredRow{"Empty", "", Color::Red(), "FF0000FF", "Red"},
                      StoredRow{"NameWithoutHash", "blue", Color::Red(), "FF0000FF", "Red"},
                      StoredRow{"ShortForm", "00F", Color{0, 0, 1, 1}, "0000FFFF", "Blue"},
                      StoredRow{"Lowercase", "ffeb04ff", Color{1, 235 / 255.f, 4 / 255.f, 1},
                                "FFEB04FF", "Yellow"},
                      StoredRow{"Other", "336699FF", Color{0.2f, 0.4f, 0.6f, 1}, "336699FF", ""},
                      StoredRow{"HalfRed", "FF000080", Color{1, 0, 0, 128 / 255.f}, "FF000080",
                                ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Colours compare equal only within a hair: the four names, and red for everything else.
TEST_F(BloodColorSelectionTest, ColoursAreNamedByNearEquality) {
  BloodColorSelection& colors = Start();
  EXPECT_EQ(colors.GetColor(Color{0, 0, 1, 1}), "Blue");
  EXPECT_EQ(colors.GetColor(Color{1, 235 / 255.f, 4 / 255.f, 1}), "Yellow");
  // A green channel off by a millionth still counts as Green, while one off by a thousandth in the
  // next check falls back to Red.
  EXPECT_EQ(colors.GetColor(Color{0, 1.000001f, 0, 1}), "Green");
  EXPECT_EQ(colors.GetColor(Color{0, 0.999f, 0, 1}), "Red");
  // Alpha is part of the comparison: a half-transparent green is not Green.
  EXPECT_EQ(colors.GetColor(Color{0, 1, 0, 0.5f}), "Red");
}

}  // namespace
