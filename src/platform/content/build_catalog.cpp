/*
 * Answers whether a layer, tag, asset or setting named in content exists, asking both the parsed
 * build file and the engine. The build file comes first for layers, the engine for settings. The
 * BuildInfo and the set of broken templates are held by reference, so both must outlive the
 * catalog.
 */
#include "platform/content/build_catalog.h"

#include <algorithm>
#include <utility>

#include "platform/app/settings.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/io/files.h"

namespace platform::content_detail {

BuildCatalog::BuildCatalog(Engine& engine, const BuildInfo& info, std::string dir,
                           const std::set<std::string>& brokenTemplates)
    : engine_(engine), info_(info), dir_(std::move(dir)), broken_(brokenTemplates) {}

int BuildCatalog::LayerIndex(std::string_view name) const {
  if (name.empty()) return -1;
  for (const auto& [index, n] : info_.layers) {
    if (n == name) return index;
  }
  const int layer = engine_.GetLayers().NameToLayer(name);
  // A slot the build file names no longer answers to the engine's name for it: with 8 as "Ground"
  // in the build file and "Enemy" in the engine, "Enemy" gives -1.
  for (const auto& [index, n] : info_.layers) {
    if (index == layer) return -1;  // the build file renames that slot
  }
  return layer;
}

bool BuildCatalog::IsTag(std::string_view tag) const {
  // Without a tag list every tag passes; with an empty list only "Untagged" does.
  if (!info_.hasTags || tag == "Untagged") return true;
  return std::find(info_.tags.begin(), info_.tags.end(), tag) != info_.tags.end();
}

std::string BuildCatalog::CheckAsset(AssetKind kind, const std::string& name) const {
  bool known = false;
  switch (kind) {
    case AssetKind::Texture:
      known = info_.HasTexture(name) || engine_.Assets().FindTexture(name);
      break;
    case AssetKind::Sprite:
      known = info_.HasSprite(name) || engine_.Assets().FindSprite(name);
      break;
    case AssetKind::Material:
      known = info_.HasMaterial(name) || engine_.Assets().FindMaterial(name);
      break;
    case AssetKind::AudioClip:
      known = info_.HasClip(name) || engine_.Audio().FindClip(name);
      break;
    case AssetKind::Template: {
      if (!IsSafeRelativePath(name)) {
        return "template names stay inside the content folder, got " + Quoted(name);
      }
      // Tested before the file lookup, since a broken template's file may well exist and would
      // then count as known.
      if (broken_.count(name)) return "template " + Quoted(name) + " has faults of its own";
      known = FileExists(dir_ + "/templates/" + name + ".json") ||
              engine_.Templates().Find(name) != nullptr;
      break;
    }
  }
  // An empty result means the asset is known.
  if (known) return {};
  std::string message = "unknown ";
  message += AssetKindName(kind);
  message += ' ';
  message += Quoted(name);
  return message;
}

const Json* BuildCatalog::Setting(std::string_view key) const {
  if (const Json* v = engine_.GetSettings().Find(key)) return v;
  return Settings::FindIn(info_.settings, key);
}

}  // namespace platform::content_detail
