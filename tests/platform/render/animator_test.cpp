// Animator parameters and triggers.
#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include "common/test_world.h"
#include "platform/engine.h"

namespace {

using platform::Animator;

// Checks an animator in two roles: a store of named triggers, bools, floats and integers, and a
// player that turns those values into moves of child objects. The first fixture sets and reads
// parameters on bare animators. The second builds a root with one child and a pose list, then
// passes time by calling Animate with explicit seconds. A pose is judged there by the child's
// local position after a parameter is set and time has passed.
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

  // Consuming or resetting a trigger leaves the history alone, and the repeated call is listed
  // twice although it set one flag.
  const std::deque<std::string> expected = {"WashSponge", "WashSponge", "Trash"};
  EXPECT_EQ(hands.TriggerHistory(), expected);

  // The history already holds three names, so limit + 5 more calls overflow it by eight: the three
  // old names and five BLINK entries fall off the front.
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

namespace {

// Held tools as the hands animator moves them: out of view at rest, up while picked, dipped for
// a moment by a trigger.
class AnimatorPosesTest : public crewtest::TestWorld {
 protected:
  void SetUp() override {
    auto& root = Make("Hands");
    sponge = &Make("Sponge");
    sponge->SetParent(&root);
    sponge->SetLocalPosition({-0.6f, -0.5f, 1.0f});
    hands = &root.AddComponent<Animator>();
    // Offsets add to the child's own y of -0.5: the rest entry gives -1.5, PickSponge -0.5 and
    // WashSponge -0.7. The last entry has no steady offset but swings x by 0.1 either way.
    hands->poses = {{"", "Sponge", {0, -1, 0}, {0, 0, 0}, 0},
                    {"PickSponge", "Sponge", {0, 0, 0}, {0, 0, 0}, 0},
                    {"WashSponge", "Sponge", {0, -0.2f, 0}, {0, 0, 0}, 0},
                    {"Sponge", "Sponge", {0, 0, 0}, {0.1f, 0, 0}, 2.0f}};
  }
  float Y() const { return sponge->LocalPosition().y; }

  platform::SceneObject* sponge = nullptr;
  Animator* hands = nullptr;
};

TEST_F(AnimatorPosesTest, PosesMoveTheirObjectFromItsContentPlace) {
  hands->Animate(5.0f);
  EXPECT_NEAR(Y(), -1.5f, 1e-3) << "at rest: its place plus the rest offset";

  hands->SetBool("PickSponge", true);
  hands->Animate(0.05f);
  EXPECT_GT(Y(), -1.5f);
  EXPECT_LT(Y(), -0.5f) << "it moves there smoothly";
  hands->Animate(5.0f);
  EXPECT_NEAR(Y(), -0.5f, 1e-3) << "picked: back at its own place, the rest offset gone";

  hands->SetTrigger("WashSponge");
  hands->Animate(0.3f);
  EXPECT_FALSE(hands->IsTriggerSet("WashSponge")) << "a posed trigger is played";
  EXPECT_LT(Y(), -0.55f);
  // Two seconds in small steps, since the pose has to time out first and the child then needs time
  // to ease back.
  for (int i = 0; i < 40; ++i) hands->Animate(0.05f);
  EXPECT_NEAR(Y(), -0.5f, 1e-3) << "the trigger's pose is over after triggerSeconds";

  hands->SetBool("Sponge", true);
  float lowest = 10, highest = -10;
  for (int i = 0; i < 60; ++i) {
    hands->Animate(1.0f / 60);
    lowest = std::min(lowest, sponge->LocalPosition().x);
    highest = std::max(highest, sponge->LocalPosition().x);
  }
  EXPECT_GT(highest - lowest, 0.05f) << "scrubbing swings it to and fro";
  // A swing of 0.1 to either side spans at most 0.2; the remaining 0.01 is slack.
  EXPECT_LT(highest - lowest, 0.21f);

  hands->SetBool("PickSponge", false);
  hands->SetBool("Sponge", false);
  hands->Animate(5.0f);
  EXPECT_NEAR(Y(), -1.5f, 1e-3) << "put away again";
}

TEST_F(AnimatorPosesTest, AnimatorWithoutPosesOrTargetsLeavesEverythingAlone) {
  // Replaced before the first Animate call, so the child still stands at -0.5 and a changed y
  // would show that the unmatched name had an effect.
  hands->poses = {{"PickSponge", "NoSuchChild", {0, 5, 0}, {0, 0, 0}, 0}};
  hands->SetBool("PickSponge", true);
  hands->SetTrigger("Trash");
  hands->Animate(1.0f);
  EXPECT_FLOAT_EQ(Y(), -0.5f);
  EXPECT_TRUE(hands->IsTriggerSet("Trash")) << "a trigger with no pose is left to its reader";
  hands->poses.clear();
  hands->Animate(1.0f);
  EXPECT_FLOAT_EQ(Y(), -0.5f);
}

}  // namespace
