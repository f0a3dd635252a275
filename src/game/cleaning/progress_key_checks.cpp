/*
 * Warns in the engine's log when stored progress could get mixed up: one check remembers who last
 * used each key, the other looks for an empty tool id.
 */
#include "game/cleaning/progress_key_checks.h"

#include <map>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace {

// The component that last took each key, per engine.
struct ProgressKeyOwners {
  std::map<std::string, platform::Ref<platform::Component>, std::less<>> owners;
};

}  // namespace

void NoteProgressKey(platform::Component& owner, const std::string& key) {
  platform::Engine& engine = owner.GetEngine();
  // operator[] adds an empty slot for a key not seen before, so the first owner never triggers the
  // warning.
  platform::Ref<platform::Component>& slot = engine.Context<ProgressKeyOwners>().owners[key];
  if (platform::Component* other = slot.Get(); other != nullptr && other != &owner) {
    engine.GetLog().Warning("\"" + other->Object().Path() + "\" and \"" + owner.Object().Path() +
                            "\" share the stored key \"" + key +
                            "\": give them distinct names, positions or object ids");
  }
  // Runs after a warning too, so a third component on the key is compared with the second, not the
  // first.
  slot.Reset(&owner);
}

void CheckToolId(platform::Component& tool, const std::string& toolID) {
  if (!toolID.empty()) return;
  tool.GetEngine().GetLog().Warning(
      "The tool on \"" + tool.Object().Path() +
      "\" has no toolID: its dirt is stored under \"_Dirtiness\", shared with any other tool "
      "without one");
}
