// What the mop, the sponge and the pressure washer share (the cleaning step on the stain in view,
// the dirt they take up, store and show), and what the mop and the sponge share (the full state,
// particles, wash button, arrows and the tutorial dimming).
#include "game/cleaning/cleaning_tool.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cleaning_world.h"
#include "game/app/sound_manager.h"
#include "game/cleaning/mop_script.h"
#include "game/cleaning/sponge_script.h"
#include "game/cleaning/wash_script.h"
#include "game/cleaning/water_bucket_script.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace {

// How a test works each tool: its held flag, its operations under their own names, and where
// the record keeps its capacity.
template <class Tool>
struct Kit;

// The mop's capacity is its power plus the hero's extra. SetCapacity writes the record and nothing
// else; the tool takes the new value over in GetProgress or SetPower.
template <>
struct Kit<MopScript> {
  static constexpr Tools kSelected = Tools::Mop;
  // Returned by reference, so a test can set the held flag without going through Do and its
  // effects.
  static bool& Held(MopScript& t) { return t.Mop; }
  static void Enable(MopScript& t) { t.EnableMop(); }
  static void Disable(MopScript& t) { t.DisableMop(); }
  static void Do(MopScript& t, bool held) { t.DoMop(held); }
  static void EnableWash(MopScript& t) { t.EnableMopWash(); }
  static void DisableWash(MopScript& t) { t.DisableMopWash(); }
  static void SetCapacity(GameData& r, int power, int extra) {
    r.MopPower = power;
    r.ExtraMopPower = extra;
  }
  static int Capacity(int power, int extra) { return power + extra; }
};

template <>
struct Kit<SpongeScript> {
  static constexpr Tools kSelected = Tools::Sponge;
  static bool& Held(SpongeScript& t) { return t.Sponge; }
  static void Enable(SpongeScript& t) { t.EnableSponge(); }
  static void Disable(SpongeScript& t) { t.DisableSponge(); }
  static void Do(SpongeScript& t, bool held) { t.DoSponge(held); }
  static void EnableWash(SpongeScript& t) { t.EnableSpongeWash(); }
  static void DisableWash(SpongeScript& t) { t.DisableSpongeWash(); }
  static void SetCapacity(GameData& r, int power, int extra) {
    r.SpongePower = power;
    r.ExtraSpongePower = extra;
  }
  static int Capacity(int power, int extra) { return power + extra; }
};

// The washer's own EnableWash and DisableWash offer cleaning, so they stand behind Enable and
// Disable here. This kit has no wash operations for the bucket, so tests that need those belong to
// the fixture for the mop and the sponge.
template <>
struct Kit<WashScript> {
  static constexpr Tools kSelected = Tools::Washer;
  static bool& Held(WashScript& t) { return t.Wash; }
  static void Enable(WashScript& t) { t.EnableWash(); }
  static void Disable(WashScript& t) { t.DisableWash(); }
  static void Do(WashScript& t, bool held) { t.DoWash(held); }
  // The extra is ignored: a power of 3 with an extra of 1 makes 3 here and 4 for the other two
  // tools.
  static void SetCapacity(GameData& r, int power, int) { r.WasherPower = power; }
  static int Capacity(int power, int) { return power; }  // no hero bonus for the washer
};

// The tool's id followed by the suffix of its key, so it must agree with the toolID set in the
// fixture's constructor.
constexpr const char* kDirtKey = "tool_under_test_Dirtiness";

template <class Tool>
class ToolTest : public crewtest::CleaningWorld {
 protected:
  using K = Kit<Tool>;

  ToolTest() {
    platform::SceneObject& o = Make("Tool");
    tool = &o.AddComponent<Tool>();
    // Set before the first frame, in which the tool reads its stored dirt under a key made from
    // this id.
    tool->toolID = "tool_under_test";
    tool->CleanBtn = &Hidden("CleanBtn").template AddComponent<platform::Button>();
    // Checked at compile time: for a tool type without these members the block is dropped, where a
    // plain if would fail to compile.
    if constexpr (requires { tool->_CleanParticles; }) {
      tool->_CleanParticles = &Hidden("CleanParticles");
      tool->_DirtyParticles = &Hidden("DirtyParticles");
      tool->CleanBtnArrow = &Hidden("CleanBtnArrow");
      tool->WashBtn = &Hidden("WashBtn").template AddComponent<platform::Button>();
      tool->WashBtnArrow = &Hidden("WashBtnArrow");
    }
    stain = &MakeStain("Stain");
    manager->selectedTool = K::kSelected;
  }

