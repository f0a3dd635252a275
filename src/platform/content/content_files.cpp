/*
 * Reads a content folder's build.json and settings.json into a BuildInfo, and works from that to
 * fill the engine's asset tables and to check that asset files exist. ParseBuildFile drives
 * BuildParser, which records faults in its ParseContext and goes on, so one run can report many of
 * them. Parsing only reads the engine, to find clashes and known textures; RegisterAssets is the
 * step that changes it. File names from content pass a check of their text before a path is built
 * from them, and a check of the file's place before it counts as found.
 */
#include "platform/content/content_files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/audio/audio_system.h"
#include "platform/content/field_readers.h"
#include "platform/content/registry.h"
#include "platform/engine.h"
#include "platform/io/files.h"

namespace platform::content_detail {
namespace {

constexpr const char* kBuildFile = "build.json";

template <class E>
bool HasName(const std::vector<E>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const E& e) { return e.name == name; });
}

// The build file has no objects or references; its values still use the field readers.
class NoCatalog final : public ContentCatalog {
 public:
  // No layer is known here, while tags and assets always pass. A field reader therefore cannot
  // report an unknown texture through this catalog, which is why ParseSprite and ParseMaterial
  // look their textures up themselves.
  int LayerIndex(std::string_view) const override { return -1; }
  bool IsTag(std::string_view) const override { return true; }
  std::string CheckAsset(AssetKind, const std::string&) const override { return {}; }
};

// Parses one build file into info_. After a fault info_ may be partly filled, so the error list,
// not the contents of info_, tells whether the parse succeeded.
class BuildParser {
 public:
  BuildParser(Engine& engine, const ComponentRegistry& registry, BuildInfo& info)
      : engine_(engine), ctx_(registry, catalog_), info_(info) {}

