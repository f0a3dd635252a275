// The analytics wrapper: its start-up with the service, the queue before the service is ready
// (order, pace, cap), event names made fit for the service, and the revenue events.
#include "game/analytics/fb_analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/game_world.h"
#include "common/table_rows.h"
#include "platform/services/ad_network.h"
#include "platform/services/fake_analytics.h"
#include "platform/services/mediation.h"
#include "platform/services/service_set.h"

namespace {

using platform::LogLevel;
using platform::services::AnalyticsParameter;
using platform::services::DependencyStatus;
using platform::services::FakeAnalytics;
using platform::services::ServiceSet;

TEST(FbAnalyticsNames, BlanksOfAMissionNameBecomeUnderscores) {
  EXPECT_EQ(FbAnalytics::EventName("user_started_", "Blood In Kitchen"),
            "user_started_Blood_In_Kitchen");
  EXPECT_EQ(FbAnalytics::EventName("user_failed_", "Garage"), "user_failed_Garage");
  // The prefix already ends in an underscore, so the leading blank adds a second one, and the two
  // blanks in the middle give two more. The hyphen stays at this step; SanitizeEventName replaces
  // it, as the table below shows with this same string.
  EXPECT_EQ(FbAnalytics::EventName("user_completed_", " Two  Blanks-Kept"),
            "user_completed__Two__Blanks-Kept")
      << "every blank, and nothing else";
  EXPECT_EQ(FbAnalytics::EventName("user_started_", ""), "user_started_");
}

struct NameRow {
  const char* name;
  // Held as std::string because one row has a zero byte inside, where a plain C string would end.
  std::string in;
  std::string out;
};
using crewtest::PrintTo;

class SanitizedNames : public ::testing::TestWithParam<NameRow> {};

TEST_P(SanitizedNames, FitTheServicesLimits) {
  const std::string out = FbAnalytics::SanitizeEventName(GetParam().in);
  EXPECT_EQ(out, GetParam().out);
  // The limits are checked apart from the expected text, so a row whose expectation is itself too
  // long or starts with a digit fails too.
  EXPECT_LE(out.size(), FbAnalytics::kMaxEventNameLength);
  EXPECT_TRUE(std::regex_match(out, std::regex("[A-Za-z][A-Za-z0-9_]*"))) << out;
}

// For the cut rows, "user_completed_" is 15 characters, which leaves room for 25 of the 60 x's to
// make 40; the added "e_" takes 2 and leaves 38 sevens. The bytes of one UTF-8 character count
// together, so a two-byte and a three-byte character give one underscore each. The explicit length
// 7 keeps the zero byte and the d behind it in the input.
INSTANTIATE_TEST_SUITE_P(
    Table, SanitizedNames,
    ::testing::Values(
        NameRow{"Unchanged", "user_started_Blood_In_Kitchen", "user_started_Blood_In_Kitchen"},
        NameRow{"DigitsKept", "user_completed_minigame_level_0", "user_completed_minigame_level_0"},
        NameRow{"PunctuationBecomesUnderscore", "user_completed__Two__Blanks-Kept",
                "user_completed__Two__Blanks_Kept"},
        NameRow{"BlanksAndSymbols", "a b.c/d:e", "a_b_c_d_e"},
        NameRow{"ALetterFirst", "9lives", "e_9lives"},
        NameRow{"UnderscoreFirst", "_hidden", "e__hidden"}, NameRow{"Empty", "", "e_"},
        NameRow{"OneUnderscorePerCharacterOfSeveralBytes", "caf\xC3\xA9_\xE2\x82\xAC", "caf___"},
        NameRow{"ControlBytes", std::string("a\tb\nc\0d", 7), "a_b_c_d"},
        NameRow{"CutAtForty", "user_completed_" + std::string(60, 'x'),
                "user_completed_" + std::string(25, 'x')},
        NameRow{"PrefixCountsTowardsForty", std::string(50, '7'), "e_" + std::string(38, '7')},
        NameRow{"ExactlyForty", std::string(40, 'a'), std::string(40, 'a')}),
    [](const auto& info) { return std::string(info.param.name); });

// A wrapper with a recording analytics service whose answers come at the engine's next frame.
class FbAnalyticsTest : public crewtest::GameWorld {
 protected:
  static constexpr float kFrame = 0.02f;

