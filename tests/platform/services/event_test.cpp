/*
 * Checks the order in which an event calls its handlers and how it copes with being changed or
 * destroyed by one of them. Subscribing returns a token, which unsubscribes its handler once;
 * raising works from the handlers subscribed at the start.
 */
#include "platform/services/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::services {
namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderUntilUnsubscribed) {
  Event<int> event;
  std::vector<std::string> calls;
  const EventToken a =
      event.Subscribe([&](int v) { calls.push_back(std::to_string(v).insert(0, 1, 'a')); });
  event.Subscribe([&](int v) { calls.push_back(std::to_string(v).insert(0, 1, 'b')); });
  event.Raise(1);
  EXPECT_TRUE(event.Unsubscribe(a));
  // A spent token and an empty one both report false, and "b" stays subscribed.
  EXPECT_FALSE(event.Unsubscribe(a));
  EXPECT_FALSE(event.Unsubscribe(EventToken{}));
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(EventTest, ChangingSubscriptionsDuringARaiseIsSafe) {
  Event<> event;
  std::vector<std::string> calls;
  EventToken self;
  EventToken later;
  self = event.Subscribe([&] {
    calls.push_back("self");
    event.Unsubscribe(self);   // removes itself
    event.Unsubscribe(later);  // and a handler that has not run yet
    // Added during the raise, so it first runs in the next one. The removed "later" is skipped at
    // once, even though it was subscribed when the raise began.
    event.Subscribe([&] { calls.push_back("added"); });
  });
  event.Subscribe([&] { calls.push_back("kept"); });
  later = event.Subscribe([&] { calls.push_back("later"); });

  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "kept"}));
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"kept", "added"}));
}

TEST(EventTest, AHandlerMayDestroyTheEventItRuns) {
  auto event = std::make_unique<Event<const std::string&>>();
  std::vector<std::string> calls;
  event->Subscribe([&](const std::string& s) {
    calls.push_back("first " + s);
    // The event is gone while its Raise is still running, so the rest of the raise must not touch
    // its members.
    event.reset();
  });
  event->Subscribe([&](const std::string& s) { calls.push_back("second " + s); });
  event->Raise("x");
  EXPECT_EQ(event, nullptr);
  // The raise finishes its snapshot: the second handler was subscribed when it started.
  EXPECT_EQ(calls, (std::vector<std::string>{"first x", "second x"}));
}

}  // namespace
}  // namespace platform::services
