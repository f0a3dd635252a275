// Push messaging: what FCM logs of tokens and messages (never a token), the dependency check,
// and its handlers attached once however many FCM components a run has.
#include "game/analytics/fcm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "common/game_world.h"
#include "platform/services/fake_push.h"
#include "platform/services/service_set.h"

namespace {

using platform::LogLevel;
using platform::services::DependencyStatus;
using platform::services::FakePush;
using platform::services::PushMessage;

// A message from a sender, with the other fields as given.
PushMessage From(std::string from, std::string title = "") {
  PushMessage message;
  message.from = std::move(from);
  message.title = std::move(title);
  return message;
}

class FcmTest : public crewtest::GameWorld {
 protected:
  FcmTest() { engine->Context<platform::services::ServiceSet>().push = push; }

  FCM& Make(const std::string& name = "FCM") {
    return engine->CreateObject(name).AddComponent<FCM>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(1.0f / 60.0f);
  }
  std::size_t Lines(const std::string& text) const {
    std::size_t n = 0;
    for (const platform::LogLine& line : engine->GetLog().Lines()) {
      n += line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return n;
  }

  std::shared_ptr<FakePush> push = std::make_shared<FakePush>(&engine->MainThread());
};

TEST_F(FcmTest, ATokenIsLoggedWithoutItsValueAndAMessageWithItsSender) {
  Make();
  Frames(2);  // started; the dependency check answered
  EXPECT_TRUE(push->Calls().Contains("DefaultApp"));
  const std::string token = "c0ffee00c0ffee00c0ffee00c0ffee00";
  push->RaiseToken(token);
  push->RaiseMessage(From("/topics/news", "Hi"));
  Frames(1);
  EXPECT_EQ(Lines("Received Registration Token: "), 1u);
  EXPECT_EQ(Lines(token), 0u) << "the token never reaches the log";
  EXPECT_TRUE(Log().Contains("Received a new message from: /topics/news", LogLevel::Info));
}

TEST_F(FcmTest, MissingDependenciesAreAnErrorAndTheHandlersAreStillAttached) {
  push->dependencyStatus = DependencyStatus::UnavailableMissing;
  Make();
  Frames(2);
  EXPECT_TRUE(Log().Contains("UnavailableMissing", LogLevel::Error));
  EXPECT_FALSE(push->Calls().Contains("DefaultApp"));
  push->RaiseMessage(From("sender"));
  Frames(1);
  EXPECT_EQ(Lines("Received a new message from: sender"), 1u);
}

// A second FCM (say in a scene loaded again) adds no second pair of handlers; once the first is
// gone, the next one takes over, so messages are still logged exactly once.
TEST_F(FcmTest, HandlersAreAttachedOnceWhateverTheNumberOfComponents) {
  FCM& first = Make("First");
  Make("Second");
  Frames(2);
  push->RaiseToken("t");
  push->RaiseMessage(From("a"));
  Frames(1);
  EXPECT_EQ(Lines("Received Registration Token: "), 1u);
  EXPECT_EQ(Lines("Received a new message from: a"), 1u);

  engine->Destroy(&first.Object());
  Make("Third");
  Frames(2);
  push->RaiseMessage(From("b"));
  Frames(1);
  EXPECT_EQ(Lines("Received a new message from: b"), 1u);
}

TEST_F(FcmTest, WithoutAPushServiceTheRunSaysSoOnce) {
  engine->Context<platform::services::ServiceSet>().push.reset();
  Make("First");
  Make("Second");
  Frames(2);
  EXPECT_EQ(Lines("no push messaging service"), 1u);
}

}  // namespace