  // The service has to be in place before a wrapper is added, because the wrapper asks for the
  // dependency check while it is being created. The member fake is already initialised when this
  // body runs.
  FbAnalyticsTest() { Services().analytics = fake; }

  ServiceSet& Services() { return engine->Context<ServiceSet>(); }
  // Makes a new object on each call, so a second call while the first wrapper lives yields a
  // duplicate that destroys itself.
  FbAnalytics& Wrapper() { return engine->CreateObject("FbAnalytics").AddComponent<FbAnalytics>(); }
  std::vector<std::string> Sent() const { return fake->EventNames(); }
  // Runs frames for seconds and notes when each event reached the service (real time).
  void Run(double seconds) {
    const double until = engine->GetTime().unscaledTime + seconds;
    // The half frame of margin keeps rounding in the clock from adding a tick: Run(kFrame) ticks
    // once, since after one frame the time plus 0.01 is past the end.
    while (engine->GetTime().unscaledTime + kFrame / 2 < until) {
      engine->Tick(kFrame);
      // One tick can bring several events, and they all get the same time. An event sent between
      // two calls of Run is stamped only after the next tick.
      while (arrivals.size() < fake->Events().size()) {
        arrivals.emplace_back(fake->Events()[arrivals.size()].name, engine->GetTime().unscaledTime);
      }
    }
  }
  // The messages of the event log's lines (what follows "]FbAnalytics - ").
  std::vector<std::string> EventLogMessages() const {
    std::vector<std::string> out;
    // A missing file reads as empty text, so a log that was never written gives an empty list
    // rather than a failure.
    std::istringstream in(platform::ReadAllText(folder / "EventLog.txt").value_or(""));
    // The bracketed part is the time stamp, which differs from run to run and is matched but not
    // returned. Lines with another tag are skipped.
    const std::regex line(R"(\[[^\]]+\]FbAnalytics - (.*))");
    for (std::string text; std::getline(in, text);) {
      std::smatch m;
      if (std::regex_match(text, m, line)) out.push_back(m[1]);
    }
    return out;
  }

  // Uses the engine of the base class, which is built before this member. Handing over the main
  // thread's queue is what delays the answers to a frame.
  std::shared_ptr<FakeAnalytics> fake = std::make_shared<FakeAnalytics>(&engine->MainThread());
  std::vector<std::pair<std::string, double>> arrivals;
};

TEST_F(FbAnalyticsTest, StartUpEnablesCollectionLogsInAndWritesItsStepsToTheEventLog) {
  FbAnalytics& analytics = Wrapper();
  // The check is requested as the component is added, but its answer waits for a frame, so the
  // flag is still false on the next line.
  EXPECT_EQ(fake->Calls().Count("CheckAndFixDependencies"), 1u);
  EXPECT_FALSE(analytics.firebaseInitialized);
  Run(kFrame);  // the answer arrives
  EXPECT_EQ(analytics.dependencyStatus, DependencyStatus::Available);
  EXPECT_TRUE(analytics.firebaseInitialized);
  EXPECT_TRUE(analytics.InitSuccessful);
  EXPECT_TRUE(fake->CollectionEnabled());
  EXPECT_TRUE(fake->Calls().Contains("DefaultApp"));
  EXPECT_EQ(Sent(), std::vector<std::string>{"login"});
  EXPECT_TRUE(Log().Contains("dependencyStatus Available", LogLevel::Info));
  EXPECT_TRUE(Log().Contains("InitSuccessfulTrue", LogLevel::Info));
  EXPECT_EQ(EventLogMessages(),
            (std::vector<std::string>{"Enabling data collection.", "Set user properties.",
                                      "Logging a login event."}));
}

TEST_F(FbAnalyticsTest, EventsBeforeTheServiceIsReadyFollowTheLoginATenthOfASecondApart) {
  FbAnalytics& analytics = Wrapper();
  for (const char* name : {"first", "second", "third"}) analytics.LogEvent(name);
  EXPECT_TRUE(Sent().empty());
  // The login is not part of the queue: only the three events wait here, although four arrive in
  // the end.
  EXPECT_EQ(analytics.logEvents.size(), 3u);
  Run(1.0);
  ASSERT_EQ(arrivals.size(), 4u);
  EXPECT_EQ(arrivals[0].first, "login");
  for (std::size_t i = 1; i < 4; ++i) {
    // The empty first entry only fills the login's place, so that i indexes both lists alike.
    EXPECT_EQ(arrivals[i].first, (std::vector<std::string>{"", "first", "second", "third"}[i]));
    // 0.1 s of real time after the previous one, to the frame.
    EXPECT_NEAR(arrivals[i].second - arrivals[i - 1].second, 0.1, kFrame + 1e-6) << i;
  }
  EXPECT_TRUE(analytics.logEvents.empty());
}

// A queue of one goes out with no wait. This differs from a backlog of several, where even the
// first event follows the login by a tenth of a second.
TEST_F(FbAnalyticsTest, ASingleWaitingEventAndOneAfterStartUpLeaveInTheSameFrame) {
  FbAnalytics& analytics = Wrapper();
  analytics.LogEvent("early");
  Run(kFrame);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"login", "early"}));
  analytics.LogEvent("later");
  EXPECT_EQ(Sent(), (std::vector<std::string>{"login", "early", "later"}));
}

