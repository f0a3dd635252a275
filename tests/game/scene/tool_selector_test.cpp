// The player's tool animations, the carried bucket and washer, and the tool textures.
#include "game/scene/tool_selector.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "common/table_rows.h"
#include "game/cleaning/object_mover.h"
#include "game/cleaning/save_load_transform.h"
#include "game/scene/scene_world.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"

namespace {

using crewtest::PrintTo;
using Bools = std::map<std::string, bool>;

// The seven animation bools, as "animator.name".
const char* const kBools[] = {"hands.PickSponge", "hands.Sponge", "hands.PickTrash",
                              "mop.PickMop",      "mop.Mop",      "washer.PickWasher",
                              "washer.Wash"};

// Drives the player's ToolSelector by direct calls on a scene that is loaded but has not run a
// frame. The constructor adds what the selector works on and the scene builder leaves out: three
// animators, the object mover and the two things that can be carried. Animation tests compare the
// bools on those animators, and carrying tests compare the mover's flags with the state of the
// carried object.
class ToolSelectorTest : public crewtest::SceneWorld {
 protected:
  ToolSelectorTest() {
    LoadScene();
    ToolSelector& s = Sel();
    s._handsAnimator = &engine->CreateObject("Hands").AddComponent<platform::Animator>();
    s._mopAnimator = &engine->CreateObject("MopArm").AddComponent<platform::Animator>();
    s._washerAnimator = &engine->CreateObject("WasherGun").AddComponent<platform::Animator>();
    // The mover sits on the player, the same object that holds the ToolSelector. Its drop button
    // has to be set here because Carrying and the bucket test dereference it.
    mover = &parts.player->AddComponent<ObjectMover>();
    mover->dropButton = &engine->CreateObject("Drop").AddComponent<platform::Button>();
    s.WaterBucket = &Movable("Bucket");
    s.Washer = &Movable("Washer");
  }
  ToolSelector& Sel() { return *parts.selector; }
  // The SaveLoadTransform is required: Carrying and the bucket test write isPicked through
  // GetComponent without a null check.
  platform::SceneObject& Movable(const std::string& name) {
    platform::SceneObject& o = engine->CreateObject(name);
    o.AddComponent<SaveLoadTransform>();
    return o;
  }
  // A name other than "hands" or "mop" falls through to the washer, so a misspelt prefix in kBools
  // or in a row would read the washer's animator instead of failing.
  platform::Animator& AnimatorOf(const std::string& name) {
    if (name == "hands") return *Sel()._handsAnimator;
    if (name == "mop") return *Sel()._mopAnimator;
    return *Sel()._washerAnimator;
  }
  void SetAll(bool value) {
    for (const char* b : kBools) Set(b, value);
  }
  // Splits at the first dot: "mop.PickMop" sets the bool PickMop on the mop's animator.
  void Set(const std::string& full, bool value) {
    const auto dot = full.find('.');
    AnimatorOf(full.substr(0, dot)).SetBool(full.substr(dot + 1), value);
  }
  // Keeps the full "animator.name" as the key, so one map comparison covers the seven bools and a
  // failure prints which animator differs.
  Bools Read() {
    Bools out;
    for (const char* b : kBools) {
      const std::string full = b;
      const auto dot = full.find('.');
      out[full] = AnimatorOf(full.substr(0, dot)).GetBool(full.substr(dot + 1));
    }
    return out;
  }
  // Sets up the held state by hand in its three places: the object's own flag, the mover's flag
  // and the visible drop button. It leaves isWasher alone, so a test that carries the washer has
  // to set that as well.
  void Carrying(platform::SceneObject& object) {
    object.GetComponent<SaveLoadTransform>()->isPicked = true;
    mover->isObjectHeld = true;
    mover->dropButton->Object().SetActive(true);
  }

