// The content check behind `cleanup-crew validate [DIR]`.
#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace platform {

class ComponentRegistry;

// Checks the content folder dir the way the game loads it (build.json, every listed scene, every
// template) against the engine's components and those registerGame adds. Prints each warning
// ("warning: ...") and each fault on its own line and then a summary line; returns 0 when the
// content has no fault (warnings allowed), else 1.
int RunValidate(const std::string& dir, std::ostream& out,
                const std::function<void(ComponentRegistry&)>& registerGame = {});

}  // namespace platform
