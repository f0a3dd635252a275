/*
 * Pins down how a signal calls its handlers and when it lets go of them. The first group connects
 * mostly without owners and fixes the order of calls and what happens when a handler connects,
 * disconnects, emits again or destroys the signal during an emit. The second group ties handlers
 * to components and checks that a destroyed owner is no longer called and that its handler's
 * captures are released. Release is observed through the use count of a shared pointer or an
 * expired weak pointer.
 */
#include "platform/scene/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/test_world.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

// --- the emit rules (no owners involved) ---------------------------------------------------------

TEST(SignalTest, HandlersRunInConnectionOrderUntilDisconnected) {
  Signal<int> signal;
  std::vector<std::string> calls;
  const Connection a =
      signal.ConnectUnowned([&](int v) { calls.push_back("a" + std::to_string(v)); });
  signal.ConnectUnowned([&](int v) { calls.push_back("b" + std::to_string(v)); });
  signal.Emit(1);
  EXPECT_TRUE(signal.Disconnect(a));
  // A handle works once: a second use, like an empty handle, reports false and leaves the other
  // handler connected.
  EXPECT_FALSE(signal.Disconnect(a));
  EXPECT_FALSE(signal.Disconnect(Connection{}));
  signal.Emit(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
  EXPECT_EQ(signal.Count(), 1u);
}

// Both connections are the first of their signal, so a handle that was only a count within its
// signal would match here by mistake. A handle has to be bound to the signal that gave it.
TEST(SignalTest, AHandleOfAnotherSignalDisconnectsNothing) {
  Signal<> first;
  Signal<> second;
  int calls = 0;
  const Connection a = first.ConnectUnowned([&] { ++calls; });
  second.ConnectUnowned([&] { ++calls; });
  EXPECT_FALSE(second.Disconnect(a));
  second.Emit();
  EXPECT_EQ(calls, 1);
}

TEST(SignalTest, ChangingConnectionsDuringAnEmitIsSafe) {
  Signal<> signal;
  std::vector<std::string> calls;
  Connection self;
  Connection later;
  // The handler captures both handles by reference, because they are only filled in when the
  // connect calls return.
  self = signal.ConnectUnowned([&] {
    calls.push_back("self");
    signal.Disconnect(self);   // removes itself
    signal.Disconnect(later);  // and a handler that has not run yet
    signal.ConnectUnowned([&] { calls.push_back("added"); });
  });
  signal.ConnectUnowned([&] { calls.push_back("kept"); });
  later = signal.ConnectUnowned([&] { calls.push_back("later"); });

  // A handler removed during the emit is skipped even though its turn had not come, and one added
  // during the emit waits for the next. So "later" never runs and "added" first runs in the second
  // emit, after "kept".
  signal.Emit();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "kept"}));
  calls.clear();
  signal.Emit();
  EXPECT_EQ(calls, (std::vector<std::string>{"kept", "added"}));
}

TEST(SignalTest, AHandlerThatDisconnectsItselfKeepsItsCapturesUntilItReturns) {
  Signal<> signal;
  auto note = std::make_shared<std::string>("still here");
  std::weak_ptr<std::string> watch = note;
  std::string seen;
  Connection self;
  // Moving the pointer in makes the handler its only owner, so the weak pointer expires exactly
  // when the handler's captures are destroyed.
  self = signal.ConnectUnowned([&, note = std::move(note)] {
    signal.Disconnect(self);
    seen = *note;  // the capture is alive while the handler runs
  });
  signal.Emit();
  EXPECT_EQ(seen, "still here");
  EXPECT_TRUE(watch.expired()) << "released once the handler returned";
}