// Events logged while a backlog drains join its end: the order holds and the pace stays one
// event per tenth of a second (one drain, not one per call).
TEST_F(FbAnalyticsTest, EventsLoggedDuringADrainKeepOrderAndPace) {
  FbAnalytics& analytics = Wrapper();
  for (const char* name : {"a", "b", "c"}) analytics.LogEvent(name);
  Run(0.15);  // login and "a" are out
  for (const char* name : {"d", "e", "f"}) analytics.LogEvent(name);
  // Five events are left at this point, which need a little over half a second at ten per second,
  // so one second drains them all.
  Run(1.0);
  std::vector<std::string> names;
  for (const auto& [name, when] : arrivals) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"login", "a", "b", "c", "d", "e", "f"}));
  // Starts at the gap between "a" and "b", as the login is not part of the drain. Only a lower
  // bound is checked: a second drain running beside the first would bring two events closer
  // together than 0.1 s.
  for (std::size_t i = 2; i < arrivals.size(); ++i) {
    EXPECT_GE(arrivals[i].second - arrivals[i - 1].second, 0.1 - 1e-6) << names[i];
  }
}

TEST_F(FbAnalyticsTest, AFailedDependencyCheckSendsNothingAndSaysWhy) {
  // Set before the wrapper exists, since creating it starts the check.
  fake->dependencyStatus = DependencyStatus::UnavailableUpdateRequired;
  FbAnalytics& analytics = Wrapper();
  analytics.LogEvent("one");
  Run(1.0);
  analytics.LogEvent("two");
  Run(1.0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(fake->CollectionEnabled());
  EXPECT_FALSE(analytics.firebaseInitialized);
  EXPECT_EQ(analytics.dependencyStatus, DependencyStatus::UnavailableUpdateRequired);
  // The event logged after the failed check is kept as well; a failure neither empties the queue
  // nor closes it.
  EXPECT_EQ(analytics.logEvents.size(), 2u);
  EXPECT_TRUE(Log().Contains("dependencyStatus not Available", LogLevel::Info));
  EXPECT_TRUE(Log().Contains("UnavailableUpdateRequired", LogLevel::Error));
}

// A service that never becomes ready: the queue keeps the newest 1,000 events and says once that
// it drops the oldest; when the service does come, the kept ones leave in order.
TEST_F(FbAnalyticsTest, TheQueueKeepsTheNewestThousandAndWarnsOnce) {
  fake->answersDependencyCheck = false;
  FbAnalytics& analytics = Wrapper();
  for (int i = 0; i < 1005; ++i) analytics.LogEvent("event_" + std::to_string(i));
  EXPECT_EQ(analytics.logEvents.size(), FbAnalytics::kQueueCapacity);
  // Of 1,005 events the first five, event_0 to event_4, have been pushed out, which leaves exactly
  // 1,000.
  EXPECT_EQ(analytics.logEvents.front(), "event_5");
  EXPECT_EQ(analytics.logEvents.back(), "event_1004");
  // Five drops give one warning. The count covers the whole log, so a warning from anywhere else
  // in the set-up would fail this too.
  EXPECT_EQ(Log().Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(Log().Contains("oldest events are dropped", LogLevel::Warning));

  analytics.InitializeFirebase();  // the service is ready after all
  // Draining all 1,000 events would take about 100 seconds. With one event per tenth of a second,
  // 0.35 s is enough for the login and the first few, which show the order.
  Run(0.35);
  ASSERT_GE(Sent().size(), 3u);
  EXPECT_EQ(Sent()[0], "login");
  EXPECT_EQ(Sent()[1], "event_5");
  EXPECT_EQ(Sent()[2], "event_6");
}

TEST_F(FbAnalyticsTest, WithoutAServiceEventsAreKeptAndTheRunSaysSoOnce) {
  Services().analytics.reset();
  FbAnalytics& analytics = Wrapper();
  analytics.LogEvent("kept");
  Run(1.0);
  EXPECT_EQ(analytics.logEvents.size(), 1u);
  EXPECT_TRUE(Log().Contains("no analytics service", LogLevel::Info));
  // The event log gets its line when the event is logged, not when it is sent. The start-up's own
  // lines are absent because start-up never got that far.
  EXPECT_EQ(EventLogMessages(), std::vector<std::string>{"kept"});
}

TEST_F(FbAnalyticsTest, ALaterCopyDestroysItselfAndStartsNothing) {
  FbAnalytics& first = Wrapper();
  // A Ref turns false once its object is destroyed, whereas a plain reference to the copy would
  // dangle after the frame below.
  const platform::Ref<FbAnalytics> second(&Wrapper());
  Run(kFrame);
  EXPECT_EQ(FbAnalytics::Find(*engine), &first);
  EXPECT_FALSE(second) << "the copy's object is gone";
  EXPECT_EQ(fake->Calls().Count("CheckAndFixDependencies"), 1u);
  EXPECT_EQ(Sent(), std::vector<std::string>{"login"});
}

// The game's callers reach the wrapper through the engine: the first event makes one, which
// lives across scene loads and logs the event into the event log as it sends it.
TEST_F(FbAnalyticsTest, TheFirstEventMakesAPersistentWrapper) {
  FbAnalytics::LogEvent(*engine, "user_started_Garage");
  FbAnalytics* made = FbAnalytics::Find(*engine);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Object().Name(), "FbAnalytics");
  Run(0.5);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"login", "user_started_Garage"}));
  EXPECT_TRUE(Log().Contains("user_started_Garage", LogLevel::Info));
  // Logged as it came, before the start-up's own lines.
  EXPECT_EQ(EventLogMessages().front(), "user_started_Garage");
  // An empty scene is enough: loading it would remove an ordinary object, so finding the same
  // pointer afterwards shows that the wrapper persists.
  engine->Scenes().RegisterBuilder("Next", [](platform::Engine&) {});
  ASSERT_TRUE(engine->Scenes().LoadNow("Next"));
  EXPECT_EQ(FbAnalytics::Find(*engine), made);
}