  // Makes an object that starts switched off, so one found active later was switched on by the
  // code under test or by the test itself.
  platform::SceneObject& Hidden(const std::string& name) {
    platform::SceneObject& o = Make(name);
    o.SetActive(false);
    return o;
  }

  // The player selects the tool with the given capacity and looks at the stain.
  void SelectAndLookAtTheStain(int capacity = 5) {
    // The order matters. The capacity is in the record before GetProgress reads it, and the stain
    // is in view before the tool is enabled. Dirt that a test wants stored must be written before
    // this call, because its first frame loads it.
    K::SetCapacity(Record(), capacity, 0);
    Frames(1);
    tool->GetProgress();
    manager->_stain = stain;
    K::Enable(*tool);
  }
  // Presses the action and leaves it pressed; the cleaning itself happens in the frames that
  // follow.
  void Hold() { K::Do(*tool, true); }
  bool CleanButtonShown() const { return tool->CleanBtn->Object().ActiveSelf(); }

  Tool* tool = nullptr;
  BloodStainScript* stain = nullptr;
};

using AllTools = ::testing::Types<MopScript, SpongeScript, WashScript>;
// Each test body is compiled once per tool. The fixture is then a dependent base class, which is
// why members are reached through this-> and the kit through TestFixture.
TYPED_TEST_SUITE(ToolTest, AllTools);

TYPED_TEST(ToolTest, HeldCleaningFadesTheStainIntoTheToolUntilItIsGone) {
  this->SelectAndLookAtTheStain();
  this->Hold();
  int frames = 0;
  // The limit makes a stain that is not getting clean fail the frame count below instead of
  // looping forever.
  while (!this->stain->IsCleaned() && frames < 1000) {
    this->Frames(1);
    ++frames;
  }
  // 0.1 a second at power 1: 9.5 seconds from fully dirty to the threshold.
  EXPECT_NEAR(frames, 570, 1);
  // One frame takes 0.1 / 60, about 0.0017, so the last step can overshoot 0.95 by that much at
  // most.
  EXPECT_NEAR(this->tool->currentDirtiness, 0.95f, 0.002f);
  // What the stain loses is what the tool takes up, so no dirt appears or vanishes between them.
  EXPECT_FLOAT_EQ(this->tool->currentDirtiness, 1.0f - this->stain->Alpha());
  EXPECT_FLOAT_EQ(this->bar->FillAmount(), this->tool->currentDirtiness / 5.0f);
  EXPECT_FLOAT_EQ(this->tool->dirtPercentage, this->tool->currentDirtiness / 5.0f);
  EXPECT_FLOAT_EQ(this->Prefs().GetFloat(kDirtKey), this->tool->currentDirtiness);
  // Reaching the threshold does not withdraw the stain by itself, so it still carries its tag
  // here.
  EXPECT_EQ(this->stain->Object().Tag(), "GroundStain");

  // The next held frame makes it undetectable, without dirt; later frames count it no more.
  const float dirt = this->tool->currentDirtiness;
  this->Frames(1);
  EXPECT_TRUE(this->stain->IsUndetectable());
  EXPECT_EQ(this->stain->Object().Tag(), "Untagged");
  this->Frames(5);
  // An exact comparison is right, since frames after the last cleaning step must add nothing at
  // all.
  EXPECT_EQ(this->tool->currentDirtiness, dirt);
  EXPECT_EQ(this->Logged("Object is fully cleaned and is now undetectable."), 1);
}

