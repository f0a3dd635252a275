/*
 * Exercises a queue that takes calls from other threads and runs them on the thread that drains
 * it. Calls run in posting order, and Drain returns how many it ran. The tests also fix what
 * happens to calls posted during a drain and to those left behind by an exception.
 */
#include "platform/app/main_thread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(MainThreadQueueTest, CrossThreadPostsRunOnlyOnDrainInOrder) {
  MainThreadQueue queue;
  std::vector<int> ran;  // touched only by the calls, which run on this thread
  std::thread poster([&] {
    // i is captured by value because the call runs after the loop has ended.
    for (int i = 0; i < 100; ++i) queue.Post([&ran, i] { ran.push_back(i); });
  });
  // Joining first makes the pending count exact: all 100 posts are in and none has run.
  poster.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.Pending(), 100u);
  EXPECT_EQ(queue.Drain(), 100u);
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
  EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueueTest, PostsMadeWhileDrainingWaitForTheNextDrain) {
  MainThreadQueue queue;
  std::vector<std::string> ran;
  queue.Post([&] {
    ran.push_back("a");
    // "c" is posted before "b" runs, yet it belongs to the next drain. A call that reposts itself
    // therefore can't keep one drain going forever.
    queue.Post([&] { ran.push_back("c"); });
  });
  queue.Post([&] { ran.push_back("b"); });
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(MainThreadQueueTest, AThrowingCallKeepsTheRestQueuedAheadOfNewPosts) {
  MainThreadQueue queue;
  std::vector<int> ran;
  queue.Post([&] { ran.push_back(1); });
  queue.Post([&] {
    // 4 is posted while 3 is still waiting. After the throw, 3 must keep its place ahead of 4, and
    // the throwing call itself is not run again.
    queue.Post([&] { ran.push_back(4); });
    throw std::runtime_error("boom");
  });
  queue.Post([&] { ran.push_back(3); });
  EXPECT_THROW(queue.Drain(), std::runtime_error);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST(MainThreadQueueTest, PostsFromManyThreadsWhileDrainingKeepEachThreadsOrder) {
  MainThreadQueue queue;
  constexpr int kThreads = 4;
  constexpr int kPosts = 2000;
  // One list per poster. The draining thread alone appends to them, so they need no lock; order
  // between different posters is left open.
  std::vector<std::vector<int>> ran(kThreads);
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) queue.Post([&ran, t, i] { ran[t].push_back(i); });
    });
  }
  // Draining overlaps with posting and may return 0 at times, so the loop counts up to 4 * 2000 =
  // 8000 calls instead of stopping at an empty queue.
  std::size_t total = 0;
  while (total < static_cast<std::size_t>(kThreads * kPosts)) total += queue.Drain();
  for (auto& p : posters) p.join();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(ran[t].size(), static_cast<std::size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(ran[t][i], i);
  }
}

}  // namespace
}  // namespace platform
