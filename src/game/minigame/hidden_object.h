// HiddenObject: one item hidden in an evidence-hunt picture, found by tapping it.
#pragma once

#include <string>

#include "platform/fwd.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace platform {
class Random;
struct Sprite;
}  // namespace platform

// On each item of a level (with a collider for taps and a sprite renderer). A tap is a press
// and a release over the item with the pointer kept within the tap distance (PanZoom::TapSlop)
// and no second finger on the screen meanwhile; a drag that starts on an item pans the view and
// finds nothing.
class HiddenObject : public platform::Component {
 public:
  std::string m_ObjectName;                      // items are matched by this name
  platform::Ref<platform::SceneObject> outline;  // a highlight sprite, hidden on creation
  bool m_CanDetect = true;                       // not found yet

  // The generator shared by every item of one engine (GenerateRandomName draws from it).
  static platform::Random& random(platform::Engine& engine);

  void Awake() override;  // hides the outline
  void OnMouseDown() override;
  void OnMouseUpAsButton() override;

  // The find: when the item can still be found and its name is listed, it flies to its entry.
  void Find();
  // The item's own picture (its sprite renderer's), or null.
  const platform::Sprite* GetSprite() const;
  // Five characters from A-Z and 0-9.
  std::string GenerateRandomName();

  static void Describe(platform::ClassBuilder<HiddenObject>& b);

 private:
  platform::Routine FollowPress();
  platform::RoutineHandle press_;
  platform::Vector2 pressAt_{0, 0};
  float travel_ = 0.0f;      // farthest the pointer went from pressAt_, in pixels
  bool twoFingers_ = false;  // a second finger was down during the press
};
