// BloodStainScript: one blood stain, a sprite whose opacity is its dirtiness; tracked by its
// object id so that cleaning survives a restart.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {
class SpriteRenderer;
}  // namespace platform

// A stain: fades under the sponge, mop or washer, undetectable once cleaned. Its opacity is
// stored under its object id + "_Cleanliness" on every change.
class BloodStainScript : public platform::Component {
 public:
  static constexpr float kCleanedThreshold = 0.05f;
  // What cleaning stores at most for a stain it has cleaned away, until the stain is reported.
  static constexpr float kUnreportedAlpha = 0.001f;

  platform::Ref<platform::SceneObject> Arrow;     // optional guide arrow
  platform::Ref<platform::SceneObject> SenseObj;  // optional cleaner-sense marker
  platform::Ref<platform::SpriteRenderer> objectSprite;
  platform::Ref<platform::SceneObject> Highlighter;
  float cleaningRate = 0.1f;
  float dirtinessModifier = 1.0f;
  std::string objectID;

  void Start() override;  // colour, id, failure flag, load, cleaned or arrow

  // One cleaning step of this frame's game time; the opacity removed.
  float Clean(float cleaningPower);
  // Opacity at or below the threshold.
  bool IsCleaned() const;
  // True once MakeObjectUndetectable has run (the stain has been reported as removed).
  bool IsUndetectable() const { return undetectable_; }
  void MakeObjectUndetectable();
  // Sets the opacity (clamped to 0..1; not a number reads as 1), keeping the sprite's colour.
  void SetObjectAlpha(float alpha);
  float Alpha() const { return alpha_; }
  void ResetObject();

  std::string GenerateUniqueObjectID() const;
  void LoadProgress();
  void SaveProgress();
  void ResetProgress();

  static void Describe(platform::ClassBuilder<BloodStainScript>& b);

 private:
  std::string Key() const;

  float alpha_ = 1.0f;
  bool undetectable_ = false;
  bool reportedModifier_ = false;
};