  void Parse(const Json& doc, const std::string& dir) {
    if (!doc.is_object()) {
      Error("", "build.json is {\"scenes\": [...], \"layers\": {...}, \"assets\": {...}}");
      return;
    }
    // The sections are collected first and parsed afterwards in a fixed order, so the order of
    // keys in the file does not matter. The pointers lead into doc and last only as long as it
    // does.
    const Json* scenes = nullptr;
    const Json* layers = nullptr;
    const Json* tags = nullptr;
    const Json* assets = nullptr;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      const std::string& k = it.key();
      if (k == "scenes") {
        scenes = &it.value();
      } else if (k == "layers") {
        layers = &it.value();
      } else if (k == "tags") {
        tags = &it.value();
      } else if (k == "assets") {
        assets = &it.value();
      } else if (!IsComment(k)) {
        Error(k, "unknown key (scenes, layers, tags, assets)");
      }
    }
    // Called even when the key is absent, because the scene list is required and ParseScenes
    // reports a null; the other three sections are optional.
    ParseScenes(scenes, dir);
    if (layers) ParseLayers(*layers);
    if (tags) ParseTags(*tags);
    if (assets) ParseAssets(*assets);
  }

  // Returns a copy; ctx_ keeps its own list.
  std::vector<std::string> TakeErrors() { return ctx_.Errors(); }

 private:
  void Error(const std::string& field, std::string_view message) {
    ctx_.ErrorAt(Location{kBuildFile, "", "", field}, message);
  }
  // Sets the place that the field readers and ctx_.Error report from. It has to come before each
  // reader call, or a message would name the field read before.
  void At(const std::string& field) { ctx_.SetLocation(Location{kBuildFile, "", "", field}); }

  void ParseScenes(const Json* scenes, const std::string& dir) {
    if (!scenes || !scenes->is_array() || scenes->empty()) {
      Error("scenes", "expected the list of scene names in build order");
      return;
    }
    // A bad entry is reported and skipped, and the loop goes on to the next one.
    for (std::size_t i = 0; i < scenes->size(); ++i) {
      const std::string field = "scenes[" + std::to_string(i) + "]";
      const Json& s = (*scenes)[i];
      if (!s.is_string() || s.get<std::string>().empty()) {
        Error(field, "expected a scene name, got " + JsonExcerpt(s));
        continue;
      }
      const std::string name = s.get<std::string>();
      // Checked before the name becomes part of a file path, so a name such as "../x" never
      // reaches the disk lookup below.
      if (!IsSafeRelativePath(name)) {
        Error(field, "scene names stay inside the content folder, got " + Quoted(name));
        continue;
      }
      if (std::find(info_.scenes.begin(), info_.scenes.end(), name) != info_.scenes.end()) {
        Error(field, "scene " + Quoted(name) + " is listed twice");
        continue;
      }
      // The name is stored before its file is looked for, so scenes can hold names that sceneFiles
      // lacks. With "A" and "B" listed and only A.json present, scenes is A, B and sceneFiles is
      // A. A second "B" is then reported as a repeat, not as another missing file.
      info_.scenes.push_back(name);
      const std::string file = dir + "/scenes/" + name + ".json";
      if (FileExists(file) && IsInsideFolder(dir, file)) {
        info_.sceneFiles.push_back(name);
      } else {
        Error(field, "scene file scenes/" + name + ".json not found");
      }
    }
  }

  void ParseLayers(const Json& layers) {
    if (!layers.is_object()) {
      Error("layers", "expected {\"index\": \"name\", ...}, got " + JsonExcerpt(layers));
      return;
    }
    const Layers& table = engine_.GetLayers();
    for (auto it = layers.begin(); it != layers.end(); ++it) {
      if (IsComment(it.key())) continue;
      const std::string field = "layers." + it.key();
      int index = -1;
      const std::string& k = it.key();
      // The limit of two digits keeps std::stoi from throwing or overflowing. "31" gives 31 and
      // "07" gives 7, while "", "-1" and "100" leave index at -1 and get the range message below,
      // as do "32" to "99".
      if (!k.empty() && k.size() <= 2 &&
          std::all_of(k.begin(), k.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        index = std::stoi(k);
      }
      if (index < 0 || index >= 32) {
        Error(field, "a layer index is 0..31");
        continue;
      }
      if (!it.value().is_string() || it.value().get<std::string>().empty()) {
        Error(field, "expected a layer name, got " + JsonExcerpt(it.value()));
        continue;
      }
      const std::string name = it.value().get<std::string>();
      // The flag lets each clash of this entry be reported before the entry is dropped: the name
      // used twice in the file, the name held by another engine slot, and the slot held by another
      // engine name.
      bool ok = true;
      for (const auto& [i, n] : info_.layers) {
        if (n == name) {
          Error(field, "layer " + Quoted(name) + " is already layer " + std::to_string(i));
          ok = false;
        }
      }
      const int existing = table.NameToLayer(name);
      // Repeating an engine layer under its own index is accepted; only a different index is a
      // clash.
      if (existing >= 0 && existing != index) {
        Error(field, "layer " + Quoted(name) + " is already layer " + std::to_string(existing));
        ok = false;
      }
      const std::string& current = table.LayerToName(index);
      if (!current.empty() && current != name) {
        Error(field, "layer " + std::to_string(index) + " is already " + Quoted(current));
        ok = false;
      }
      if (ok) info_.layers.emplace_back(index, name);
    }
  }

  void ParseTags(const Json& tags) {
    if (!tags.is_array()) {
      Error("tags", "expected a list of tag names, got " + JsonExcerpt(tags));
      return;
    }
    // Set even for an empty list, which is how BuildCatalog::IsTag tells "no tags allowed but
    // Untagged" from "tags not listed, accept anything".
    info_.hasTags = true;
    for (const Json& t : tags) {
      if (!t.is_string() || t.get<std::string>().empty()) {
        Error("tags", "expected a tag name, got " + JsonExcerpt(t));
        continue;
      }
      info_.tags.push_back(t.get<std::string>());
    }
  }

  // Reads name -> entry pairs of one asset kind, each with parse.
  using EntryParser = void (BuildParser::*)(const std::string& name, const Json& v,
                                            const std::string& field);
  // An absent kind is fine and returns without a message. The field handed to parse is the full
  // path of the entry, such as assets.textures.hero, so parsers can append ".width" and the like
  // to it.
  void ForEntries(const Json& assets, const char* kind, EntryParser parse) {
    auto it = assets.find(kind);
    if (it == assets.end()) return;
    const std::string base = std::string("assets.") + kind;
    if (!it->is_object()) {
      Error(base, "expected {\"name\": ..., ...}, got " + JsonExcerpt(*it));
      return;
    }
    for (auto e = it->begin(); e != it->end(); ++e) {
      if (IsComment(e.key())) continue;
      (this->*parse)(e.key(), e.value(), base + "." + e.key());
    }
  }

  // Judges the text of the path only; whether the file exists is left to CheckAssetFiles. On
  // failure path keeps its old value.
  bool ReadPath(const Json& v, const std::string& field, std::string& path) {
    if (!v.is_string() || !IsSafeRelativePath(v.get<std::string>())) {
      Error(field, "expected a path inside the content folder, got " + JsonExcerpt(v));
      return false;
    }
    path = v.get<std::string>();
    return true;
  }

  // Checks that an entry object holds only the given keys.
  bool OnlyKeys(const Json& v, const std::string& field, std::initializer_list<const char*> keys) {
    bool ok = true;
    // Goes through all the keys before returning, so each unknown one gets its own message.
    // Callers have already made sure that v is an object.
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (IsComment(it.key())) continue;
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; })) {
        Error(field + "." + it.key(), "unknown key");
        ok = false;
      }
    }
    return ok;
  }

  void ParseAssets(const Json& assets) {
    if (!assets.is_object()) {
      Error("assets",
            "expected {\"textures\": {...}, \"sprites\": {...}, ...}, got " + JsonExcerpt(assets));
      return;
    }
    // This pass only reports unknown kinds; the entries themselves are read by the ForEntries
    // calls below.
    for (auto it = assets.begin(); it != assets.end(); ++it) {
      const std::string& k = it.key();
      if (k != "textures" && k != "sprites" && k != "materials" && k != "clips" && !IsComment(k)) {
        Error("assets." + k, "unknown asset kind (textures, sprites, materials, clips)");
      }
    }
    // The order matters. Sprites and materials look their textures up in info_.textures, so
    // textures come first, and a sprite given as a path adds a texture of its own name, which a
    // material can use only because materials are read after sprites.
    ForEntries(assets, "textures", &BuildParser::ParseTexture);
    ForEntries(assets, "sprites", &BuildParser::ParseSprite);
    ForEntries(assets, "materials", &BuildParser::ParseMaterial);
    ForEntries(assets, "clips", &BuildParser::ParseClip);
  }

  void ParseTexture(const std::string& name, const Json& v, const std::string& f) {
    // The short form "hero": "img/hero.png" sets only the path and leaves both sizes at 0. In the
    // object form the path is optional too, and a texture without one keeps it empty.
    TextureEntry t{name, {}, 0, 0};
    if (v.is_object()) {
      if (!OnlyKeys(v, f, {"path", "width", "height"})) return;
      bool ok = true;
      if (auto p = v.find("path"); p != v.end()) ok = ReadPath(*p, f + ".path", t.path);
      if (auto w = v.find("width"); w != v.end()) {
        At(f + ".width");
        // The reader stands left of && ok so that it runs even after an earlier fault; the other
        // way round, a bad path would hide a bad width.
        ok = ParseInt(*w, ctx_, t.width) && ok;
      }
      if (auto h = v.find("height"); h != v.end()) {
        At(f + ".height");
        ok = ParseInt(*h, ctx_, t.height) && ok;
      }
      if (!ok) return;
    } else if (!ReadPath(v, f, t.path)) {
      return;
    }
    info_.textures.push_back(std::move(t));
  }

  // A sprite given as a file path: a texture of the same name with that file.
  bool SpriteTextureFromPath(const std::string& name, const Json& v, const std::string& f) {
    std::string path;
    if (!ReadPath(v, f, path)) return false;
    auto same = std::find_if(info_.textures.begin(), info_.textures.end(),
                             [&](const TextureEntry& t) { return t.name == name; });
    // One texture entry can serve both uses: if texture "hero" already has a.png, sprite "hero"
    // given as a.png reuses it, while b.png is an error. If there is none, a new entry is added
    // with sizes of 0.
    if (same == info_.textures.end()) {
      info_.textures.push_back(TextureEntry{name, path, 0, 0});
    } else if (same->path != path) {
      Error(f, "texture " + Quoted(name) + " already has the file " + Quoted(same->path));
      return false;
    }
    return true;
  }

  void ParseSprite(const std::string& name, const Json& v, const std::string& f) {
    SpriteEntry s;
    s.name = name;
    if (v.is_string()) {
      if (!SpriteTextureFromPath(name, v, f)) return;
      s.texture = name;
      info_.sprites.push_back(std::move(s));
      return;
    }
    if (!v.is_object()) {
      Error(f, "expected a path or {\"texture\", \"size\", \"pivot\", \"pixelsPerUnit\"}, got " +
                   JsonExcerpt(v));
      return;
    }
    if (!OnlyKeys(v, f, {"texture", "size", "pivot", "pixelsPerUnit"})) return;
    bool ok = true;
    // An object must name its texture, and that texture has to be in the build file or already in
    // the engine. A value that is not a string gets the same message as a missing key.
    if (auto t = v.find("texture"); t != v.end() && t->is_string()) {
      s.texture = t->get<std::string>();
      if (!info_.HasTexture(s.texture) && !engine_.Assets().FindTexture(s.texture)) {
        Error(f + ".texture", "unknown texture " + Quoted(s.texture));
        ok = false;
      }
    } else {
      Error(f + ".texture", "a sprite names its texture");
      ok = false;
    }
    if (auto z = v.find("size"); z != v.end()) {
      At(f + ".size");
      // hasSize stays false when no size is given, and RegisterAssets then takes the size from the
      // texture.
      s.hasSize = ParseVector2(*z, ctx_, s.size);
      ok = s.hasSize && ok;
    }
    if (auto p = v.find("pivot"); p != v.end()) {
      At(f + ".pivot");
      ok = ParseVector2(*p, ctx_, s.pivot) && ok;
    }
    if (auto u = v.find("pixelsPerUnit"); u != v.end()) {
      At(f + ".pixelsPerUnit");
      if (ParseFloat(*u, ctx_, s.pixelsPerUnit) && s.pixelsPerUnit <= 0) {
        ctx_.Error("pixelsPerUnit is above 0");
        ok = false;
      }
    }
    if (ok) info_.sprites.push_back(std::move(s));
  }

  // Each key is optional, and one left out keeps the default of MaterialEntry. The entry is stored
  // only if everything given was read without a fault.
  void ParseMaterial(const std::string& name, const Json& v, const std::string& f) {
    MaterialEntry m;
    m.name = name;
    if (!v.is_object()) {
      Error(f, "expected {\"shader\", \"color\", \"texture\", \"floats\"}, got " + JsonExcerpt(v));
      return;
    }
    if (!OnlyKeys(v, f, {"shader", "color", "texture", "floats"})) return;
    bool ok = true;
    if (auto s = v.find("shader"); s != v.end()) {
      At(f + ".shader");
      ok = ParseString(*s, ctx_, m.shader) && ok;
    }
    if (auto c = v.find("color"); c != v.end()) {
      At(f + ".color");
      ok = ParseColor(*c, ctx_, m.color) && ok;
    }
    if (auto t = v.find("texture"); t != v.end()) {
      At(f + ".texture");
      if (ParseString(*t, ctx_, m.texture)) {
        // ctx_.Error needs no field here, because At has just set the location to this texture
        // key.
        if (!info_.HasTexture(m.texture) && !engine_.Assets().FindTexture(m.texture)) {
          ctx_.Error("unknown texture " + Quoted(m.texture));
          ok = false;
        }
      } else {
        ok = false;
      }
    }
    // ParseMaterialFloats may leave m.floats half filled when it fails; that does no harm, as ok
    // is then false and m is dropped.
    if (auto fl = v.find("floats"); fl != v.end()) ok = ParseMaterialFloats(*fl, f, m) && ok;
    if (ok) info_.materials.push_back(std::move(m));
  }

  bool ParseMaterialFloats(const Json& floats, const std::string& f, MaterialEntry& m) {
    if (!floats.is_object()) {
      Error(f + ".floats", "expected {\"name\": number, ...}, got " + JsonExcerpt(floats));
      return false;
    }
    bool ok = true;
    for (auto e = floats.begin(); e != floats.end(); ++e) {
      At(f + ".floats." + e.key());
      float x = 0;
      if (ParseFloat(e.value(), ctx_, x)) {
        m.floats[e.key()] = x;
      } else {
        ok = false;
      }
    }
    return ok;
  }

  void ParseClip(const std::string& name, const Json& v, const std::string& f) {
    // A length that is not given stays 0. Unlike a texture, a clip must have a path in both forms.
    ClipEntry c{name, {}, 0.0f};
    if (v.is_object()) {
      if (!OnlyKeys(v, f, {"path", "length"})) return;
      bool ok = true;
      if (auto p = v.find("path"); p != v.end()) {
        ok = ReadPath(*p, f + ".path", c.path);
      } else {
        Error(f + ".path", "a clip names its file");
        ok = false;
      }
      if (auto l = v.find("length"); l != v.end()) {
        At(f + ".length");
        ok = ParseFloat(*l, ctx_, c.length) && ok;
      }
      if (!ok) return;
    } else if (!ReadPath(v, f, c.path)) {
      return;
    }
    info_.clips.push_back(std::move(c));
  }

  Engine& engine_;
  // Must stay declared before ctx_: members are built in this order, and ctx_ is constructed from
  // the catalog.
  NoCatalog catalog_;
  ParseContext ctx_;
  BuildInfo& info_;
};

}  // namespace

