// Sequence: a tween made of other tweens and callbacks placed on a timeline.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/tween/tween.h"

namespace platform {

namespace detail {
class SequenceCore;
}  // namespace detail

// A timeline of tweens, intervals and callbacks, made with TweenManager::CreateSequence(). Items
// are laid out when added: Append puts a tween at the current end, Join beside the last one
// added, Insert at a given time; a nested tween's own delay shifts it further. Nested tweens are
// driven by the sequence (not by the manager): each one starts, reads its start values and fires
// OnStart when the play head reaches it, so a chain of moves on one object runs from the end of
// one to the next. The sequence has its own delay, loops (Yoyo plays the timeline backwards),
// ease (Linear unless set) and callbacks. Build it before it starts; it cannot be changed after.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

  // Puts the tween at the end of the timeline. The tween must not have started and must not be
  // in another sequence; endless loops play once.
  Sequence& Append(const Tween& tween);
  // Puts the tween at the same start as the item added last.
  Sequence& Join(const Tween& tween);
  // Puts the tween at `at` seconds on the timeline.
  Sequence& Insert(float at, const Tween& tween);
  // Lengthens the timeline by an empty stretch.
  Sequence& AppendInterval(float seconds);
  // A call at the current end of the timeline, or at `at` seconds.
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

  // The Tween setters, returning the sequence for further chaining.
  Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
  Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Chain(Tween::SetLoops(loops, type));
  }
  Sequence& SetUpdate(bool unscaled) { return Chain(Tween::SetUpdate(unscaled)); }
  Sequence& SetTarget(const Tracked& target) { return Chain(Tween::SetTarget(target)); }
  Sequence& SetId(std::string id) { return Chain(Tween::SetId(std::move(id))); }
  Sequence& OnStart(std::function<void()> fn) { return Chain(Tween::OnStart(std::move(fn))); }
  Sequence& OnComplete(std::function<void()> fn) { return Chain(Tween::OnComplete(std::move(fn))); }
  Sequence& OnUpdate(std::function<void()> fn) { return Chain(Tween::OnUpdate(std::move(fn))); }
  Sequence& OnStepComplete(std::function<void()> fn) {
    return Chain(Tween::OnStepComplete(std::move(fn)));
  }

 private:
  Sequence& Chain(Tween&) { return *this; }
  detail::SequenceCore* Timeline() const;
};

}  // namespace platform