TEST(SignalTest, NestedEmitsCallEachHandlerOnceMore) {
  Signal<int> signal;
  std::vector<std::string> calls;
  signal.ConnectUnowned([&](int depth) {
    calls.push_back("a" + std::to_string(depth));
    // The depth check stops the recursion after one level. The inner emit runs all handlers before
    // the outer one goes on: a0, then a1 and b1, then b0.
    if (depth == 0) signal.Emit(1);
  });
  signal.ConnectUnowned([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
  signal.Emit(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
}

TEST(SignalTest, AHandlerMayDestroyTheSignalItRuns) {
  auto signal = std::make_unique<Signal<const std::string&>>();
  std::vector<std::string> calls;
  signal->ConnectUnowned([&](const std::string& s) {
    calls.push_back("first " + s);
    // Destroys the signal while its Emit is still on the stack, so from here on Emit can rely only
    // on what it holds apart from the signal.
    signal.reset();
  });
  signal->ConnectUnowned([&](const std::string& s) { calls.push_back("second " + s); });
  signal->Emit("x");
  EXPECT_EQ(signal, nullptr);
  // The emit finishes with the handlers connected when it started.
  EXPECT_EQ(calls, (std::vector<std::string>{"first x", "second x"}));
}

TEST(SignalTest, ListenersCanBeClearedWhileContentBindingsStay) {
  Signal<> signal;
  Tracked target;
  std::vector<std::string> calls;
  signal.ConnectContentBinding(target, [&] { calls.push_back("bound"); });
  signal.ConnectUnowned([&] { calls.push_back("code"); });
  signal.Connect(target, [&] { calls.push_back("owned"); });
  // Removes handlers connected by code, with or without an owner. The binding has the same owner
  // as one of them and stays, so the kind of connection decides.
  signal.DisconnectListeners();
  signal.Emit();
  EXPECT_EQ(calls, (std::vector<std::string>{"bound"}));
}

TEST(SignalTest, ContentBindingsRunBeforeHandlersConnectedByCode) {
  Signal<> signal;
  Tracked target;
  std::vector<std::string> calls;
  bool connected = false;
  signal.ConnectUnowned([&] {
    calls.push_back("code");
    // Connected during the first emit, so it does not run in that one. In the second it runs
    // before "code", although it was connected later. The flag keeps it from being added again.
    if (!connected) signal.ConnectContentBinding(target, [&] { calls.push_back("late binding"); });
    connected = true;
  });
  signal.ConnectContentBinding(target, [&] { calls.push_back("binding"); });
  signal.Emit();
  signal.Emit();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"binding", "code", "binding", "late binding", "code"}));
}

// --- owners --------------------------------------------------------------------------------------

// A component whose subscription counts its calls (outside the component, so a wrong call after
// its destruction shows as a count) and holds a capture the test watches.
class Listener : public Component {
 public:
  // The handler becomes one more holder of the capture: a caller that keeps its own pointer sees a
  // use count of 2 while the handler exists and 1 once it is released.
  void Listen(Signal<>& signal, std::shared_ptr<int> capture, int& calls) {
    signal.Connect(*this, [&calls, capture = std::move(capture)] { ++calls; });
  }
  void OnNotice() { ++notices; }
  int notices = 0;
};

// When the listener goes, relative to the first of two emits (a frame runs between them).
enum class When { Never, Before, During, After };
// How it goes: Destroy, left queued or flushed by a frame at once, or DestroyImmediate.
enum class How { Deferred, DeferredFlushed, Immediate };

// One row of the table: how and when the owner goes, and what must hold after each emit. Being
// called and being released are separate, since a handler can stop being called before its
// captures are freed.
struct OwnerCase {
  const char* name;
  When when;
  How how;
  bool calledFirst;    // called by the first emit
  bool releasedFirst;  // its capture released by the end of the first emit
  bool calledSecond;   // called by the second emit
  bool releasedSecond;
};

class SignalOwnerTest : public crewtest::TestWorld {
 protected:
  // The immediate way destroys the whole object, the queued ways only the component. The table
  // does not pair During with DeferredFlushed, which would run a frame from inside an emit.
  void Kill(Listener* target, How how) {
    if (how == How::Immediate) {
      engine.DestroyImmediate(&target->Object());
    } else {
      engine.Destroy(target);
      if (how == How::DeferredFlushed) Frames(1);
    }
  }

  // Made afresh for each test. The base fixture is constructed before this member, so Make can be
  // used here.
  Listener* listener = &Make("Listener").AddComponent<Listener>();
};