bool BuildInfo::HasTexture(const std::string& name) const {
  return HasName(textures, name);
}
bool BuildInfo::HasSprite(const std::string& name) const {
  return HasName(sprites, name);
}
bool BuildInfo::HasMaterial(const std::string& name) const {
  return HasName(materials, name);
}
bool BuildInfo::HasClip(const std::string& name) const {
  return HasName(clips, name);
}
// Narrower than being listed in scenes: true only for a listed scene whose file was found inside
// the folder during parsing.
bool BuildInfo::HasSceneFile(const std::string& name) const {
  return std::find(sceneFiles.begin(), sceneFiles.end(), name) != sceneFiles.end();
}

// Looks at the text alone and never at the disk. Accepts parts joined by single forward slashes,
// such as "ui/button", and refuses an empty path, a leading or trailing slash, and the parts "."
// and "..".
bool IsSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  // A backslash separates folders on Windows, where the split on '/' below would miss it, and a
  // null character would end the path early in C file calls.
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  // Takes one part per round. For "a//b" the first part is "a" and start becomes 2; the next slash
  // is at 2 as well, so the second part is empty and the path is refused.
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

// On failure why holds the reason without the path. The optional missing flag separates an absent
// file from an unreadable one, so a caller can accept the first and report the second.
std::optional<Json> ReadJsonAt(const std::string& path, const JsonLimits& limits, std::string& why,
                               bool* missing) {
  if (missing) *missing = false;
  if (!FileExists(path)) {
    if (missing) *missing = true;
    why = "the file is missing";
    return std::nullopt;
  }
  std::string error;
  std::optional<Json> doc = ReadJsonFile(path, &error, limits);
  if (doc) return doc;
  // The reader names the path first; callers name the file their own way.
  if (error.compare(0, path.size(), path) == 0) {
    // For the path c/build.json, an error "c/build.json: bad token" becomes "malformed JSON: bad
    // token", and "c/build.json is too large" becomes "the file is too large".
    const std::string rest = error.substr(path.size());
    why = rest.compare(0, 2, ": ") == 0 ? "malformed JSON: " + rest.substr(2) : "the file" + rest;
  } else {
    why = error;
  }
  return std::nullopt;
}

