// AdWorld: an engine whose outside services are the scriptable fakes (ad network with its
// consent module, mediation, analytics), answering through the engine's main-thread queue (so
// an answer arrives in the next frame, as from a real service), with the internet reachable,
// 4 GB of memory, the ad settings of a test run and every log line kept.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/temp_folder.h"
#include "common/test_world.h"
#include "platform/app/application.h"
#include "platform/app/settings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/fakes.h"
#include "platform/services/service_set.h"

namespace crewtest {

// A script of a fake service with the changes made by change, e.g.
// Scripted<FakeAdScript>([](auto& s) { s.fills = false; }).
template <class Script, class Change>
Script Scripted(Change change) {
  Script script;
  change(script);
  return script;
}

// The ad world's own data folder (the controllers write the event log), made before its engine
// and removed after it.
struct AdWorldFolder {
  TempFolder adFolder;
};

class AdWorld : protected AdWorldFolder, public TestWorld {
 protected:
  static constexpr const char* kSdkKey = "test-sdk-key-9f8e7d6c5b4a";

  AdWorld() : TestWorld(adFolder.Path()) {
    engine.App().SetReachabilityOverride(
        platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine.App().SetSystemMemoryOverride(4096);
    // The sink may outlive the fixture's members (the engine goes last), so it owns the list.
    engine.GetLog().AddSink(
        [kept = lines](const platform::LogLine& line) { kept->push_back(line); });
    platform::services::ServiceSet& services = engine.Context<platform::services::ServiceSet>();
    services.ads = network;
    services.mediation = mediation;
    services.analytics = analytics;
    engine.GetSettings().Merge(platform::Json::parse(R"({"ads": {
      "testMode": false,
      "primary": {
        "units": {"Banner": ["banner-1", "banner-2"], "MediumRectangle": ["rect-1"],
                  "RightMediumRectangle": ["right-1"], "AppOpen": ["open-1", "open-2"],
                  "Interstitial": ["inter-1"], "Rewarded": ["reward-1"],
                  "RewardedInterstitial": ["rinter-1"]},
        "testDeviceHashes": ["0123456789abcdef0123456789abcdef"]},
      "mediation": {
        "sdkKey": "test-sdk-key-9f8e7d6c5b4a",
        "units": {"Banner": "m-banner", "MediumRectangle": "m-mrec", "AppOpen": "m-open",
                  "Interstitial": "m-inter", "Rewarded": "m-reward"}}}})"));
  }

  // True when some line written since the test began contains text.
  bool Logged(std::string_view text) const { return Count(text) > 0; }
  std::size_t Count(std::string_view text) const {
    std::size_t n = 0;
    for (const platform::LogLine& line : *lines) n += line.text.find(text) != std::string::npos;
    return n;
  }
  // The analytics events of one name, in order.
  std::vector<platform::services::AnalyticsEvent> EventsNamed(const std::string& name) const {
    std::vector<platform::services::AnalyticsEvent> out;
    for (const auto& event : analytics->Events()) {
      if (event.name == name) out.push_back(event);
    }
    return out;
  }
  // Runs frames until the fake has received one more call starting with prefix (at most
  // limit seconds of game time); returns the game time that took, or a negative value.
  template <class Fake>
  double SecondsUntilNextCall(const Fake& fake, std::string_view prefix, double limit = 200.0,
                              float dt = 0.05f) {
    const std::size_t before = fake.Calls().Count(prefix);
    const double start = engine.GetTime().time;
    while (engine.GetTime().time - start < limit) {
      engine.Tick(dt);
      if (fake.Calls().Count(prefix) > before) return engine.GetTime().time - start;
    }
    return -1.0;
  }

  std::shared_ptr<platform::services::FakeAdNetwork> network =
      std::make_shared<platform::services::FakeAdNetwork>(&engine.MainThread());
  std::shared_ptr<platform::services::FakeMediation> mediation =
      std::make_shared<platform::services::FakeMediation>(&engine.MainThread());
  std::shared_ptr<platform::services::FakeAnalytics> analytics =
      std::make_shared<platform::services::FakeAnalytics>(&engine.MainThread());
  std::shared_ptr<std::vector<platform::LogLine>> lines =
      std::make_shared<std::vector<platform::LogLine>>();
};

}  // namespace crewtest
