/*
 * Collects calls under a mutex and runs them outside it, one batch per Drain.
 */
#include "platform/app/main_thread.h"

#include <iterator>
#include <utility>

namespace platform {

void MainThreadQueue::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(fn));
}

std::size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping empties the queue at once, so the calls run unlocked and may Post without
    // deadlocking.
    batch.swap(pending_);
  }
  std::size_t ran = 0;
  try {
    for (; ran < batch.size(); ++ran) batch[ran]();
  } catch (...) {
    // Put back what did not run, ahead of anything posted meanwhile.
    std::lock_guard lock(mutex_);
    // The + 1 leaves out the call that threw: when the second of five throws, ran is 1 and calls
    // three to five return.
    pending_.insert(pending_.begin(), std::make_move_iterator(batch.begin() + ran + 1),
                    std::make_move_iterator(batch.end()));
    throw;
  }
  return ran;
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace platform
