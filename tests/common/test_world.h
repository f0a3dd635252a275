// TestWorld: a fixture that owns a fresh engine per test and steps it at a fixed rate.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"

namespace crewtest {

// A fresh engine with the log kept quiet; tick helpers at a fixed step.
class TestWorld : public ::testing::Test {
 protected:
  TestWorld() : TestWorld(std::string()) {}
  // An engine on dataFolder (a test's own temporary folder); empty: no data folder.
  explicit TestWorld(const std::string& dataFolder)
      : engine(
            platform::EngineOptions{.dataFolder = dataFolder, .echoLog = false, .randomSeed = 7}) {}

  // Objects go before the fixture's own members (traces the components write to).
  void TearDown() override { engine.DestroyAll(); }

  // Runs n frames of dt seconds each.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Tick(dt);
  }
  // Runs frames until at least seconds of real time have passed.
  void Seconds(float seconds, float dt = 1.0f / 60.0f) {
    const int n = static_cast<int>(seconds / dt + 0.5f);
    Frames(n, dt);
  }
  platform::SceneObject& Make(const std::string& name, platform::SceneObject* parent = nullptr) {
    return engine.CreateObject(name, parent);
  }

  platform::Engine engine;
};

// Collects a trace of named events, shared by the recording components of a test.
struct Trace {
  std::vector<std::string> events;
  void Add(std::string e) { events.push_back(std::move(e)); }
  std::string Joined() const {
    std::string out;
    for (const auto& e : events) {
      if (!out.empty()) out += ' ';
      out += e;
    }
    return out;
  }
  void Clear() { events.clear(); }
};

// Records every lifecycle hook as "<tag>.<Hook>"; an optional callback runs in each Update.
class LifecycleRecorder : public platform::Component {
 public:
  LifecycleRecorder(Trace& t, std::string tag) : trace(t), tag(std::move(tag)) {}
  void Awake() override { trace.Add(tag + ".Awake"); }
  void OnEnable() override { trace.Add(tag + ".OnEnable"); }
  void Start() override { trace.Add(tag + ".Start"); }
  void Update() override {
    trace.Add(tag + ".Update");
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { trace.Add(tag + ".OnDisable"); }
  void OnDestroy() override { trace.Add(tag + ".OnDestroy"); }
  Trace& trace;
  std::string tag;
  std::function<void()> onUpdate;
};

}  // namespace crewtest
