// Raycaster: the look-at probe — every frame the view ray from the screen's centre decides, by the
// hit object's tag and the tool in hand, which offer (outline, button, hint) the player gets.
#pragma once

#include <string>

#include "game/core/game_data.h"
#include "platform/fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"
#include "platform/scene/ref.h"

class GameManager;
class ObjectMover;
class UIManager;

// The probe on the player. Offers are switched off once per look-away (the isDisabled latch):
// every row that shows something clears the latch, and the first frame without a useful target
// runs DisableThings. Moving the view straight from one target to another switches the first
// target's offer off before the second one's goes on.
class Raycaster : public platform::Component {
 public:
  float raycastDistance = 100.0f;
  platform::LayerMask hitLayers = platform::LayerMask::Everything();
  // Whether trigger colliders stop the ray. Off: a carried bucket or washer (a trigger while it is
  // carried) never hides what lies behind it.
  bool hitTriggers = false;
  bool isDisabled = false;  // the offers-off latch

  void Update() override;
  // Switches every offer off (does nothing while the latch is set).
  void DisableThings();

  static void Describe(platform::ClassBuilder<Raycaster>& b);

 private:
  // What the probe offers on its current target.
  enum class Offer {
    None,
    Computer,
    Sink,
    ToolToPick,
    Bucket,
    Washer,
    Hint,
    DeadBody,
    PackedDeadBody,
    Throw,
    StartMission,
    Stain,
    ToolWash,
    Trash
  };

  // The rows tried for every tool; false when none matched.
  bool ApplyAnyToolRow(GameManager& gm, platform::SceneObject& x);
  void ApplyHandRow(GameManager& gm, platform::SceneObject& x);
  void ApplyBodyRow(GameManager& gm, platform::SceneObject& x);
  void ApplyVehicleRow(GameManager& gm, platform::SceneObject& x);
  void ApplyMovableRow(GameManager& gm, platform::SceneObject& x, bool washer);
  void ApplyCleaningToolRow(GameManager& gm, platform::SceneObject& x);
  void ApplyTrashBinRow(GameManager& gm, platform::SceneObject& x);
  // The stain offer of the sponge, mop or washer; false when x has no stain to clean.
  bool OfferStain(GameManager& gm, platform::SceneObject& x);
  // The bucket offer of the sponge or mop: washing the tool, and changing dirty water.
  void OfferToolWash(GameManager& gm, const platform::SceneObject& bucket, bool mop);

  // Called before a row switches an offer on: when the view moved on from the last target, its
  // offer goes off first (all of it when the kind of offer or the tool changed, only the old
  // target's own highlight when the same offer moves to another object).
  void BeginOffer(GameManager& gm, platform::SceneObject& x, Offer offer);
  // Called after a row switched an offer on: the latch is clear.
  void Offered(platform::SceneObject& x, Offer offer);
  // The hint text; with a tag, "ToolInfo" names it.
  void ShowHint(const std::string& text, const char* toolInfoTag);
  // Writes "ToolInfo" when it holds something else (it is read far more often than it changes).
  void SetToolInfo(const std::string& tag);
  // The bucket's water is dirty (the scene controller's bucket, else x's own).
  static bool BucketIsDirty(const GameManager& gm, const platform::SceneObject& x);
  // The tail of DisableThings: bodies, truck, carrying buttons, "ToolInfo".
  void DisableBodiesAndCarrying(GameManager* gm);

  // The scene singletons, looked up again only while missing.
  GameManager* Manager();
  UIManager* Ui();
  ObjectMover* Mover();

  platform::Ref<GameManager> manager_;
  platform::Ref<UIManager> ui_;
  platform::Ref<ObjectMover> mover_;
  platform::Ref<platform::SceneObject> offered_;  // the target of the offer that is up
  Offer offeredKind_ = Offer::None;
  Tools offeredTool_ = Tools::Hand;
};
