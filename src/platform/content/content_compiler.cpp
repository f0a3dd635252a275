#include "platform/content/content_compiler.h"

#include "platform/content/plan_checker.h"
#include "platform/content/reference_resolver.h"

namespace platform::content_detail {

ContentCompiler::ContentCompiler(const std::string& dir, const ComponentRegistry& registry,
                                 const ContentCatalog& catalog, const ContentLimits& limits)
    : registry_(registry), ctx_(registry, catalog), expander_(dir, limits, ctx_) {}

std::shared_ptr<ContentPlan> ContentCompiler::CompileScene(const std::string& name) {
  return Finish(expander_.ExpandScene(name, tree_));
}

std::shared_ptr<ContentPlan> ContentCompiler::CompileTemplate(const std::string& name) {
  return Finish(expander_.ExpandTemplate(name, tree_));
}

std::shared_ptr<ContentPlan> ContentCompiler::Finish(bool expanded) {
  // A file past a limit is refused with that one message: checking the part expanded so far
  // would only add noise.
  if (!expanded || expander_.Stopped()) return nullptr;
  auto plan = std::make_shared<ContentPlan>();
  PlanChecker(registry_, ctx_).CheckTree(tree_, *plan);
  ReferenceResolver(registry_, ctx_, tree_).Resolve(*plan);
  if (ctx_.ErrorCount() > 0) return nullptr;
  return plan;
}

}  // namespace platform::content_detail
