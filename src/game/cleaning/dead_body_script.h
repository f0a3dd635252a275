// DeadBodyScript: a body in a mission — unpacked (tracked by its object id) or packed (listed in
// the game record's packed bodies).
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

// One body, unpacked or packed. An unpacked body stores "packed" under its object id +
// "_DeadBody"; a packed body keeps the id it is given (its unpacked body's id + "_Packed").
class DeadBodyScript : public platform::Component {
 public:
  bool isPacked = false;
  platform::Ref<platform::SceneObject> Arrow;
  platform::Ref<platform::SceneObject> SenseObj;
  std::string objectID;
  platform::Ref<platform::SceneObject> _PackedBody;  // where its packed body goes, and how turned

  // The suffix of a packed body's id after its unpacked body's id.
  static constexpr const char* kPackedSuffix = "_Packed";

  void OnEnable() override;  // unpacked: id, failure flag, load

  void SetId(int index);
  void Collect();
  std::string GenerateUniqueObjectID() const;
  void LoadProgress();
  void SaveProgress();
  void ResetProgress();

  static void Describe(platform::ClassBuilder<DeadBodyScript>& b);

 private:
  std::string Key() const;
  void WarnIfIdShared();
};