std::optional<Json> ReadContentJson(const std::string& dir, const std::string& file,
                                    const JsonLimits& limits, std::string& why, bool* missing) {
  const std::string path = dir + "/" + file;
  // A file that exists but lies outside the folder is flagged as missing, so callers treat it like
  // an absent one. A file that does not exist goes on to ReadJsonAt, which words that case.
  if (FileExists(path) && !IsInsideFolder(dir, path)) {
    if (missing) *missing = true;
    why = "the file is outside the content folder";
    return std::nullopt;
  }
  return ReadJsonAt(path, limits, why, missing);
}

// Returns true when this call found no fault. Messages are appended to errors, and info may be
// partly filled when the result is false.
bool ParseBuildFile(const std::string& dir, Engine& engine, const ComponentRegistry& registry,
                    BuildInfo& info, std::vector<std::string>& errors, const JsonLimits& limits) {
  std::string why;
  bool missing = false;
  std::optional<Json> doc = ReadContentJson(dir, kBuildFile, limits, why, &missing);
  // Without a build file there is nothing to check, so this is the one fault that ends the call
  // early.
  if (!doc) {
    errors.push_back(std::string(kBuildFile) + ": " +
                     (missing ? "cannot read " + dir + "/" + kBuildFile : why));
    return false;
  }
  BuildParser parser(engine, registry, info);
  parser.Parse(*doc, dir);
  std::vector<std::string> found = parser.TakeErrors();
  // The settings file is optional: when it is missing, nothing is reported and info.settings stays
  // as it was. ReadContentJson sets the missing flag anew on each call, so the value left from
  // build.json does not matter.
  std::optional<Json> settings = ReadContentJson(dir, "settings.json", limits, why, &missing);
  if (settings && !settings->is_object()) {
    found.push_back("settings.json: expected an object of settings");
  } else if (settings) {
    info.settings = std::move(*settings);
  } else if (!missing) {
    found.push_back("settings.json: " + why);
  }
  // The faults are gathered apart from errors so that the result depends on this call alone, even
  // if the caller's list already held messages.
  errors.insert(errors.end(), found.begin(), found.end());
  return found.empty();
}

