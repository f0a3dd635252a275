// BuildCatalog: what checking a scene or template may look up, from the build file (its layers,
// tags, assets and settings) and then from the engine.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/content/content_files.h"
#include "platform/content/parse_context.h"

namespace platform {

class Engine;

namespace content_detail {

// The catalog of one content folder: the build file's layers, tags and assets, then the
// engine's own; templates are known by their files, less those with faults.
class BuildCatalog final : public ContentCatalog {
 public:
  BuildCatalog(Engine& engine, const BuildInfo& info, std::string dir,
               const std::set<std::string>& brokenTemplates);

  int LayerIndex(std::string_view name) const override;
  bool IsTag(std::string_view tag) const override;
  std::string CheckAsset(AssetKind kind, const std::string& name) const override;
  // The data folder's settings (merged into the engine at load) win over the content's own.
  const Json* Setting(std::string_view key) const override;

 private:
  Engine& engine_;
  const BuildInfo& info_;
  std::string dir_;
  const std::set<std::string>& broken_;
};

}  // namespace content_detail
}  // namespace platform
