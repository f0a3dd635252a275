// The content folder's build file (content/build.json) and file helpers shared by the loader and
// the validator.
//
// settings.json (optional, beside build.json): an object of configuration values; a string field
// of a scene may take one with {"setting": "dotted.key"}.
//
// build.json: {"scenes": ["Consent", "SplashScreen", ...],          build order
//              "layers": {"6": "Moveable", ...},                     layer slots by index
//              "tags": ["Computer", ...],                            optional: the allowed tags
//              "assets": {"textures": {"wall": "textures/wall.png" or {"path", "width", "height"}},
//                         "sprites": {"icon": "textures/icon.png" (a texture of the same name) or
//                                     {"texture", "size": [w, h], "pivot": [x, y],
//                                     "pixelsPerUnit"}},
//                         "materials": {"Blood": {"shader", "color", "texture", "floats": {}}},
//                         "clips": {"click": "sounds/click.wav" or {"path", "length"}}}}
// Paths are relative to the content folder and never leave it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/json.h"
#include "platform/math.h"

namespace platform {

class Engine;
class ComponentRegistry;

namespace content_detail {

// A texture listed in build.json.
struct TextureEntry {
  std::string name;
  std::string path;
  int width = 0;
  int height = 0;
};

// A sprite listed in build.json.
struct SpriteEntry {
  std::string name;
  std::string texture;
  bool hasSize = false;
  Vector2 size{0, 0};
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
};

// A material listed in build.json.
struct MaterialEntry {
  std::string name;
  std::string shader = "Standard";
  Color color = Color::White();
  std::string texture;
  std::map<std::string, float> floats;
};

// An audio clip listed in build.json.
struct ClipEntry {
  std::string name;
  std::string path;
  float length = 0.0f;
};

// What build.json says.
struct BuildInfo {
  std::vector<std::string> scenes;
  std::vector<std::string> sceneFiles;  // the listed scenes whose file exists
  std::vector<std::pair<int, std::string>> layers;
  bool hasTags = false;
  std::vector<std::string> tags;
  std::vector<TextureEntry> textures;
  std::vector<SpriteEntry> sprites;
  std::vector<MaterialEntry> materials;
  std::vector<ClipEntry> clips;
  Json settings = Json::object();  // settings.json beside build.json, if there is one

  bool HasTexture(const std::string& name) const;
  bool HasSprite(const std::string& name) const;
  bool HasMaterial(const std::string& name) const;
  bool HasClip(const std::string& name) const;
  bool HasSceneFile(const std::string& name) const;
};

// Reads the JSON file at path within limits. On failure why says what is wrong without the path
// or anything the file holds ("malformed JSON: the JSON text breaks at byte 12", "the file is
// 70000000 bytes, more than the 67108864 allowed"); missing tells a file that is not there.
std::optional<Json> ReadJsonAt(const std::string& path, const JsonLimits& limits, std::string& why,
                               bool* missing = nullptr);
// The same for a file of the content folder dir (file relative to it; never outside it).
std::optional<Json> ReadContentJson(const std::string& dir, const std::string& file,
                                    const JsonLimits& limits, std::string& why,
                                    bool* missing = nullptr);

// True for a relative path that stays below its folder: not empty, not absolute, no "." or ".."
// parts, no empty parts, no backslashes.
bool IsSafeRelativePath(const std::string& path);

// Reads dir/build.json into info (reading only; the engine's layers and assets are consulted for
// conflicts). Appends faults to errors; true when it added none.
bool ParseBuildFile(const std::string& dir, Engine& engine, const ComponentRegistry& registry,
                    BuildInfo& info, std::vector<std::string>& errors,
                    const JsonLimits& limits = {});

// Adds the listed textures, sprites, materials and clips to the engine (no file is read).
void RegisterAssets(const BuildInfo& info, Engine& engine);

// Reports the listed asset files that do not exist.
void CheckAssetFiles(const std::string& dir, const BuildInfo& info,
                     std::vector<std::string>& errors);

// The template names in dir/templates (NAME.json, sub folders as "folder/NAME"), sorted.
std::vector<std::string> ListTemplates(const std::string& dir);

}  // namespace content_detail
}  // namespace platform
