/*
 * Runs ContentLoader::ValidateAll in a throwaway engine and turns its messages and counts into
 * printed lines and an exit code.
 */
#include "platform/content/validate.h"

#include <exception>
#include <vector>

#include "platform/content/engine_components.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"

namespace platform {

int RunValidate(const std::string& dir, std::ostream& out,
                const std::function<void(ComponentRegistry&)>& registerGame) {
  // Declared outside the try, so messages gathered before an exception are still printed.
  std::vector<std::string> errors;
  ValidationReport report;
  try {
    // With no data folder, log echo off and a fixed seed, the run does not depend on the clock and
    // the log is not echoed among the printed results.
    Engine engine(EngineOptions{.dataFolder = {}, .echoLog = false, .randomSeed = 1});
    ComponentRegistry registry;
    // Components must be registered before ValidateAll, which checks the content files against
    // this registry.
    RegisterEngineComponents(registry);
    if (registerGame) registerGame(registry);
    ContentLoader loader(engine, registry, dir);
    loader.ValidateAll(errors, &report);
  } catch (const std::exception& e) {
    errors.push_back(std::string("validate: ") + e.what());
  }
  for (const std::string& w : report.warnings) out << "warning: " << w << '\n';
  for (const std::string& e : errors) out << e << '\n';
  if (errors.empty()) {
    out << "content OK: " << report.scenes << " scenes, " << report.templates << " templates in "
        << dir;
    if (!report.warnings.empty()) {
      out << " (" << report.warnings.size()
          << (report.warnings.size() == 1 ? " warning)" : " warnings)");
    }
    out << '\n';
    return 0;
  }
  out << errors.size() << (errors.size() == 1 ? " problem" : " problems") << " in " << dir << '\n';
  return 1;
}

}  // namespace platform