// Takes away one condition at a time: the hold, the passing time, and last the enabling.
TYPED_TEST(ToolTest, NothingIsCleanedUnlessTheToolIsEnabledAndHeldInTime) {
  this->SelectAndLookAtTheStain();
  this->Frames(10);  // enabled, not held
  EXPECT_EQ(this->stain->Alpha(), 1.0f);

  this->Hold();
  // Frames of zero length still run the tool's update, but a step is proportional to the frame
  // time and so removes nothing.
  this->Frames(10, 0.0f);  // held, but no time passes
  EXPECT_EQ(this->stain->Alpha(), 1.0f);
  EXPECT_EQ(this->tool->currentDirtiness, 0.0f);

  TestFixture::K::Disable(*this->tool);
  // Sets the flag directly after disabling, so the tool is held but not enabled.
  TestFixture::K::Held(*this->tool) = true;  // held without a stain the probe offered
  this->Frames(10);
  EXPECT_EQ(this->stain->Alpha(), 1.0f);
}

TYPED_TEST(ToolTest, AToolAtCapacityCleansNothingUntilItsCapacityRises) {
  // Stored dirt equal to the capacity of 2 makes the tool full from its first frame.
  this->Prefs().SetFloat(kDirtKey, 2.0f);
  this->SelectAndLookAtTheStain(2);
  this->Hold();
  this->Frames(30);
  EXPECT_EQ(this->stain->Alpha(), 1.0f);
  EXPECT_EQ(this->tool->currentDirtiness, 2.0f);
  // At least one line for each of the 30 held frames.
  EXPECT_GE(this->Logged("objectToClean is null, or tool is dirty"), 30);

  // A hero skill or a better product: the next frame cleans again.
  TestFixture::K::SetCapacity(this->Record(), 3, 1);
  // SetPower takes the capacity from the record again while the tool is held, so the player need
  // not select it anew.
  this->tool->SetPower();
  // 4 for the mop and the sponge and 3 for the washer, either way above the 2 of dirt already
  // carried.
  EXPECT_EQ(this->tool->maxDirtiness, TestFixture::K::Capacity(3, 1));
  this->Frames(1);
  EXPECT_LT(this->stain->Alpha(), 1.0f);
  EXPECT_GT(this->tool->currentDirtiness, 2.0f);
}

// The tool has room for 0.01 more. In one frame the stain loses 0.1 / 60 * 100 / 50, about 0.003,
// which soils the tool fifty times as much, about 0.17, so the sum would pass 5 and has to be cut.
TYPED_TEST(ToolTest, DirtAboveCapacityIsDropped) {
  this->Prefs().SetFloat(kDirtKey, 4.99f);
  this->SelectAndLookAtTheStain(5);
  this->stain->dirtinessModifier = 50.0f;  // a stain that soils the tool fifty times as much
  this->tool->cleaningPower = 100.0f;
  this->Hold();
  this->Frames(1);
  // The comparison is exact because the result is the limit itself, not a sum that happens to come
  // near it.
  EXPECT_EQ(this->tool->currentDirtiness, 5.0f);
  EXPECT_EQ(this->Prefs().GetFloat(kDirtKey), 5.0f);
  EXPECT_FLOAT_EQ(this->bar->FillAmount(), 1.0f);
}

// The first frame brings the dirt back from its key; GetProgress then takes the capacity from the
// record and draws the bar.
TYPED_TEST(ToolTest, StoredDirtComesBackAfterARestartAndSelectionShowsItOnTheBar) {
  this->Prefs().SetFloat(kDirtKey, 2.5f);
  this->Frames(1);
  EXPECT_EQ(this->tool->currentDirtiness, 2.5f);

  // A bar value that does not belong to this tool, so the check below shows that selecting it
  // redraws the shared bar.
  this->bar->SetFillAmount(0.9f);  // another tool in hand before
  TestFixture::K::SetCapacity(this->Record(), 4, 1);
  this->tool->GetProgress();
  EXPECT_EQ(this->tool->maxDirtiness, TestFixture::K::Capacity(4, 1));
  // 2.5 of 5 is 0.5 for the mop and the sponge, and 2.5 of 4 is 0.625 for the washer.
  EXPECT_FLOAT_EQ(this->bar->FillAmount(), 2.5f / TestFixture::K::Capacity(4, 1));
}