// Textures go in first because sprites and materials keep what FindTexture returns for them. It
// reports nothing itself and relies on the names having been checked by ParseBuildFile.
void RegisterAssets(const BuildInfo& info, Engine& engine) {
  AssetLibrary& lib = engine.Assets();
  for (const TextureEntry& t : info.textures)
    lib.AddTexture(Texture{t.name, t.path, t.width, t.height});
  for (const SpriteEntry& s : info.sprites) {
    Sprite sprite;
    sprite.name = s.name;
    sprite.texture = lib.FindTexture(s.texture);
    // A size from the build file wins. Otherwise a 64 by 32 texture gives a sprite of 64 by 32
    // pixels, and with no texture found the default of Sprite stays.
    if (s.hasSize) {
      sprite.sizePixels = s.size;
    } else if (sprite.texture) {
      sprite.sizePixels = Vector2(static_cast<float>(sprite.texture->width),
                                  static_cast<float>(sprite.texture->height));
    }
    sprite.pivot = s.pivot;
    sprite.pixelsPerUnit = s.pixelsPerUnit;
    lib.AddSprite(std::move(sprite));
  }
  for (const MaterialEntry& m : info.materials) {
    Material mat;
    mat.name = m.name;
    mat.shader = m.shader;
    mat.color = m.color;
    // An empty name means the material has no texture, so no lookup is made.
    mat.mainTexture = m.texture.empty() ? nullptr : lib.FindTexture(m.texture);
    mat.floats = m.floats;
    lib.AddMaterial(std::move(mat));
  }
  for (const ClipEntry& c : info.clips) engine.Audio().AddClip(AudioClip{c.name, c.path, c.length});
}

