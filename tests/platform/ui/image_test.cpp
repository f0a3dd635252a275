// Image: fill amount limits and the alpha fade used for dimming backgrounds.
#include <gtest/gtest.h>

#include "common/ui_test_world.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image_fade.h"

namespace {

using platform::Color;
using platform::Image;

// Adds nothing to the shared UI world; it only gives these tests their own suite name.
class ImageTest : public crewtest::UiTestWorld {};

TEST_F(ImageTest, FillAmountStaysWithinZeroToOne) {
  Image& img = *MakeImage("Bar", nullptr, {0, 0}, {100, 10}).GetComponent<Image>();
  img.SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(img.FillAmount(), 1.0f);
  img.SetFillAmount(-0.2f);
  EXPECT_FLOAT_EQ(img.FillAmount(), 0.0f);
}

TEST_F(ImageTest, FadeImageChangesOnlyTheAlpha) {
  Image& img = *MakeImage("Dim", nullptr, {0, 0}, {100, 100}).GetComponent<Image>();
  img.color = Color{0.2f, 0.3f, 0.4f, 0.0f};
  platform::FadeImage(engine.Tweens(), img, 0.35f, 0.25f);
  // Twice the fade's length, so it has finished and cannot add to the count checked below.
  Seconds(0.5f);
  EXPECT_EQ(img.color, (Color{0.2f, 0.3f, 0.4f, 0.35f}));
  // The tween dies with its image.
  platform::FadeImage(engine.Tweens(), img, 0.0f, 1.0f);
  engine.Destroy(&img.Object());
  // Both frames are far shorter than the second fade's 1 s, so an empty manager means it was
  // killed, not completed.
  Frames(2);
  EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

}  // namespace
