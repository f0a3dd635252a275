// TweenManager: runs the engine's tweens and sequences.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"

namespace platform {

class Engine;
class SceneObject;
class Tracked;

namespace detail {
class TweenCore;
struct TweenContext;
}  // namespace detail

// Owns and advances every running tween (engine.Tweens()). Tweens made here start with the
// default ease (OutQuad unless changed) and play once on scaled time; configure them by chaining
// on the returned handle: `Tweens().Move(obj, to, 0.5f).SetEase(Ease::InOutQuad).OnComplete(f)`.
//
// Tweens on one target may overlap; nothing kills an earlier one. They advance in creation
// order, so where two write the same value the later one wins. Callbacks may make and kill
// tweens freely: new ones advance from the next frame, killed ones are dropped at the end of the
// step.
class TweenManager {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Frame step: advance tweens by scaled (or, for unscaled tweens, real) time.
  void Advance();

  // --- transform tweens (the object is the target) -------------------------------------------
  // World position.
  Tween Move(SceneObject& target, const Vector3& to, float duration);
  Tween MoveX(SceneObject& target, float to, float duration);
  Tween MoveY(SceneObject& target, float to, float duration);
  Tween MoveZ(SceneObject& target, float to, float duration);
  // Position relative to the parent.
  Tween LocalMove(SceneObject& target, const Vector3& to, float duration);
  Tween LocalMoveX(SceneObject& target, float to, float duration);
  Tween LocalMoveY(SceneObject& target, float to, float duration);
  Tween LocalMoveZ(SceneObject& target, float to, float duration);
  // World rotation to the given Euler angles (degrees), the shortest way round.
  Tween Rotate(SceneObject& target, const Vector3& eulerTo, float duration);
  // Local rotation to the given Euler angles (degrees), the shortest way round.
  Tween LocalRotate(SceneObject& target, const Vector3& eulerTo, float duration);
  // Local scale.
  Tween Scale(SceneObject& target, const Vector3& to, float duration);
  Tween Scale(SceneObject& target, float uniform, float duration);
  Tween ScaleX(SceneObject& target, float to, float duration);
  Tween ScaleY(SceneObject& target, float to, float duration);
  Tween ScaleZ(SceneObject& target, float to, float duration);

  // --- generic tweens ---------------------------------------------------------------------------
  // Tweens whatever get/set reach. Without a target the caller keeps get/set valid for the
  // tween's life (or kills it); with one, the tween dies with the target.
  Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
  Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& to,
           float duration);
  Tween To(std::function<Color()> get, std::function<void(Color)> set, const Color& to,
           float duration);
  Tween To(const Tracked& target, std::function<float()> get, std::function<void(float)> set,
           float to, float duration);
  Tween To(const Tracked& target, std::function<Vector3()> get, std::function<void(Vector3)> set,
           const Vector3& to, float duration);
  Tween To(const Tracked& target, std::function<Color()> get, std::function<void(Color)> set,
           const Color& to, float duration);
  // Tweens only the alpha of a colour (images and sprite renderers build their fades on it); the
  // colour is read again on every write, so its other channels are left alone.
  Tween Fade(const Tracked& target, std::function<Color()> get, std::function<void(Color)> set,
             float toAlpha, float duration);
  // A number from `from` to `to`, handed to onValue on every frame it changes.
  Tween Number(float from, float to, float duration, std::function<void(float)> onValue);
  // Calls fn once after `delay` seconds, on real time unless ignoreTimeScale is false. Not tied
  // to any object unless given a target with SetTarget.
  Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
  // An empty sequence to fill with Append/Join/Insert (Linear ease).
  Sequence CreateSequence();

  // --- control ----------------------------------------------------------------------------------
  // Kills every tween whose target is `target` (nested ones included); returns how many. With
  // complete they jump to their end first and fire their completion.
  int Kill(const Tracked& target, bool complete = false);
  // Kills every tween with this id (see Tween::SetId).
  int Kill(std::string_view id, bool complete = false);
  void KillAll(bool complete = false);
  // Running top-level tweens and sequences (nested ones count as part of their sequence).
  std::size_t ActiveCount() const;
  // Running tweens on this target, nested ones included.
  std::size_t CountFor(const Tracked& target) const;

  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  Ease DefaultEase() const { return defaultEase_; }

 private:
  Tween Add(std::shared_ptr<detail::TweenCore> core, float duration, const Tracked* target);
  int KillMatching(const std::function<bool(const detail::TweenCore&)>& match, bool complete);

  Engine& engine_;
  std::shared_ptr<detail::TweenContext> context_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;  // creation order
  Ease defaultEase_ = Ease::OutQuad;
  bool advancing_ = false;
};

}  // namespace platform