TEST_F(SignalOwnerTest, ASubscriberDestroyedBeforeDuringOrAfterAnEmit) {
  const OwnerCase cases[] = {
      {"alive", When::Never, How::Immediate, true, false, true, false},
      {"destroyed at once before", When::Before, How::Immediate, false, true, false, true},
      {"destroyed and flushed before", When::Before, How::DeferredFlushed, false, true, false,
       true},
      // A queued Destroy leaves the owner alive until the end of the frame, like a Ref.
      {"destroy queued before", When::Before, How::Deferred, true, false, false, true},
      {"destroyed at once by an earlier handler", When::During, How::Immediate, false, true, false,
       true},
      {"destroy queued by an earlier handler", When::During, How::Deferred, true, false, false,
       true},
      {"destroyed at once after", When::After, How::Immediate, true, false, false, true},
      {"destroyed and flushed after", When::After, How::DeferredFlushed, true, false, false, true},
  };
  for (const OwnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Listener* const target = &Make("Listener").AddComponent<Listener>();
    Signal<> signal;
    bool killed = false;
    // Connected before the target, so in the During cases the owner goes just before its own
    // handler's turn. The flag is set in the first emit in every case, so the second emit never
    // kills again.
    signal.ConnectUnowned([&] {
      if (c.when == When::During && !killed) Kill(target, c.how);
      killed = true;
    });
    auto capture = std::make_shared<int>(0);
    int calls = 0;
    target->Listen(signal, capture, calls);

    if (c.when == When::Before) Kill(target, c.how);
    signal.Emit();
    EXPECT_EQ(calls, c.calledFirst ? 1 : 0);
    // A count of 1 means that only the test's own pointer is left. An owner destroyed before the
    // emit, or at once during it, has its handler released by the end of that emit.
    EXPECT_EQ(capture.use_count() == 1, c.releasedFirst);
    if (c.when == When::After) Kill(target, c.how);
    Frames(1);  // flushes a queued Destroy
    // Every owner except the living one is gone by now, so this emit must not call its handler and
    // must leave the capture released.
    signal.Emit();
    EXPECT_EQ(calls, (c.calledFirst ? 1 : 0) + (c.calledSecond ? 1 : 0));
    EXPECT_EQ(capture.use_count() == 1, c.releasedSecond);
    // The living target is removed so that it does not stay in the world for the later cases.
    if (c.when == When::Never) engine.DestroyImmediate(&target->Object());
  }
}

TEST_F(SignalOwnerTest, ADeadOwnersHandlerIsReleasedByTheNextConnect) {
  Signal<> signal;
  auto capture = std::make_shared<int>(0);
  int calls = 0;
  listener->Listen(signal, capture, calls);
  engine.DestroyImmediate(&listener->Object());
  // Destroying the owner does not reach into the signal. The dead handler keeps its capture until
  // the signal is next used, here by an unrelated connect, while Count already leaves it out.
  EXPECT_EQ(capture.use_count(), 2) << "nothing has touched the signal yet";
  EXPECT_EQ(signal.Count(), 0u) << "but it no longer counts";
  signal.ConnectUnowned([] {});
  EXPECT_EQ(capture.use_count(), 1);
}

TEST_F(SignalOwnerTest, AnOwnerGoneAlreadyConnectsNothing) {
  Signal<> signal;
  engine.DestroyImmediate(&listener->Object());
  auto capture = std::make_shared<int>(0);
  // The owner is destroyed but its memory lasts until the end of the frame, so it can still be
  // passed. The refused connect returns an empty handle and keeps no copy of the capture.
  EXPECT_FALSE(signal.Connect(*listener, [capture] {}));
  EXPECT_EQ(capture.use_count(), 1);
  EXPECT_TRUE(signal.Empty());
}

TEST_F(SignalOwnerTest, AMethodOfTheOwnerIsCalledUntilTheOwnerGoes) {
  Signal<> signal;
  // A member function can be given in place of a lambda; it is called on the owner.
  const Connection c = signal.Connect(*listener, &Listener::OnNotice);
  EXPECT_TRUE(c);
  signal.Emit();
  engine.DestroyImmediate(&listener->Object());
  signal.Emit();
  EXPECT_EQ(listener->notices, 1) << "read before the end of the frame frees the component";
  EXPECT_TRUE(signal.Empty());
}

TEST_F(SignalOwnerTest, AHandlerThatDestroysItsOwnOwnerFinishesSafely) {
  Signal<> signal;
  auto note = std::make_shared<std::string>("done");
  std::weak_ptr<std::string> watch = note;
  std::string seen;
  Listener* const self = listener;
  signal.Connect(*self, [&, self, note = std::move(note)] {
    // The owner goes while its own handler is running. The captures must outlive the call, because
    // the note is read on the next line, and the handler after this one still gets its turn.
    engine.DestroyImmediate(&self->Object());
    seen = *note;
  });
  signal.ConnectUnowned([&] { seen += " and next"; });
  signal.Emit();
  EXPECT_EQ(seen, "done and next");
  EXPECT_TRUE(watch.expired()) << "released once the handler returned";
}

}  // namespace
}  // namespace platform