// Adds one message for each file that is absent or outside the folder. Sprites need no pass of
// their own: one given as a path has a texture entry, and its file is reported under
// assets.textures.
void CheckAssetFiles(const std::string& dir, const BuildInfo& info,
                     std::vector<std::string>& errors) {
  auto check = [&](const std::string& field, const std::string& path) {
    // A texture may be declared without a file, which is not a fault.
    if (path.empty()) return;
    const std::string full = dir + "/" + path;
    if (!FileExists(full) || !IsInsideFolder(dir, full)) {
      errors.push_back(
          Location{kBuildFile, "", "", field}.Format("file " + Quoted(path) + " not found"));
    }
  };
  for (const TextureEntry& t : info.textures) check("assets.textures." + t.name, t.path);
  for (const ClipEntry& c : info.clips) check("assets.clips." + c.name, c.path);
}

std::vector<std::string> ListTemplates(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  // The error_code overloads keep file system errors from throwing. A missing templates folder
  // gives an empty list, and an error while walking ends the loop with the names found so far.
  std::error_code ec;
  const fs::path root = fs::path(dir) / "templates";
  if (!fs::is_directory(root, ec)) return names;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != ".json" || !it->is_regular_file(ec)) continue;
    // The name is the path below templates without its extension: templates/ui/button.json becomes
    // "ui/button". generic_string writes forward slashes on each platform, which
    // IsSafeRelativePath needs, as it refuses backslashes.
    fs::path rel = p.lexically_relative(root);
    rel.replace_extension();
    const std::string name = rel.generic_string();
    if (IsSafeRelativePath(name)) names.push_back(name);
  }
  // Directory iteration has no fixed order, so sorting gives the same list for the same files on
  // each run.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform::content_detail
