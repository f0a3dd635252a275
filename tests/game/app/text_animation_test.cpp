// The typewriter text: a label's text shown one more letter at a time.
#include "game/app/text_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/test_world.h"
#include "platform/ui/text.h"

namespace {

// Types a label's text out on a test engine and checks what the label shows as game time passes.
// MakeTyped puts the label and its typist on one object, and Watch ticks the engine and condenses
// the frames into a list of texts with the times they appeared. The tests compare that list or the
// label itself, and use the number of routines still running for the component to tell whether the
// typing has ended.
class TextAnimationTest : public crewtest::TestWorld {
 protected:
  TextAnimation& MakeTyped(const std::string& text, float revealSpeed) {
    platform::SceneObject& o = Make("Message");
    label = &o.AddComponent<platform::Text>();
    label->text = text;
    TextAnimation& typed = o.AddComponent<TextAnimation>();
    typed.textComponent = label;
    typed.revealSpeed = revealSpeed;
    return typed;
  }
  // Each text the label showed, with the game time it first showed it, over the seconds.
  std::vector<std::pair<std::string, double>> Watch(float seconds, float dt = 0.01f) {
    std::vector<std::pair<std::string, double>> seen;
    // Adding 0.5 rounds to the nearest frame. Without it 0.75 / 0.01 could come out a hair below
    // 75 and be cut to 74.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine.Tick(dt);
      // A text is recorded when it differs from the one before it. The empty check comes first
      // because back() on an empty vector is undefined.
      if (seen.empty() || seen.back().first != label->text) {
        seen.emplace_back(label->text, engine.GetTime().time);
      }
    }
    return seen;
  }

  platform::Text* label = nullptr;
};

TEST_F(TextAnimationTest, FiveLettersAreSixStatesATenthOfASecondApart) {
  TextAnimation& typed = MakeTyped("Hello", 0.1f);
  // Six states of 0.1 s each take about 0.6 s, so 0.75 s also covers the last wait, after which
  // the routine must be gone.
  const auto seen = Watch(0.75f);
  const std::vector<std::string> expected = {"", "H", "He", "Hel", "Hell", "Hello"};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, expected[i]);
    if (i > 0) {
      // A change can only be seen at a frame, so a gap may be off by one 0.01 s step; the
      // tolerance is a hair more than that.
      EXPECT_NEAR(seen[i].second - seen[i - 1].second, 0.1, 0.0101) << i;
    }
  }
  EXPECT_EQ(typed.fullText, "Hello");
  EXPECT_EQ(typed.currentText, "Hello");
  EXPECT_EQ(engine.Routines().CountFor(&typed), 0u) << "over after the wait after the full text";
}

TEST_F(TextAnimationTest, LettersOutsideAsciiAreNeverCutInHalf) {
  MakeTyped("Añ€", 0.1f);
  const auto seen = Watch(0.5f);
  std::vector<std::string> texts;
  for (const auto& s : seen) texts.push_back(s.first);
  // In UTF-8 ñ takes two bytes and € three. Revealing byte by byte would add states that end in a
  // broken character.
  const std::vector<std::string> expected = {"", "A", "Añ", "Añ€"};
  EXPECT_EQ(texts, expected);
}

TEST_F(TextAnimationTest, GameTimeDrivesIt) {
  MakeTyped("Hello", 0.1f);
  Frames(1);
  // The first frame has already shown the empty text. At time scale 0 the wait for the first
  // letter makes no progress, however many frames run.
  engine.GetTime().timeScale = 0.0f;
  Frames(120);
  EXPECT_EQ(label->text, "");
  engine.GetTime().timeScale = 1.0f;
  Watch(0.6f);
  EXPECT_EQ(label->text, "Hello");
}

TEST_F(TextAnimationTest, NoLabelIsAnErrorAndNothingRuns) {
  TextAnimation& typed = Make("Message").AddComponent<TextAnimation>();
  Frames(2);
  EXPECT_TRUE(
      engine.GetLog().Contains("Text component is not assigned.", platform::LogLevel::Error));
  EXPECT_EQ(engine.Routines().CountFor(&typed), 0u);
}

TEST_F(TextAnimationTest, ALabelThatGoesMidwayEndsTheTyping) {
  platform::SceneObject& other = Make("Label");
  platform::Text& shown = other.AddComponent<platform::Text>();
  shown.text = "Hello there";
  TextAnimation& typed = Make("Typist").AddComponent<TextAnimation>();
  typed.textComponent = &shown;
  // 16 frames are about 0.27 s at the component's default speed.
  Frames(16);  // between the second and the third letter
  EXPECT_EQ(shown.text, "He");
  // The typist sits on another object and lives on, so its routine has to notice by itself that
  // the label is gone.
  engine.DestroyImmediate(&other);
  Frames(120);
  EXPECT_EQ(engine.Routines().CountFor(&typed), 0u);
  EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Error), 0u);
}

}  // namespace
