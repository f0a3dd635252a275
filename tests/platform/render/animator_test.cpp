// Animator parameters and triggers.
#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include "common/test_world.h"
#include "platform/engine.h"

namespace {

using platform::Animator;

class AnimatorTest : public crewtest::TestWorld {};

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedAndIsRemembered) {
  Animator& hands = Make("Hands").AddComponent<Animator>();
  EXPECT_FALSE(hands.IsTriggerSet("WashSponge"));
  EXPECT_FALSE(hands.ConsumeTrigger("WashSponge"));

  hands.SetTrigger("WashSponge");
  hands.SetTrigger("WashSponge");
  hands.SetTrigger("Trash");
  Frames(3);
  EXPECT_TRUE(hands.IsTriggerSet("WashSponge")) << "frames alone do not clear a trigger";
  EXPECT_TRUE(hands.ConsumeTrigger("WashSponge"));
  EXPECT_FALSE(hands.IsTriggerSet("WashSponge"));
  EXPECT_FALSE(hands.ConsumeTrigger("WashSponge")) << "setting twice still plays once";
  hands.ResetTrigger("Trash");
  EXPECT_FALSE(hands.IsTriggerSet("Trash"));

  const std::deque<std::string> expected = {"WashSponge", "WashSponge", "Trash"};
  EXPECT_EQ(hands.TriggerHistory(), expected);

  for (std::size_t i = 0; i < Animator::kHistoryLimit + 5; ++i) hands.SetTrigger("BLINK");
  EXPECT_EQ(hands.TriggerHistory().size(), Animator::kHistoryLimit);
  EXPECT_EQ(hands.TriggerHistory().front(), "BLINK") << "the oldest names go first";
}

TEST_F(AnimatorTest, AnimatorParametersDefaultToOffAndZero) {
  Animator& mop = Make("Mop").AddComponent<Animator>();
  EXPECT_FALSE(mop.GetBool("PickMop"));
  mop.SetBool("PickMop", true);
  mop.SetBool("Mop", false);
  EXPECT_TRUE(mop.GetBool("PickMop"));
  EXPECT_FALSE(mop.GetBool("Mop"));
  mop.SetFloat("Speed", 0.5f);
  mop.SetInteger("Stage", 2);
  EXPECT_FLOAT_EQ(mop.GetFloat("Speed"), 0.5f);
  EXPECT_EQ(mop.GetInteger("Stage"), 2);
  EXPECT_EQ(mop.GetInteger("Other"), 0);
}

}  // namespace