  ObjectMover* mover = nullptr;
};

// An operation, the bools before it (all on or all off) and after it: every bool has the value
// `others`, except `flipped`, which has the opposite one.
struct AnimRow {
  const char* name;
  std::function<void(ToolSelector&)> op;
  bool before;
  bool others;
  // Compared as a std::string, so a row without an exception needs an empty string and not a null
  // pointer.
  const char* flipped;  // "" = none
};

class AnimationTest : public ToolSelectorTest, public ::testing::WithParamInterface<AnimRow> {};

// Starting all on shows that an operation clears bools, and starting all off shows that it raises
// no more than its own. StopSponge, for example, starts with all seven true and must end with
// hands.Sponge false and the other six still true.
TEST_P(AnimationTest, EachOperationSetsItsOwnBools) {
  const AnimRow& row = GetParam();
  SetAll(row.before);
  row.op(Sel());
  Bools expected;
  for (const char* b : kBools)
    expected[b] = std::string(b) == row.flipped ? !row.others : row.others;
  EXPECT_EQ(Read(), expected);
}

// Picking a tool clears every bool first; the clean actions touch only their own.
INSTANTIATE_TEST_SUITE_P(
    Rows, AnimationTest,
    ::testing::Values(
        AnimRow{"SetHands", [](ToolSelector& s) { s.SetHands(); }, true, false, ""},
        AnimRow{"PickSponge", [](ToolSelector& s) { s.PickSponge(); }, true, false,
                "hands.PickSponge"},
        AnimRow{"PickMop", [](ToolSelector& s) { s.PickMop(); }, true, false, "mop.PickMop"},
        AnimRow{"PickTrash", [](ToolSelector& s) { s.PickTrash(); }, true, false,
                "hands.PickTrash"},
        AnimRow{"EnableWasher", [](ToolSelector& s) { s.EnableWasher(); }, false, false,
                "washer.PickWasher"},
        AnimRow{"DoSponge", [](ToolSelector& s) { s.DoSponge(); }, false, false, "hands.Sponge"},
        AnimRow{"StopSponge", [](ToolSelector& s) { s.StopSponge(); }, true, true, "hands.Sponge"},
        AnimRow{"DoMop", [](ToolSelector& s) { s.DoMop(); }, false, false, "mop.Mop"},
        AnimRow{"StopMop", [](ToolSelector& s) { s.StopMop(); }, true, true, "mop.Mop"},
        AnimRow{"DoWash", [](ToolSelector& s) { s.DoWash(); }, false, false, "washer.Wash"},
        AnimRow{"StopWash", [](ToolSelector& s) { s.StopWash(); }, true, true, "washer.Wash"}),
    [](const auto& info) { return std::string(info.param.name); });

// Throwing trash and washing the sponge both fire on the hands' animator, while washing the mop
// fires on the mop's. No frame runs between the calls and the checks.
TEST_F(ToolSelectorTest, WashingAndThrowingAreTriggersOnTheirAnimators) {
  Sel().WashSponge();
  Sel().WashMop();
  Sel().Trash();
  EXPECT_TRUE(Sel()._handsAnimator->IsTriggerSet("WashSponge"));
  EXPECT_TRUE(Sel()._handsAnimator->IsTriggerSet("Trash"));
  EXPECT_TRUE(Sel()._mopAnimator->IsTriggerSet("WashMop"));
  EXPECT_FALSE(Sel()._mopAnimator->IsTriggerSet("WashSponge"));
}

// The saved indices pick from the texture lists: 1 of {plain, gold} gives gold, while 3 is past
// the end of the mop's single entry, so that material ends with no texture and a warning is
// logged.
TEST_F(ToolSelectorTest, TheEquippedProductsTexturesGoOnTheToolModels) {
  platform::Texture plain, gold;
  plain.name = "plain";
  gold.name = "gold";
  platform::Material spongeLook, mopLook;
  spongeLook.name = "sponge";
  mopLook.name = "mop";
  // The checks read the materials through the references returned here; the local looks only
  // supply the names.
  platform::Material& spongeMaterial = engine->Assets().AddMaterial(spongeLook);
  platform::Material& mopMaterial = engine->Assets().AddMaterial(mopLook);
  auto model = [&](const char* name, platform::Material& material) {
    platform::SceneObject& o = engine->CreateObject(name);
    // The renderer sits on the model's child, as on an imported model.
    engine->CreateObject("Mesh", &o).AddComponent<platform::MeshRenderer>().sharedMaterials = {
        &material};
    return &o;
  };
  Sel().Sponge = model("Sponge", spongeMaterial);
  Sel().Mop = model("Mop", mopMaterial);
  Sel().SpongeTextures = {&plain, &gold};
  Sel().MopTextures = {&plain};
  Record().SpongeTextureIndex = 1;
  Record().MopTextureIndex = 3;  // a catalogue entry without a texture
  // The indices and lists must be in place before this frame, the first one the scene runs,
  // because it applies the textures.
  Frames(1);
  EXPECT_EQ(spongeMaterial.mainTexture, &gold);
  EXPECT_EQ(mopMaterial.mainTexture, nullptr);
  EXPECT_TRUE(engine->GetLog().Contains("No texture 3 for the tool model Mop",
                                        platform::LogLevel::Warning));
}

// Being carried decides whether the bucket is hidden. Picking the mop must undo all of what
// Carrying set up on the mover and also deactivate the bucket.
TEST_F(ToolSelectorTest, AnotherToolPutsTheCarriedBucketAway) {
  platform::SceneObject& bucket = *Sel().WaterBucket;
  Carrying(bucket);
  Sel().PickMop();
  EXPECT_FALSE(mover->isObjectHeld);
  EXPECT_FALSE(mover->dropButton->Object().ActiveSelf());
  EXPECT_FALSE(bucket.ActiveSelf());

  // A bucket standing in the room stays where it is.
  bucket.SetActive(true);
  // Cleared by hand, so the second half starts from a bucket that is surely not carried, whatever
  // the first half left in the flag.
  bucket.GetComponent<SaveLoadTransform>()->isPicked = false;
  Sel().PickSponge();
  EXPECT_TRUE(bucket.ActiveSelf());
}

TEST_F(ToolSelectorTest, AnotherToolPutsTheCarriedWasherAwayToo) {
  platform::SceneObject& washer = *Sel().Washer;
  Carrying(washer);
  // Carrying does not set this. It has to be cleared together with isObjectHeld, or the mover
  // would still count its next object as the washer.
  mover->isWasher = true;
  Sel().SetHands();
  EXPECT_FALSE(mover->isObjectHeld);
  EXPECT_FALSE(mover->isWasher);
  EXPECT_FALSE(washer.ActiveSelf());
}

TEST_F(ToolSelectorTest, TheBucketAndTheWasherComeToThePlayerToBeCarried) {
  platform::SceneObject& root = engine->CreateObject("Gameplay");
  // The player gets a parent so that the checks below mean something: the washer and the bucket
  // are created without one, so they can match &root only if picking them moves them beside the
  // player.
  parts.player->SetParent(&root);
  platform::SceneObject& washer = *Sel().Washer;
  washer.SetActive(false);
  Sel().PickWasher();
  EXPECT_EQ(washer.Parent(), &root);
  EXPECT_TRUE(washer.ActiveSelf());
  EXPECT_EQ(mover->ObjectToPick.Get(), &washer);
  EXPECT_TRUE(mover->isWasher);
  EXPECT_EQ(Gm()._washer.Get(), &washer);

  platform::SceneObject& bucket = *Sel().WaterBucket;
  // Called straight after PickWasher, while isWasher is still true, so the last check shows that
  // picking the bucket resets it.
  Sel().PickWaterBucket();
  EXPECT_EQ(bucket.Parent(), &root);
  EXPECT_EQ(mover->ObjectToPick.Get(), &bucket);
  EXPECT_FALSE(mover->isWasher);  // dropping the bucket must not act as the washer's drop
}

}  // namespace
