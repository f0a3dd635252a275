// The content folder's build file and settings: what LoadBuild sets up, the faults it refuses
// (changing nothing), and files read within the JSON limits.
#include "platform/content/content_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/content_test_support.h"
#include "platform/audio/audio_system.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"

namespace {

using contenttest::Probe;
using contenttest::TempContent;
using platform::ContentLoader;

// The content folder, engine, registry and loader helpers come from ContentWorld. The tests below
// use them directly, so nothing has to be set up here.
class ContentFilesTest : public contenttest::ContentWorld {};

// Follows one build file through to a loaded scene: first the tables LoadBuild fills are checked,
// then a Probe in Main shows that names in a scene resolve to those same entries.
TEST_F(ContentFilesTest, LoadBuildSetsTheBuildListLayersAndAssets) {
  // The sprite forms differ on purpose. "icon" names the texture "wall" and gives its own size and
  // pivot, while "logo" is just a path and gets a texture of its own. Layer 6 repeats the name it
  // already has, which is accepted; a different name there is a fault, as the next test shows.
  content.Build({"Main", "Other"}, R"(
    "layers": {"6": "Moveable", "9": "Lava"},
    "assets": {
      "textures": {"wall": {"path": "textures/wall.png", "width": 256, "height": 128}},
      "sprites": {"icon": {"texture": "wall", "size": [64, 32], "pivot": [0, 1]},
                  "logo": "textures/logo.png"},
      "materials": {"Blood": {"color": "#800000FF", "texture": "wall", "floats": {"gloss": 0.5}}},
      "clips": {"click": "sounds/click.wav"}})");
  content.Scene("Main", R"({"objects": [{"name": "Pool", "layer": "Lava", "components": [
      {"type": "Probe", "icon": "logo", "picture": "wall", "material": "Blood", "mask": ["Lava", "Moveable"]}]}]})");
  content.Scene("Other", R"({"objects": []})");
  LoadBuild();
  EXPECT_EQ(engine.Scenes().BuildList(), (std::vector<std::string>{"Main", "Other"}));
  EXPECT_EQ(engine.GetLayers().NameToLayer("Lava"), 9);
  const platform::Texture* wall = engine.Assets().FindTexture("wall");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->path, "textures/wall.png");
  EXPECT_EQ(wall->width, 256);
  const platform::Sprite* icon = engine.Assets().FindSprite("icon");
  ASSERT_NE(icon, nullptr);
  // Pointers are compared, not contents: the sprite must share the texture entry registered as
  // "wall" rather than hold a copy of it.
  EXPECT_EQ(icon->texture, wall);
  EXPECT_EQ(icon->sizePixels, platform::Vector2(64, 32));
  EXPECT_EQ(icon->pivot, platform::Vector2(0, 1));
  const platform::Sprite* logo = engine.Assets().FindSprite("logo");
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(logo->texture, nullptr);
  EXPECT_EQ(logo->texture->path, "textures/logo.png");
  platform::Material* blood = engine.Assets().FindMaterial("Blood");
  ASSERT_NE(blood, nullptr);
  EXPECT_EQ(blood->mainTexture, wall);
  // The hex byte 80 is 128, so red becomes 128/255, about 0.502. The tolerance absorbs float
  // rounding.
  EXPECT_NEAR(blood->color.r, 128.0f / 255.0f, 1e-3f);
  EXPECT_EQ(blood->floats.at("gloss"), 0.5f);
  ASSERT_NE(engine.Audio().FindClip("click"), nullptr);
  EXPECT_EQ(engine.Audio().FindClip("click")->path, "sounds/click.wav");

  // LoadNow works only after a successful LoadBuild, which installs the source that scenes are
  // read from.
  ASSERT_TRUE(engine.Scenes().LoadNow("Main"));
  Probe* p = Get<Probe>("Pool");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(At("Pool")->Layer(), 9);
  EXPECT_EQ(p->icon, logo);
  EXPECT_EQ(p->picture, wall);
  EXPECT_EQ(p->material, blood);
  // Each listed layer sets the bit of its index: Lava is 9 and Moveable is 6, so the mask is 512 +
  // 64 = 576. The order of the names in the file does not matter.
  EXPECT_EQ(p->mask.bits, (1u << 9) | (1u << 6));
}