TYPED_TEST(ToolTest, WithNoStainInViewNothingIsCleaned) {
  this->SelectAndLookAtTheStain();
  // The stain goes after the tool was enabled, so the tool is held with nothing to clean.
  this->manager->_stain = nullptr;
  this->Hold();
  this->Frames(3);
  EXPECT_EQ(this->stain->Alpha(), 1.0f);
  // Exactly one line per held frame; the count of 6 below includes these three.
  EXPECT_EQ(this->Logged("objectToClean is null, or tool is dirty"), 3);

  this->manager->_stain = this->stain;  // a stain destroyed while in view reads as none
  this->engine.DestroyImmediate(&this->stain->Object());
  this->Frames(3);
  EXPECT_EQ(this->Logged("objectToClean is null, or tool is dirty"), 6);
}

TYPED_TEST(ToolTest, DisablingLetsGoOfTheActionAndHidesTheCleanButton) {
  this->SelectAndLookAtTheStain();
  EXPECT_TRUE(this->CleanButtonShown());
  EXPECT_TRUE(this->tool->_isEnable);
  this->Hold();

  TestFixture::K::Disable(*this->tool);
  EXPECT_FALSE(this->CleanButtonShown());
  EXPECT_FALSE(this->tool->_isEnable);
  // Were the flag left set, the tool would go on cleaning at the next offer without a new press.
  EXPECT_FALSE(TestFixture::K::Held(*this->tool));
}

TYPED_TEST(ToolTest, ResettingEmptiesTheToolItsBarAndItsKey) {
  this->Prefs().SetFloat(kDirtKey, 3.0f);
  this->SelectAndLookAtTheStain();
  this->tool->ResetToolDirtiness();
  EXPECT_EQ(this->tool->currentDirtiness, 0.0f);
  EXPECT_EQ(this->tool->dirtPercentage, 0.0f);
  EXPECT_EQ(this->bar->FillAmount(), 0.0f);
  // The key is kept with a 0 in it; the -1 default would show if it had been removed instead.
  EXPECT_EQ(this->Prefs().GetFloat(kDirtKey, -1.0f), 0.0f);
}

// --- the mop and the sponge -------------------------------------------------------------------

template <class Tool>
class FillingToolTest : public ToolTest<Tool> {
 protected:
  bool Shown(const platform::Ref<platform::SceneObject>& o) const { return o->ActiveSelf(); }
  bool WashButtonShown() const { return this->tool->WashBtn->Object().ActiveSelf(); }
  // Cleaning that fills a tool of capacity 1 in a few frames.
  void CleanFast() {
    this->stain->dirtinessModifier = 20.0f;
    this->tool->cleaningPower = 100.0f;
  }
};

using FillingTools = ::testing::Types<MopScript, SpongeScript>;
TYPED_TEST_SUITE(FillingToolTest, FillingTools);

TYPED_TEST(FillingToolTest, BecomingFullHidesTheArrowAndSwitchesToTheDirtyParticles) {
  this->SelectAndLookAtTheStain(1);
  this->CleanFast();
  EXPECT_TRUE(this->Shown(this->tool->CleanBtnArrow));
  this->Hold();
  // After one frame the tool holds about 0.17 of its capacity of 1, so it still counts as not
  // dirty.
  this->Frames(1);
  EXPECT_FALSE(this->tool->isDirty);
  EXPECT_TRUE(this->Shown(this->tool->_CleanParticles));
  EXPECT_FALSE(this->Shown(this->tool->_DirtyParticles));

  // Stops at the frame in which the tool becomes full, because the next checks are about that very
  // moment; 60 bounds the loop if it does not happen.
  for (int i = 0; i < 60 && !this->tool->isDirty; ++i) this->Frames(1);
  ASSERT_TRUE(this->tool->isDirty);
  EXPECT_EQ(this->tool->currentDirtiness, 1.0f);
  EXPECT_FALSE(this->Shown(this->tool->CleanBtnArrow));
  // The arrow is gone as soon as the tool is full, but the particles are checked one held frame
  // later.
  this->Frames(1);
  EXPECT_TRUE(this->Shown(this->tool->_DirtyParticles));
  EXPECT_FALSE(this->Shown(this->tool->_CleanParticles));

  // Releasing hides both.
  TestFixture::K::Do(*this->tool, false);
  EXPECT_FALSE(this->Shown(this->tool->_DirtyParticles));
  EXPECT_FALSE(this->Shown(this->tool->_CleanParticles));
}

