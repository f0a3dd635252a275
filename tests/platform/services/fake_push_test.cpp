/*
 * Raises a token and a message on the push fake and checks that subscribers get both at the drain,
 * not before. The call log is then searched entry by entry, so that a token written into it would
 * fail the test.
 */
#include "platform/services/fake_push.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app/main_thread.h"

namespace platform::services {
namespace {

TEST(FakePushTest, TokenAndMessagesReachSubscribersButTheTokenIsNotRecorded) {
  MainThreadQueue queue;
  FakePush push(&queue);
  std::string token;
  std::string from;
  push.onTokenReceived.ConnectUnowned([&](const PushToken& t) { token = t.token; });
  push.onMessageReceived.ConnectUnowned([&](const PushMessage& m) { from = m.from; });
  push.RaiseToken("tok-123");
  PushMessage message;
  message.from = "sender-1";
  push.RaiseMessage(message);
  EXPECT_TRUE(token.empty());
  queue.Drain();
  EXPECT_EQ(token, "tok-123");
  EXPECT_EQ(from, "sender-1");
  for (const auto& call : push.Calls().All()) {
    EXPECT_EQ(call.find("tok-123"), std::string::npos) << call;
  }
}

}  // namespace
}  // namespace platform::services
