// Work handed to the main thread: posted from any thread, run once per frame by the engine.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// A thread-safe queue of calls that the engine drains on the main thread once per frame.
class MainThreadQueue {
 public:
  // Any thread. The call runs on the main thread at the next Drain.
  void Post(std::function<void()> fn);
  // Main thread. Runs, in order, everything posted before this call; calls posted while draining
  // wait for the next Drain. If a call throws, the calls after it stay queued and the exception
  // goes on to the caller. Returns how many calls ran.
  std::size_t Drain();
  std::size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace platform
