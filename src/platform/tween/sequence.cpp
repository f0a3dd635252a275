/*
 * Lays tweens and callbacks out on a timeline and plays them by moving a head along it. The handle
 * methods at the end work out an insertion time for SequenceCore, which adds entries and stretches
 * its duration until the sequence has started. From then on the base class calls Render, which
 * maps eased progress to timeline seconds, and Sweep brings nested tweens there through their own
 * Goto, so a sequence inside a sequence plays the same way.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <limits>

#include "platform/tween/tween_core.h"

namespace platform {
namespace detail {

bool SequenceCore::Editable() {
  if (killed) return false;
  if (started) {
    Warn("Sequence: items cannot be added once the sequence has started");
    return false;
  }
  return true;
}

bool SequenceCore::AddTween(double insertAt, const std::shared_ptr<TweenCore>& tween,
                            const std::shared_ptr<TweenCore>& self) {
  if (!Editable() || !tween) return false;
  if (tween.get() == this || tween->nested || tween->started || tween->killed) {
    Warn(
        "Sequence: a tween that has started, was killed or is already in a sequence cannot be "
        "added");
    return false;
  }
  if (tween->Infinite()) {
    Warn("Sequence: a nested tween cannot loop forever; it plays once");
    // Must come before FullDuration is read below, or the sequence itself would become infinitely
    // long.
    tween->loops = 1;
  }
  tween->nested = true;
  tween->parent = self;
  insertAt = std::max(0.0, insertAt);
  lastInsert = insertAt;
  // lastInsert leaves the delay out, so a joined tween is not shifted by it. Inserted at 2 with a
  // delay of 0.5 and two loops of 1 s, a tween starts at 2.5 and stretches the sequence to 4.5.
  const double at = insertAt + std::max(0.0f, tween->delay);
  items_.push_back(Item{at, tween, {}});
  duration = std::max(duration, static_cast<float>(at + tween->FullDuration()));
  return true;
}

bool SequenceCore::AddCallback(double at, std::function<void()> fn) {
  if (!Editable()) return false;
  at = std::max(0.0, at);
  lastInsert = at;
  items_.push_back(Item{at, nullptr, std::move(fn)});
  duration = std::max(duration, static_cast<float>(at));
  return true;
}

bool SequenceCore::AddInterval(double seconds) {
  if (!Editable()) return false;
  // Join after an interval lands at its beginning, Append at its end: adding 2 to a length of 3
  // gives 3 and 5.
  lastInsert = duration;
  duration += static_cast<float>(std::max(0.0, seconds));
  return true;
}

// A matching nested sequence is killed whole and counts once; one that does not match is searched
// further.
int SequenceCore::KillNested(const std::function<bool(const TweenCore&)>& match, bool complete) {
  int count = 0;
  for (Item& item : items_) {
    if (!item.tween || item.tween->killed || item.tween->TargetGone()) continue;
    if (match(*item.tween)) {
      item.tween->Kill(complete);
      ++count;
    } else {
      count += item.tween->KillNested(match, complete);
    }
  }
  return count;
}

void SequenceCore::VisitNested(const std::function<void(const TweenCore&)>& fn) const {
  for (const Item& item : items_) {
    if (!item.tween) continue;
    fn(*item.tween);
    item.tween->VisitNested(fn);
  }
}

void SequenceCore::Release() {
  TweenCore::Release();
  std::vector<Item> items;
  items.swap(items_);
  for (Item& item : items) {
    if (item.tween) item.tween->Release();
  }
}

void SequenceCore::Render(int leg, double e) {
  const double to = e * static_cast<double>(duration);
  if (leg != leg_) {
    // A new loop that starts over: put everything back (silently), then play from the top.
    if (leg_ >= 0 && leg > leg_ && loopType != LoopType::Yoyo) {
      Sweep(head_, 0.0, false);
      if (killed) return;
      // Below zero, so that the next sweep also covers callbacks placed at 0.
      head_ = -1.0;
    }
    leg_ = leg;
  }
  // Callbacks fire while playing, forwards or (in the backward legs of a yoyo) backwards, but
  // not while the timeline is being rewound.
  const bool playingBackwards = loopType == LoopType::Yoyo && leg % 2 == 1;
  Sweep(head_, to, to >= head_ || playingBackwards);
}

// Forward steps cover times after `from` up to and including `to`; backward ones include `to` but
// not `from`. A callback on the border of two steps thus fires once: going 1 to 2 and then 2 to 3,
// one at 2 fires in the first step only. Entries run in insertion order, not time order, and
// fireCallbacks affects callback entries only.
void SequenceCore::Sweep(double from, double to, bool fireCallbacks) {
  // Items cannot be added once the sequence runs, so indices stay valid across callbacks.
  if (to >= from) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const Item& item = items_[i];
      if (item.callback) {
        if (fireCallbacks && from < item.at && item.at <= to) {
          const auto fn = item.callback;
          fn();
          if (killed || TargetGone()) return;
        }
        continue;
      }
      TweenCore& t = *item.tween;
      if (t.killed || (to < item.at && !t.started)) continue;
      const double local = std::clamp(to - item.at, 0.0, t.FullDuration());
      // Spares a finished tween from writing again each frame. The started test matters at the
      // exact start, where local and position are both 0 but the tween still has to begin.
      if (t.started && local == t.position) continue;
      t.Goto(local);
      if (killed || TargetGone()) return;
    }
  } else {
    // Reverse order lets the earlier added of two tweens on one object write last, so its value
    // stands.
    for (std::size_t i = items_.size(); i-- > 0;) {
      const Item& item = items_[i];
      if (item.callback) {
        if (fireCallbacks && to <= item.at && item.at < from) {
          const auto fn = item.callback;
          fn();
          if (killed || TargetGone()) return;
        }
        continue;
      }
      TweenCore& t = *item.tween;
      if (t.killed || !t.started) continue;
      const double local = std::clamp(to - item.at, 0.0, t.FullDuration());
      if (local == t.position) continue;
      t.Goto(local);
      if (killed || TargetGone()) return;
    }
  }
  head_ = to;
}

}  // namespace detail

// --- Sequence handle -----------------------------------------------------------------------------

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

detail::SequenceCore* Sequence::Timeline() const {
  // The cast holds because a Sequence is either empty or built from a SequenceCore; null stays
  // null.
  return static_cast<detail::SequenceCore*>(core_.get());
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* s = Timeline()) s->AddTween(s->duration, tween.Core(), core_);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = Timeline()) s->AddTween(s->lastInsert, tween.Core(), core_);
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (auto* s = Timeline()) s->AddTween(at, tween.Core(), core_);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = Timeline()) s->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* s = Timeline()) s->AddCallback(s->duration, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (auto* s = Timeline()) s->AddCallback(at, std::move(fn));
  return *this;
}

}  // namespace platform