TYPED_TEST(FillingToolTest, DisablingHidesBothParticleObjects) {
  this->SelectAndLookAtTheStain();
  this->Hold();
  this->Frames(2);
  // Makes sure there was something to hide; otherwise the checks below would pass on objects that
  // were not shown at all.
  ASSERT_TRUE(this->Shown(this->tool->_CleanParticles));
  TestFixture::K::Disable(*this->tool);
  EXPECT_FALSE(this->Shown(this->tool->_CleanParticles));
  EXPECT_FALSE(this->Shown(this->tool->_DirtyParticles));
}

// The probe withdraws every offer on each look-away; a tool stops only the cleaning sound it
// started itself, so another job's loop (the sink's running water) plays on.
TYPED_TEST(FillingToolTest, LookingAwayStopsOnlyTheToolsOwnCleaningSound) {
  platform::Engine& engine = this->engine;
  SoundManager* sound = nullptr;
  engine.Construct("Sound", nullptr, [&](platform::SceneObject& root) {
    auto& loop = engine.CreateObject("Loop", &root).AddComponent<platform::AudioSource>();
    // Off, so that a playing loop can only come from the test or from a tool.
    loop.playOnAwake = false;
    sound = &root.AddComponent<SoundManager>();
    sound->sfxSourceLoop = &loop;
    sound->mopping = &engine.Audio().AddClip({"mopping", "mopping.ogg", 1.0f});
    sound->sponging = &engine.Audio().AddClip({"sponging", "sponging.ogg", 1.0f});
    sound->changeWater = &engine.Audio().AddClip({"changeWater", "water.ogg", 1.0f});
  });
  this->SelectAndLookAtTheStain();
  sound->PlaySfxLoop(sound->changeWater);  // the sink is washing the tools
  // The water and the cleaning sounds share one loop source, so the tool cannot go by whether
  // something is playing; it has to know whether the sound is its own.
  TestFixture::K::Disable(*this->tool);
  EXPECT_TRUE(sound->sfxSourceLoop->IsPlaying()) << "the water runs on";

  // The water is stopped first, so the loop found playing after the hold is the tool's.
  sound->StopSfxLoop();
  TestFixture::K::Enable(*this->tool);
  this->Hold();
  ASSERT_TRUE(sound->sfxSourceLoop->IsPlaying());
  TestFixture::K::Disable(*this->tool);
  EXPECT_FALSE(sound->sfxSourceLoop->IsPlaying()) << "its own cleaning sound stops";
}

TYPED_TEST(FillingToolTest, SelectingAFullToolShowsItIsFull) {
  this->Prefs().SetFloat(kDirtKey, 3.0f);
  // Switched on beforehand, so that selecting the tool has to hide it.
  this->tool->CleanBtnArrow->SetActive(true);
  // Dirt of 3 against a capacity of 3: reaching the capacity exactly already counts as full.
  this->SelectAndLookAtTheStain(3);
  EXPECT_TRUE(this->tool->isDirty);
  EXPECT_FALSE(this->Shown(this->tool->CleanBtnArrow));  // not shown again by the offer either
}

TYPED_TEST(FillingToolTest, TheWashButtonIsOfferedOnlyWhenTheToolCarriesDirt) {
  this->Frames(1);
  TestFixture::K::EnableWash(*this->tool);
  EXPECT_FALSE(this->WashButtonShown());
  EXPECT_FALSE(this->Shown(this->tool->WashBtnArrow));

  // The smallest bit of dirt is enough for the offer. It is set on the field, so no cleaning is
  // needed to get there.
  this->tool->currentDirtiness = 0.01f;
  TestFixture::K::EnableWash(*this->tool);
  EXPECT_TRUE(this->WashButtonShown());
  EXPECT_TRUE(this->Shown(this->tool->WashBtnArrow));
  TestFixture::K::DisableWash(*this->tool);
  EXPECT_FALSE(this->WashButtonShown());

  // Cleared by hand, because the earlier offer had shown it and a leftover arrow would hide the
  // difference.
  this->tool->WashBtnArrow->SetActive(false);
  this->Record().UseToolTutorial = true;  // after the tutorial: the button, no arrow
  TestFixture::K::EnableWash(*this->tool);
  EXPECT_TRUE(this->WashButtonShown());
  EXPECT_FALSE(this->Shown(this->tool->WashBtnArrow));
}

