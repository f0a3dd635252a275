// Event bindings in content files: calls bound to UI events, action lists and single calls, the
// arguments they pass, and the faults of a call.
#include "platform/content/field_events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/content_test_support.h"
#include "platform/content/registry.h"
#include "platform/content/scene_loader.h"

namespace {

using contenttest::BigCounter;
using contenttest::OneBox;
using contenttest::Probe;
using platform::ClassBuilder;

// Bound methods taking integers narrower than int.
class Dial : public platform::Component {
 public:
  // An int, wider than either parameter, so it holds both 255 and -32768 unchanged. It starts at
  // -1, a value neither test call passes, to tell a call that arrived from one that did not.
  int notch = -1;
  void Turn(std::uint8_t n) { notch = n; }
  void Nudge(short n) { notch = n; }
  // Content can call a method only by a name bound here; a name that is not bound is refused when
  // the scene is checked.
  static void Describe(ClassBuilder<Dial>& b) {
    b.Method("Turn", &Dial::Turn).Method("Nudge", &Dial::Nudge);
  }
};

// Adds Dial to the types ContentWorld already registers, among them the Probe that holds the calls
// and the Counter that receives them.
class FieldEventsTest : public contenttest::ContentWorld {
 protected:
  FieldEventsTest() { registry.Register<Dial>("Dial"); }
};

// Follows the value in Box from 1 through each kind of binding, then destroys Box to see what is
// left of the calls.
TEST_F(FieldEventsTest, EventBindingsCallTheBoundMethodsWithTheirArguments) {
  // Ui is listed before Box, so its calls name an object that comes later in the file. They ask
  // for a "Counter" while Box has a BigCounter: a derived component satisfies a call to its base,
  // but Double needs the derived name.
  content.Scene("Main", R"({"objects": [
    {"name": "Ui", "components": [{"type": "Probe",
      "onClick": [{"target": "@Box", "component": "Counter", "method": "Add", "arg": 3},
                  {"target": "@Box", "component": "Counter", "method": "Say", "arg": "hi"}],
      "onToggle": [{"target": "@Box", "component": "Counter", "method": "SetFlag"},
                   {"target": "@Box", "component": "Counter", "method": "Add", "arg": 100}],
      "onSlide": [{"target": "@Box", "component": "Counter", "method": "SetLevel"}],
      "actions": [{"target": "@Box", "component": "Counter", "method": "Add", "arg": 5},
                  {"target": "@Box", "component": "BigCounter", "method": "Double"}],
      "steps": [{"target": "@Box", "component": "Counter", "method": "Say", "arg": "step"}]}]},
    {"name": "Box", "components": [{"type": "BigCounter", "value": 1}]}
  ]})");
  content.Build({"Main"});
  LoadBuild();
  ASSERT_TRUE(engine.Scenes().LoadNow("Main"));
  Probe* p = Get<Probe>("Ui");
  BigCounter* box = Get<BigCounter>("Box");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->calls, 0) << "loading calls nothing";

  // The click adds the fixed 3 to the starting value 1.
  p->onClick.Emit();
  EXPECT_EQ(box->value, 4);
  EXPECT_EQ(box->said, "hi");
  // SetFlag has no "arg" and receives the event's true. Add has one and receives 100, even though
  // the event carries a bool.
  p->onToggle.Emit(true);
  EXPECT_TRUE(box->flag) << "no fixed argument: the toggle's value is passed on";
  EXPECT_EQ(box->value, 104) << "a fixed argument wins over the event's value";
  p->onSlide.Emit(0.25f);
  EXPECT_EQ(box->level, 0.25f);
  ASSERT_EQ(p->actions.Count(), 2u);
  p->actions.Invoke();
  // Starting from 104, Add 5 gives 109 and Double gives 218. The other order would give 213.
  EXPECT_EQ(box->value, 218) << "calls run in the listed order";
  EXPECT_EQ(p->actions.Calls()[0].method, "Add");
  // The argument is stored in a variant, and std::get throws unless an int is what it holds, so
  // this checks the type as well as the value.
  EXPECT_EQ(std::get<int>(p->actions.Calls()[0].arg), 5);
  ASSERT_EQ(p->steps.size(), 1u) << "a plain list of calls works the same way";
  // Invoke returns whether the call reached its target; after Box is destroyed the same kind of
  // call returns false.
  EXPECT_TRUE(p->steps[0].Invoke());
  EXPECT_EQ(box->said, "step");

  // From here on the box pointer must not be used. Ui is a separate object, so p stays valid.
  engine.Destroy(At("Box"));
  // The frame lets the destruction finish before the bindings are checked.
  Frames(1);
  EXPECT_TRUE(p->onClick.Empty()) << "bindings belong to their target and go with it";
  p->onClick.Emit();
  // The action list keeps its entries after the target is gone, unlike onClick, which is now
  // empty. Running it must do no harm, and the next line reads an entry from it.
  p->actions.Invoke();
  EXPECT_FALSE(p->actions.Calls()[0].Invoke()) << "a call to a destroyed target does nothing";
}

