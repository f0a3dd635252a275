/*
 * Builds tweens as shared cores, keeps them in one list in creation order and steps that list once
 * per frame. The factory methods differ mainly in the getter, setter and target they choose; they
 * pass through Add, which fills in the common settings and returns a handle sharing the core.
 * Advance moves each running core forward, and the core writes its value back through the setter.
 * Kills only mark a core as finished, and entries leave the list in the closing pass of Advance,
 * so callbacks may make or kill tweens while the list is being walked.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_core.h"

namespace platform {

namespace {

using detail::TweenCore;

// Interpolation per value type: Mix between start and end at eased progress e (which may leave
// 0..1 for back and elastic eases), and Shift by `loops` whole changes for incremental loops.
float Mix(float a, float b, double e) {
  // e is not clamped, so an overshooting ease carries past the end: from 0 to 10 at e = 1.1 gives
  // 11.
  return a + (b - a) * static_cast<float>(e);
}
Vector3 Mix(const Vector3& a, const Vector3& b, double e) {
  return a + (b - a) * static_cast<float>(e);
}
Color Mix(const Color& a, const Color& b, double e) {
  return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)};
}
Quaternion Mix(const Quaternion& a, const Quaternion& b, double e) {
  // glm's slerp flips the sign when needed, so this is the short way round.
  return glm::normalize(glm::slerp(a, b, static_cast<float>(e)));
}

// Moves v on by whole start-to-end changes: with a = 2, b = 5 and loops = 3 it adds 9.
float Shift(float v, float a, float b, int loops) {
  return v + (b - a) * static_cast<float>(loops);
}
Vector3 Shift(const Vector3& v, const Vector3& a, const Vector3& b, int loops) {
  return v + (b - a) * static_cast<float>(loops);
}
Color Shift(const Color& v, const Color& a, const Color& b, int loops) {
  return {Shift(v.r, a.r, b.r, loops), Shift(v.g, a.g, b.g, loops), Shift(v.b, a.b, b.b, loops),
          Shift(v.a, a.a, b.a, loops)};
}
// Rotations cannot be added like numbers, so the step from a to b is found as one turn, its angle
// is multiplied by loops, and the result is applied in front of v. A step of 90 degrees with loops
// = 3 turns v by 270.
Quaternion Shift(const Quaternion& v, const Quaternion& a, const Quaternion& b, int loops) {
  Quaternion step = glm::normalize(b * glm::inverse(a));
  // q and -q are the same rotation; the one with w >= 0 has an angle of at most 180 degrees, so
  // repeated loops turn the same short way as Mix.
  if (step.w < 0.0f) step = -step;
  const float angle = glm::angle(step);
  // An angle this close to zero gives no dependable axis, and there is nothing to repeat anyway.
  if (angle < 1e-6f) return v;
  return glm::normalize(glm::angleAxis(angle * static_cast<float>(loops), glm::axis(step)) * v);
}

// A tween of one value reached through a getter and a setter.
template <class T>
class ValueCore final : public TweenCore {
 public:
  // Both ends hold `to` for now; the real start is read later, in Startup, so it reflects the
  // value at that moment and not at creation.
  ValueCore(std::function<T()> get, std::function<void(T)> set, const T& to)
      : get_(std::move(get)), set_(std::move(set)), start_(to), end_(to) {}

  // Turns the tween round: the value given as the end becomes the start, and the current value
  // becomes the end. With the property at 3 and an end of 10, it jumps to 10 at once and then runs
  // back to 3. The order matters: end_ must be saved before it is overwritten, and the getter read
  // before the setter changes the value. Writing the start at once also lets a later Startup read
  // it back.
  bool ApplyFrom() override {
    if (!get_ || !set_) return false;
    start_ = end_;
    end_ = get_();
    set_(start_);
    return true;
  }

 protected:
  void Startup() override {
    if (get_) start_ = get_();
  }
  void Render(int leg, double e) override {
    // The setter is empty after Release, so a late render does nothing.
    if (!set_) return;
    // The ends are written exactly, not computed.
    T v = e == 1.0 ? end_ : e == 0.0 ? start_ : Mix(start_, end_, e);
    // Each finished leg adds one whole change: from 0 to 10 with leg = 2, halfway through gives 5
    // + 20 = 25.
    if (loopType == LoopType::Incremental && leg > 0) v = Shift(v, start_, end_, leg);
    set_(v);
  }
  // Drops both functions along with whatever they captured, since a handle may keep the core
  // itself alive much longer.
  void Release() override {
    TweenCore::Release();
    get_ = nullptr;
    set_ = nullptr;
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T start_;
  T end_;
};

// Callers name T themselves, which lets their lambdas convert to std::function; T could not be
// deduced from a lambda.
template <class T>
std::shared_ptr<TweenCore> MakeValue(std::function<T()> get, std::function<void(T)> set,
                                     const T& to) {
  return std::make_shared<ValueCore<T>>(std::move(get), std::move(set), to);
}

// Getter and setter of one axis of a vector-valued transform property.
template <class Get, class Set>
std::shared_ptr<TweenCore> MakeAxis(Get get, Set set, int axis, float to) {
  return MakeValue<float>([get, axis] { return get()[axis]; },
                          [get, set, axis](float v) {
                            // The whole vector is read again on each write and one axis replaced,
                            // so tweens on different axes of the same property can run together
                            // without undoing each other.
                            Vector3 p = get();
                            p[axis] = v;
                            set(p);
                          },
                          to);
}

}  // namespace

TweenManager::TweenManager(Engine& engine)
    : engine_(engine), context_(std::make_shared<detail::TweenContext>()) {
  context_->log = &engine_.GetLog();
}

TweenManager::~TweenManager() {
  // Handles may outlive the engine; what they point at is finished.
  for (const auto& t : tweens_) {
    if (t->nested) continue;
    t->killed = true;
    t->Release();
  }
}

// --- frame step ----------------------------------------------------------------------------------

void TweenManager::Advance() {
  // A callback that calls Advance again returns here; an inner run would erase entries while the
  // outer loop still counts on its indexes.
  if (advancing_) return;
  advancing_ = true;
  const Time& time = engine_.GetTime();
  // Tweens made by callbacks land past `count` and wait for the next frame.
  const std::size_t count = tweens_.size();
  // Walks by index because a callback may add tweens and make the vector reallocate, which would
  // break iterators and references.
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenCore> t = tweens_[i];  // kept alive through its callbacks
    // Flags are read at each tween's turn, so one killed by an earlier callback in this step no
    // longer runs.
    if (t->killed || t->complete || t->nested || t->paused) continue;
    // This must come before the core advances: the transform setters hold a bare object pointer
    // and may not be called once the object is gone.
    if (t->TargetGone()) {
      t->killed = true;
      continue;
    }
    t->Advance(t->unscaled ? time.unscaledDeltaTime : time.deltaTime);
  }
  // remove_if keeps the survivors in order, which preserves the rule that the later tween wins. It
  // tests each entry exactly once, so the Release inside the test runs once per finished tween.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<TweenCore>& t) {
                                 // Leaves without Release, because the sequence still needs its
                                 // getter and setter.
                                 if (t->nested) return true;  // its sequence drives it now
                                 if (!t->killed && !t->complete) return false;
                                 t->Release();
                                 return true;
                               }),
                tweens_.end());
  advancing_ = false;
}

// --- making tweens -------------------------------------------------------------------------------

Tween TweenManager::Add(std::shared_ptr<TweenCore> core, float duration, const Tracked* target) {
  // A negative duration becomes 0, and so does NaN, because std::max returns its first argument
  // when the comparison is false.
  core->duration = std::max(0.0f, duration);
  // The ease is copied now, so a later SetDefaultEase does not change tweens that already exist.
  core->ease = defaultEase_;
  core->context = context_;
  if (target) core->SetTarget(*target);
  // The list and the returned handle share ownership, so the tween runs on even if the caller
  // drops the handle.
  tweens_.push_back(core);
  return Tween(std::move(core));
}

Tween TweenManager::Move(SceneObject& target, const Vector3& to, float duration) {
  SceneObject* o = &target;
  // The object is passed as the target too, which ties the tween's life to it and lets Kill and
  // CountFor find it.
  return Add(
      MakeValue<Vector3>([o] { return o->Position(); }, [o](Vector3 v) { o->SetPosition(v); }, to),
      duration, o);
}

Tween TweenManager::MoveX(SceneObject& target, float to, float duration) {
  SceneObject* o = &target;
  return Add(
      MakeAxis([o] { return o->Position(); }, [o](const Vector3& v) { o->SetPosition(v); }, 0, to),
      duration, o);
}

Tween TweenManager::MoveY(SceneObject& target, float to, float duration) {
  SceneObject* o = &target;
  return Add(
      MakeAxis([o] { return o->Position(); }, [o](const Vector3& v) { o->SetPosition(v); }, 1, to),
      duration, o);
}

Tween TweenManager::MoveZ(SceneObject& target, float to, float duration) {
  SceneObject* o = &target;
  return Add(
      MakeAxis([o] { return o->Position(); }, [o](const Vector3& v) { o->SetPosition(v); }, 2, to),
      duration, o);
}

// Reads and writes are relative to the parent, so a moving parent carries the object along,
// whereas Move keeps writing a world position.
Tween TweenManager::LocalMove(SceneObject& target, const Vector3& to, float duration) {
  SceneObject* o = &target;
  return Add(MakeValue<Vector3>([o] { return o->LocalPosition(); },
                                [o](Vector3 v) { o->SetLocalPosition(v); }, to),
             duration, o);
}

Tween TweenManager::LocalMoveX(SceneObject& target, float to, float duration) {
  SceneObject* o = &target;
  return Add(MakeAxis([o] { return o->LocalPosition(); },
                      [o](const Vector3& v) { o->SetLocalPosition(v); }, 0, to),
             duration, o);
}

Tween TweenManager::LocalMoveY(SceneObject& target, float to, float duration) {
  SceneObject* o = &target;
  return Add(MakeAxis([o] { return o->LocalPosition(); },
                      [o](const Vector3& v) { o->SetLocalPosition(v); }, 1, to),
             duration, o);
}

Tween TweenManager::LocalMoveZ(SceneObject& target, float to, float duration) {
  SceneObject* o = &target;
  return Add(MakeAxis([o] { return o->LocalPosition(); },
                      [o](const Vector3& v) { o->SetLocalPosition(v); }, 2, to),
             duration, o);
}

// The angles become a single quaternion, so whole turns are lost: from no rotation, 270 degrees on
// one axis turns 90 the other way, and 360 does not turn at all.
Tween TweenManager::Rotate(SceneObject& target, const Vector3& eulerTo, float duration) {
  SceneObject* o = &target;
  return Add(
      MakeValue<Quaternion>([o] { return o->Rotation(); }, [o](Quaternion q) { o->SetRotation(q); },
                            EulerToQuaternion(eulerTo)),
      duration, o);
}

Tween TweenManager::LocalRotate(SceneObject& target, const Vector3& eulerTo, float duration) {
  SceneObject* o = &target;
  return Add(MakeValue<Quaternion>([o] { return o->LocalRotation(); },
                                   [o](Quaternion q) { o->SetLocalRotation(q); },
                                   EulerToQuaternion(eulerTo)),
             duration, o);
}

Tween TweenManager::Scale(SceneObject& target, const Vector3& to, float duration) {
  SceneObject* o = &target;
  return Add(MakeValue<Vector3>([o] { return o->LocalScale(); },
                                [o](Vector3 v) { o->SetLocalScale(v); }, to),
             duration, o);
}

// Each axis still starts from its own scale: (1, 2, 1) to 2 passes (1.5, 2, 1.5) at the halfway
// value.
Tween TweenManager::Scale(SceneObject& target, float uniform, float duration) {
  return Scale(target, Vector3(uniform, uniform, uniform), duration);
}

Tween TweenManager::ScaleX(SceneObject& target, float to, float duration) {
  SceneObject* o = &target;
  return Add(MakeAxis([o] { return o->LocalScale(); },
                      [o](const Vector3& v) { o->SetLocalScale(v); }, 0, to),
             duration, o);
}

Tween TweenManager::ScaleY(SceneObject& target, float to, float duration) {
  SceneObject* o = &target;
  return Add(MakeAxis([o] { return o->LocalScale(); },
                      [o](const Vector3& v) { o->SetLocalScale(v); }, 1, to),
             duration, o);
}

Tween TweenManager::ScaleZ(SceneObject& target, float to, float duration) {
  SceneObject* o = &target;
  return Add(MakeAxis([o] { return o->LocalScale(); },
                      [o](const Vector3& v) { o->SetLocalScale(v); }, 2, to),
             duration, o);
}

// With no target, Kill by target and CountFor do not see this tween until one is set on its
// handle.
Tween TweenManager::To(std::function<float()> get, std::function<void(float)> set, float to,
                       float duration) {
  return Add(MakeValue<float>(std::move(get), std::move(set), to), duration, nullptr);
}

Tween TweenManager::To(std::function<Vector3()> get, std::function<void(Vector3)> set,
                       const Vector3& to, float duration) {
  return Add(MakeValue<Vector3>(std::move(get), std::move(set), to), duration, nullptr);
}

Tween TweenManager::To(std::function<Color()> get, std::function<void(Color)> set, const Color& to,
                       float duration) {
  return Add(MakeValue<Color>(std::move(get), std::move(set), to), duration, nullptr);
}

// The target only decides lifetime and matching; get and set need not touch it.
Tween TweenManager::To(const Tracked& target, std::function<float()> get,
                       std::function<void(float)> set, float to, float duration) {
  return Add(MakeValue<float>(std::move(get), std::move(set), to), duration, &target);
}

Tween TweenManager::To(const Tracked& target, std::function<Vector3()> get,
                       std::function<void(Vector3)> set, const Vector3& to, float duration) {
  return Add(MakeValue<Vector3>(std::move(get), std::move(set), to), duration, &target);
}

Tween TweenManager::To(const Tracked& target, std::function<Color()> get,
                       std::function<void(Color)> set, const Color& to, float duration) {
  return Add(MakeValue<Color>(std::move(get), std::move(set), to), duration, &target);
}

Tween TweenManager::Fade(const Tracked& target, std::function<Color()> get,
                         std::function<void(Color)> set, float toAlpha, float duration) {
  auto alpha = [get] { return get().a; };
  // get is copied into both functions, as the write needs the current colour to put the new alpha
  // into.
  auto write = [get, set](float a) {
    Color c = get();
    c.a = a;
    set(c);
  };
  return Add(MakeValue<float>(std::move(alpha), std::move(write), toAlpha), duration, &target);
}

Tween TweenManager::Number(float from, float to, float duration,
                           std::function<void(float)> onValue) {
  // Getter and setter must see the same number, and std::function copies its captures, so it lives
  // behind a shared pointer. It starts at `from`, which is what Startup reads.
  auto value = std::make_shared<float>(from);
  auto write = [value, onValue = std::move(onValue)](float v) {
    *value = v;
    if (onValue) onValue(v);
  };
  return Add(MakeValue<float>([value] { return *value; }, std::move(write), to), duration, nullptr);
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  Tween t = Add(std::make_shared<detail::IntervalCore>(), delay, nullptr);
  // Overrides the default ease that Add has just set. fn hangs on completion, so killing the tween
  // without completing it cancels the call.
  t.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
  return t;
}

Sequence TweenManager::CreateSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  Add(core, 0.0f, nullptr);
  // Must follow Add, which would overwrite it with the default ease.
  core->ease = Ease::Linear;
  return Sequence(std::move(core));
}

// --- control -------------------------------------------------------------------------------------

int TweenManager::KillMatching(const std::function<bool(const TweenCore&)>& match, bool complete) {
  int count = 0;
  // Completing may fire callbacks that make tweens; those are left alone.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::shared_ptr<TweenCore> t = tweens_[i];
    // Nested cores are reached through their sequence below, so none is handled twice; finished
    // ones merely wait for Advance to drop them.
    if (t->nested || !t->Active()) continue;
    // A matching sequence is killed whole and counts as one, whatever it holds; its children are
    // searched only when the sequence itself does not match.
    if (match(*t)) {
      t->Kill(complete);
      ++count;
    } else {
      count += t->KillNested(match, complete);
    }
  }
  return count;
}

int TweenManager::Kill(const Tracked& target, bool complete) {
  const Tracked* key = &target;
  // Compares addresses only and never reads the target; hasTarget keeps tweens without one from
  // matching.
  return KillMatching([key](const TweenCore& t) { return t.hasTarget && t.targetKey == key; },
                      complete);
}

int TweenManager::Kill(std::string_view id, bool complete) {
  // Tweens without an id never match, so an empty id kills nothing.
  return KillMatching([id](const TweenCore& t) { return !t.id.empty() && t.id == id; }, complete);
}

void TweenManager::KillAll(bool complete) {
  KillMatching([](const TweenCore&) { return true; }, complete);
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(),
                    [](const std::shared_ptr<TweenCore>& t) { return !t->nested && t->Active(); }));
}

std::size_t TweenManager::CountFor(const Tracked& target) const {
  const Tracked* key = &target;
  std::size_t count = 0;
  // Tests each child too, so a finished one inside a running sequence is not counted. A sequence
  // on this target with two running children on it counts 3 here, while Kill would report 1.
  const auto visit = [&](const TweenCore& t) {
    if (t.hasTarget && t.targetKey == key && t.Active()) ++count;
  };
  for (const auto& t : tweens_) {
    if (t->nested || !t->Active()) continue;
    visit(*t);
    t->VisitNested(visit);
  }
  return count;
}

}  // namespace platform