TEST_F(FbAnalyticsTest, SwitchedOffTheEventLogStaysEmptyAndEventsStillGo) {
  FbAnalytics& analytics = Wrapper();
  // Switched off before the first frame, because the start-up writes its lines when the answer
  // arrives; a frame later they would already be in the file.
  analytics.IsLogEnabled = false;
  Run(kFrame);
  analytics.LogEvent("quiet");
  EXPECT_EQ(Sent(), (std::vector<std::string>{"login", "quiet"}));
  EXPECT_EQ(EventLogMessages(), std::vector<std::string>{});
}

TEST_F(FbAnalyticsTest, NamesAreSanitisedBeforeTheyAreQueuedLoggedAndSent) {
  FbAnalytics& analytics = Wrapper();
  Run(kFrame);
  analytics.LogEvent("user_started_Mr. Smith's Flat");
  // The full stop and the blank after it become one underscore each, hence the double one after
  // "Mr"; the apostrophe gives the single one.
  EXPECT_EQ(Sent().back(), "user_started_Mr__Smith_s_Flat");
  EXPECT_EQ(EventLogMessages().back(), "user_started_Mr__Smith_s_Flat");
}

TEST(FbAnalyticsRevenue, ThePrimaryNetworksImpressionCarriesItsFiveParametersInOrder) {
  platform::services::AdValue value{.valueMicros = 1'250'000,
                                    .currencyCode = "EUR",
                                    .precision = platform::services::AdValuePrecision::Precise};
  platform::services::ResponseInfo response{.mediationAdapterClassName = "LocalAdapter",
                                            .responseId = "r-1"};
  // The amount stays in micros, so 1'250'000 stands for 1.25 EUR, and the precision is sent as the
  // enumerator's number. The order matters, as the vectors are compared element by element.
  const std::vector<AnalyticsParameter> expected{
      {"valuemicros", std::int64_t{1'250'000}}, {"currency", std::string("EUR")},
      {"precision", std::int64_t{3}},           {"adunitid", std::string("banner-unit")},
      {"network", std::string("LocalAdapter")},
  };
  EXPECT_EQ(FbAnalytics::PrimaryAdImpression(value, "banner-unit", response), expected);
}

