// ContentCompiler: checks one content file (a scene or a template) completely and turns it into
// a plan: expand the objects, check every value, resolve every reference.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_limits.h"
#include "platform/content/content_plan.h"
#include "platform/content/node_entry.h"
#include "platform/content/object_expander.h"
#include "platform/content/parse_context.h"

namespace platform {

class ComponentRegistry;

namespace content_detail {

// Compiles one file; a compiler is used once.
class ContentCompiler {
 public:
  ContentCompiler(const std::string& dir, const ComponentRegistry& registry,
                  const ContentCatalog& catalog, const ContentLimits& limits);

  // The plan of scenes/NAME.json or templates/NAME.json; null when the file has faults.
  std::shared_ptr<ContentPlan> CompileScene(const std::string& name);
  std::shared_ptr<ContentPlan> CompileTemplate(const std::string& name);

  const std::vector<std::string>& Errors() const { return ctx_.Errors(); }
  const std::vector<std::string>& Warnings() const { return ctx_.Warnings(); }

 private:
  std::shared_ptr<ContentPlan> Finish(bool expanded);

  const ComponentRegistry& registry_;
  ParseContext ctx_;
  ObjectExpander expander_;
  NodeTree tree_;
};

}  // namespace content_detail
}  // namespace platform