TYPED_TEST(FillingToolTest, TheCleanArrowShowsOnlyDuringTheTutorialForAToolThatIsNotFull) {
  // One state of the tutorial and of the stored dirt, with whether the arrow is expected when the
  // tool is offered.
  struct Case {
    bool tutorialDone;
    float dirt;
    bool arrow;
  };
  this->Frames(1);
  this->tool->GetProgress();
  // The same tool goes through all three rows, so each row sets up everything it depends on. A
  // dirt of 99 stands for a tool filled beyond its capacity.
  for (const Case c :
       {Case{false, 0.0f, true}, Case{true, 0.0f, false}, Case{false, 99.0f, false}}) {
    SCOPED_TRACE(testing::Message() << "tutorial done " << c.tutorialDone << ", dirt " << c.dirt);
    this->Record().UseToolTutorial = c.tutorialDone;
    this->Prefs().SetFloat(kDirtKey, c.dirt);
    // Takes the dirt just stored over into the tool, which had already started with another
    // amount.
    this->tool->GetProgress();
    // Cleared after GetProgress, so an arrow seen below was shown by the offer itself.
    this->tool->CleanBtnArrow->SetActive(false);
    TestFixture::K::Enable(*this->tool);
    EXPECT_TRUE(this->CleanButtonShown());
    EXPECT_EQ(this->Shown(this->tool->CleanBtnArrow), c.arrow);
    // Withdraws the offer, so that the next row starts from a tool that is not enabled.
    TestFixture::K::Disable(*this->tool);
  }
}

TYPED_TEST(FillingToolTest, LookingAwayDuringTheToolTutorialPutsTheToolsButtonBack) {
  this->SelectAndLookAtTheStain();
  this->Record().UseToolTutorial = true;  // outside the tool tutorial nothing moves
  TestFixture::K::Disable(*this->tool);
  // With the tutorial marked as done, disabling leaves both the tools button and the arrow as they
  // were.
  EXPECT_EQ(this->toolsButton->Parent(), this->blackBg);
  EXPECT_TRUE(this->Shown(this->tool->CleanBtnArrow));

  this->InToolTutorial();
  // The tool was disabled above, so it has to be offered again before looking away can be tried
  // inside the tutorial.
  TestFixture::K::Enable(*this->tool);
  TestFixture::K::Disable(*this->tool);
  EXPECT_EQ(this->toolsButton->Parent(), this->controlsPanel);
  EXPECT_FALSE(this->Shown(this->tool->CleanBtnArrow));
}

TYPED_TEST(FillingToolTest, AClickOnTheWashButtonWashesTheToolInTheBucket) {
  auto& bucket = this->Make("Bucket").template AddComponent<WaterBucketScript>();
  this->manager->_waterBucket = &bucket;
  // A bucket power well above the 2 of dirt that the tool brings.
  this->Record().BucketPower = 10;
  this->Prefs().SetFloat(kDirtKey, 2.0f);
  this->SelectAndLookAtTheStain(3);
  // The order follows the game: the stain leaves the view before the wash button is offered.
  this->manager->_stain = nullptr;  // looking at the bucket instead
  TestFixture::K::EnableWash(*this->tool);
  ASSERT_TRUE(this->WashButtonShown());

  // No frame runs between the click and the checks, so the click handler has to do the whole wash
  // by itself.
  this->tool->WashBtn->onClick.Emit();
  EXPECT_EQ(this->tool->currentDirtiness, 0.0f);
  EXPECT_FALSE(this->tool->isDirty);
  EXPECT_FALSE(this->WashButtonShown());
  // The dirt moves rather than disappears: the 2 the tool gave up are now in the bucket.
  EXPECT_EQ(bucket.currentDirtiness, 2.0f);
}

}  // namespace