TEST_F(ContentFilesTest, AFaultyBuildFileChangesNothing) {
  // Several faults are put into one file so that a single LoadBuild call has to report them
  // together. List positions in the messages count from 0, so the second "Main" is scenes[2].
  content.Build({"../escape", "Main", "Main"}, R"(
    "layers": {"6": "Other", "40": "Far"},
    "tags": ["Computer"],
    "assets": {"textures": {"x": "/etc/passwd", "y": "../outside.png"}, "sounds": {}},
    "extra": 1)");
  content.Scene("Main", R"({"objects": []})");
  std::string error;
  EXPECT_FALSE(Loader().LoadBuild(error));
  for (const char* part :
       {"build.json: scenes[0]: scene names stay inside",
        "build.json: scenes[2]: scene \"Main\" is listed twice",
        "build.json: layers.6: layer 6 is already \"Moveable\"",
        "build.json: layers.40: a layer index is 0..31",
        "build.json: assets.textures.x: expected a path inside the content folder",
        "build.json: assets.textures.y:", "build.json: assets.sounds: unknown asset kind",
        "build.json: extra: unknown key"}) {
    // Only a part of the text is looked for, so the order of the messages and the words around
    // them are free to change.
    EXPECT_NE(error.find(part), std::string::npos) << part << "\n" << error;
  }
  // The valid "Main" at scenes[1] is not kept either: one fault anywhere in the file rejects the
  // whole build.
  EXPECT_TRUE(engine.Scenes().BuildList().empty());
  // NameToLayer gives -1 for a name no layer has, so this shows that the refused rename of layer 6
  // was not applied.
  EXPECT_EQ(engine.GetLayers().NameToLayer("Other"), -1);
  EXPECT_EQ(engine.Assets().FindTexture("x"), nullptr);
  EXPECT_FALSE(engine.Scenes().LoadNow("Main")) << "no scene source was installed";
}

// A build or settings file that cannot be read: the message says what is wrong with which file.
struct UnreadableCase {
  std::string name;
  std::string file;  // build.json or settings.json
  std::string text;
  std::string message;
};

TEST_F(ContentFilesTest, UnreadableBuildAndSettingsFilesAreRefused) {
  platform::ContentLimits limits;
  // Small enough for one case to exceed with a short text, yet above the 260 bytes of the nesting
  // case, which must fail on its depth and not on its size.
  limits.json.maxBytes = 400;
  const std::string scenes = R"({"scenes": ["Main"]})";
  // The offsets equal the length of the cut text, 18 and 22 bytes. The large file is 33 bytes
  // before the filler, 500 of filler and 2 to close, which makes 535.
  const std::vector<UnreadableCase> cases = {
      {"build file cut short", "build.json", R"({"scenes": ["Main")",
       "build.json: malformed JSON: the JSON text breaks at the end of the text, byte offset 18"},
      {"build file too large", "build.json",
       R"({"scenes": ["Main"], "// note": ")" + std::string(500, 'x') + R"("})",
       "build.json: the file is 535 bytes, more than the 400 allowed"},
      {"settings cut short", "settings.json", R"({"links": {"privacy": )",
       "settings.json: malformed JSON: the JSON text breaks at the end of the text, byte offset 22"},
      {"settings nested too deep", "settings.json", std::string(130, '[') + std::string(130, ']'),
       "settings.json: malformed JSON: arrays and objects are nested more than 128 levels deep"},
      {"settings not an object", "settings.json", "[1, 2]",
       "settings.json: expected an object of settings"},
  };
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempContent folder;
    folder.Scene("Main", R"({"objects": []})");
    // A good build.json goes in first. A build case then overwrites it, while a settings case
    // leaves it in place, so that settings.json is the only file at fault.
    folder.Write("build.json", scenes);
    folder.Write(c.file, c.text);
    ContentLoader l(engine, registry, folder.Dir(), limits);
    std::string error;
    EXPECT_FALSE(l.LoadBuild(error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // A bad settings.json also keeps a good build file from taking effect. The engine is shared by
    // the cases, so a list installed by one of them would show up in those after it.
    EXPECT_TRUE(engine.Scenes().BuildList().empty());
  }
}

}  // namespace