// A broken scene and the parts its message must name.
// Each message names the call's field, down to the key at fault.
TEST_F(FieldEventsTest, FaultyCallsAreRefused) {
  const std::string file = "scenes/Bad.json";
  // OneBox puts the listed components on World/Box, so the Probe calls a component on its own
  // object. The number cases matter because a plain conversion would change the value silently: as
  // a uint8_t, 256 becomes 0 and -1 becomes 255.
  ExpectRefused(
      {{"unknown method",
        OneBox(
            R"({"type": "Probe", "onClick": [{"target": "@World/Box", "component": "Counter", "method": "Explode"}]}, {"type": "Counter"})"),
        {},
        {file, "World/Box: Probe.onClick[0].method:", "no bindable method \"Explode\"", "Add"}},
       {"method with a wrong argument type",
        OneBox(
            R"({"type": "Probe", "onClick": [{"target": "@World/Box", "component": "Counter", "method": "Add", "arg": "three"}]}, {"type": "Counter"})"),
        {},
        {file, "World/Box: Probe.onClick[0].arg:", "Add takes an int"}},
       {"method needing an argument",
        OneBox(
            R"({"type": "Probe", "actions": [{"target": "@World/Box", "component": "Counter", "method": "Say"}]}, {"type": "Counter"})"),
        {},
        {file, "World/Box: Probe.actions[0].arg:", "Say needs an argument (string)"}},
       {"argument for a method without one",
        OneBox(
            R"({"type": "Probe", "actions": [{"target": "@World/Box", "component": "Counter", "method": "Reset", "arg": 1}]}, {"type": "Counter"})"),
        {},
        {file, "World/Box: Probe.actions[0].arg:", "Reset takes no argument"}},
       {"an argument too large for the parameter",
        OneBox(
            R"({"type": "Probe", "onClick": [{"target": "@World/Box", "component": "Dial", "method": "Turn", "arg": 256}]}, {"type": "Dial"})"),
        {},
        {file, "World/Box: Probe.onClick[0].arg: Turn takes an int in 0..255, got 256"}},
       {"a negative argument for an unsigned parameter",
        OneBox(
            R"({"type": "Probe", "actions": [{"target": "@World/Box", "component": "Dial", "method": "Turn", "arg": -1}]}, {"type": "Dial"})"),
        {},
        {file, "World/Box: Probe.actions[0].arg: Turn takes an int in 0..255, got -1"}},
       {"beyond a short",
        OneBox(
            R"({"type": "Probe", "actions": [{"target": "@World/Box", "component": "Dial", "method": "Nudge", "arg": 40000}]}, {"type": "Dial"})"),
        {},
        {file, "Nudge takes an int in -32768..32767, got 40000"}},
       {"an unknown key of a call",
        OneBox(
            R"({"type": "Probe", "actions": [{"target": "@World/Box", "component": "Dial", "method": "Turn", "arg": 1, "when": 2}]}, {"type": "Dial"})"),
        {},
        {file, "World/Box: Probe.actions[0].when: unknown key of a call"}}});
}

// Complements the refused 256 and 40000: the last values inside the limits must be accepted and
// passed on unchanged.
TEST_F(FieldEventsTest, ArgumentsAtTheEdgesOfANarrowParameterArrive) {
  // One call goes through the action list and the other through the plain list, so both ways of
  // holding calls carry narrow arguments.
  content.Scene("Main", OneBox(R"({"type": "Probe", "actions": [
      {"target": "@World/Box", "component": "Dial", "method": "Turn", "arg": 255}],
      "steps": [{"target": "@World/Box", "component": "Dial", "method": "Nudge", "arg": -32768}]},
      {"type": "Dial"})"));
  content.Build({"Main"});
  LoadBuild();
  ASSERT_TRUE(engine.Scenes().LoadNow("Main")) << LogText();
  Probe* p = Get<Probe>("World/Box");
  Dial* dial = Get<Dial>("World/Box");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(dial, nullptr);
  p->actions.Invoke();
  EXPECT_EQ(dial->notch, 255);
  ASSERT_EQ(p->steps.size(), 1u);
  p->steps[0].Invoke();
  // Replaces the 255 left by Turn, so the value can only have come from Nudge, with its sign kept.
  EXPECT_EQ(dial->notch, -32768);
}

}  // namespace