TEST(FbAnalyticsRevenue, TheMediationImpressionCarriesItsSixParametersInUsd) {
  platform::services::MediationAdInfo info{.adUnitId = "rewarded-unit",
                                           .adFormat = "REWARDED",
                                           .networkName = "LocalNetwork",
                                           .placement = "",
                                           .revenue = 0.0042};
  // The revenue goes out as a plain double, not in micros as above. The info holds neither
  // platform nor currency, so those two are fixed texts, and the placement is not sent.
  const std::vector<AnalyticsParameter> expected{
      {"ad_platform", std::string("AppLovin")},
      {"ad_source", std::string("LocalNetwork")},
      {"ad_unit_name", std::string("rewarded-unit")},
      {"ad_format", std::string("REWARDED")},
      {"value", 0.0042},
      {"currency", std::string("USD")},
  };
  EXPECT_EQ(FbAnalytics::MediationAdImpression(info), expected);
}

// Revenue goes straight to the service, also before the wrapper's start-up has finished, and not
// through the queue or the event log.
TEST_F(FbAnalyticsTest, RevenueEventsGoStraightToTheService) {
  FbAnalytics& analytics = Wrapper();
  platform::services::MediationAdInfo info{.adUnitId = "banner-unit",
                                           .adFormat = "BANNER",
                                           .networkName = "LocalNetwork",
                                           .placement = "",
                                           .revenue = 0.001};
  FbAnalytics::LogAdImpression(*engine, FbAnalytics::MediationAdImpression(info));
  analytics.LogEvent("user_watched_banner_ad");
  // No frame has run yet, so the dependency check is unanswered: the impression is already out
  // while the ordinary event still waits in the queue.
  ASSERT_EQ(fake->Events().size(), 1u);
  EXPECT_EQ(fake->Events()[0].name, "ad_impression");
  EXPECT_EQ(fake->Events()[0].parameters.back(),
            (AnalyticsParameter{"currency", std::string("USD")}));
  EXPECT_EQ(analytics.logEvents.size(), 1u);
  Run(kFrame);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"ad_impression", "login", "user_watched_banner_ad"}));
  // The impression was logged first but left no line, so the queued event heads the file.
  EXPECT_EQ(EventLogMessages().front(), "user_watched_banner_ad");

  // With the service gone the call has to return quietly; there is nothing to compare, and getting
  // through it is the check.
  Services().analytics.reset();
  FbAnalytics::LogAdImpression(*engine, FbAnalytics::MediationAdImpression(info));  // nothing
}

}  // namespace
