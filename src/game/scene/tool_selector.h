// ToolSelector: the player's hand and tool animations, the carried bucket and washer, and the
// textures of the tools in use.
#pragma once

#include <vector>

#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {
class Animator;
}  // namespace platform

// Drives the animation bools and triggers the tool scripts ask for, and applies the equipped
// products' textures to the tool models.
class ToolSelector : public platform::Component {
 public:
  platform::Ref<platform::Animator> _handsAnimator;
  platform::Ref<platform::Animator> _mopAnimator;
  platform::Ref<platform::Animator> _washerAnimator;
  platform::Ref<platform::SceneObject> WaterBucket;
  platform::Ref<platform::SceneObject> Washer;
  platform::Ref<platform::SceneObject> Sponge;
  platform::Ref<platform::SceneObject> Mop;
  platform::Ref<platform::SceneObject> TrashBin;
  platform::Ref<platform::SceneObject> WaterBucketObj;
  platform::Ref<platform::SceneObject> WasherObj;
  std::vector<const platform::Texture*> SpongeTextures;
  std::vector<const platform::Texture*> MopTextures;
  std::vector<const platform::Texture*> TrashBinTextures;
  std::vector<const platform::Texture*> WaterBucketTextures;
  std::vector<const platform::Texture*> WasherTextures;

  void Start() override;  // applies the five textures

  void SetSpongeTexture();
  void SetMopTexture();
  void SetTrashBinTexture();
  void SetWasherTexture();
  void SetBucketTexture();
  void ResetAnimStates();
  void SetHands();
  void PickSponge();
  void PickMop();
  void PickTrash();
  void PickWaterBucket();
  void PickWasher();
  void EnableWasher();
  void DoSponge();
  void StopSponge();
  void DoMop();
  void StopMop();
  void DoWash();
  void StopWash();
  void WashSponge();
  void WashMop();
  void Trash();

  static void Describe(platform::ClassBuilder<ToolSelector>& b);

 private:
  // The first shared material of model's renderer takes textures[index] (nothing when either is
  // missing).
  void ApplyTexture(const platform::Ref<platform::SceneObject>& model,
                    const std::vector<const platform::Texture*>& textures, int index);
  // A carried movable object is put away: the mover lets go of it and it is hidden.
  void PutAway(const platform::Ref<platform::SceneObject>& carried);
  // The object comes to the player and the mover picks it up.
  void Carry(const platform::Ref<platform::SceneObject>& object, bool washer);
};
