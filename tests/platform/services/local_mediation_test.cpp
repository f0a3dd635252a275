// The local mediation service: its start-up with the settings' key (never logged), loads per ad
// unit answered as the settings say, the events of each full-screen format in order with the
// reward only when the countdown ends, banners and rectangles paying once per load while shown,
// and the same fills again for the same seed.
#include "platform/services/local_mediation.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/local_ads_world.h"
#include "common/table_rows.h"
#include "platform/log.h"

namespace {

using platform::Json;
using platform::LogLevel;
using namespace platform::services;
using crewtest::PrintTo;

// RewardedInterstitial is left out; the switches below treat it like Rewarded, with the same unit
// and the same events.
const AdFormat kFormats[] = {AdFormat::Banner, AdFormat::MediumRectangle, AdFormat::AppOpen,
                             AdFormat::Interstitial, AdFormat::Rewarded};

std::string UnitOf(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "m-banner";
    case AdFormat::MediumRectangle:
      return "m-mrec";
    case AdFormat::AppOpen:
      return "m-appopen";
    case AdFormat::Interstitial:
      return "m-inter";
    case AdFormat::Rewarded:
    case AdFormat::RewardedInterstitial:
      return "m-rewarded";
  }
  // Reached only by a value that is none of the cases above. Leaving out a default lets compilers
  // that check enum switches point out a format added later.
  return "";
}

class LocalMediationTest : public crewtest::LocalAdsWorld {
 protected:
  // The handlers are connected before the service is handed out, so even the answer to a load made
  // before Start is noted. All services made by one test write to the same seen and lastInfo.
  std::unique_ptr<LocalMediation> Service(const Json& overrides = Json::object(),
                                          std::uint32_t seed = 7) {
    auto service = std::make_unique<LocalMediation>(engine, AdSettings(overrides), seed);
    for (AdFormat format : kFormats) Watch(*service, format);
    return service;
  }

  // Sets the key and starts the service; true once it is initialised.
  bool Start(LocalMediation& service, const std::string& key = kSdkKey) {
    service.SetSdkKey(key);
    service.SetUserId("USER_ID");
    service.Initialize();
    // A service that never completes its start-up makes the wait run out, and the result is then
    // false; the tests with a wrong key or neverAnswer count on that.
    return Until([&] { return service.IsInitialized(); });
  }

  // Returns a reference, so that Watch connects to the service's own events and not to a copy.
  // Both rewarded formats leave the switch and share the return at the end.
  static MediationAdEvents& EventsOf(LocalMediation& service, AdFormat format) {
    switch (format) {
      case AdFormat::Banner:
        return service.bannerEvents;
      case AdFormat::MediumRectangle:
        return service.mrecEvents;
      case AdFormat::AppOpen:
        return service.appOpenEvents;
      case AdFormat::Interstitial:
        return service.interstitialEvents;
      case AdFormat::Rewarded:
      case AdFormat::RewardedInterstitial:
        break;
    }
    return service.rewardedEvents;
  }

  // Notes every event of the format as "<unit> <event>" in seen.
  void Watch(LocalMediation& service, AdFormat format) {
    MediationAdEvents& e = EventsOf(service, format);
    // note is a local of Watch, so each handler keeps its own copy of it. The copies point to the
    // fixture, which outlives the services because the tests hold those as local variables.
    auto note = [this](const std::string& unit, const std::string& what) {
      seen.push_back(unit + " " + what);
    };
    e.onLoaded.ConnectUnowned(
        [note](const std::string& u, const MediationAdInfo&) { note(u, "loaded"); });
    e.onLoadFailed.ConnectUnowned([note](const std::string& u, const MediationError& err) {
      note(u, "load failed " + std::to_string(err.code) + ": " + err.message);
    });
    e.onDisplayFailed.ConnectUnowned(
        [note](const std::string& u, const MediationError& err, const MediationAdInfo&) {
          note(u, "display failed " + std::to_string(err.code) + ": " + err.message);
        });
    e.onDisplayed.ConnectUnowned(
        [note](const std::string& u, const MediationAdInfo&) { note(u, "displayed"); });
    e.onHidden.ConnectUnowned(
        [note](const std::string& u, const MediationAdInfo&) { note(u, "hidden"); });
    e.onRevenuePaid.ConnectUnowned([this, note](const std::string& u, const MediationAdInfo& info) {
      lastInfo = info;
      // A revenue outside the open range from 0 to 0.1 is noted under another text, so the tests
      // that compare whole event lists fail on it without checking the amount themselves.
      const bool plausible = info.revenue > 0 && info.revenue < 0.1;
      note(u, plausible ? "revenue" : "implausible revenue");
    });
    e.onRewardReceived.ConnectUnowned(
        [note](const std::string& u, const MediationReward& r, const MediationAdInfo&) {
          note(u, "reward " + r.label + " " + std::to_string(r.amount));
        });
  }

  // Asks for one ad of the format (banners and rectangles by creating them) and waits at most
  // a second; the events since, as "<event>" without the unit.
  std::vector<std::string> Load(LocalMediation& service, AdFormat format) {
    // Whatever was noted before is dropped here, so a test that still needs earlier events must
    // read them before it calls Load.
    seen.clear();
    const std::string unit = UnitOf(format);
    switch (format) {
      case AdFormat::Banner:
        service.CreateBanner(unit, AdPosition::BottomRight);
        break;
      case AdFormat::MediumRectangle:
        service.CreateMRec(unit, AdPosition::BottomRight);
        break;
      case AdFormat::AppOpen:
        service.LoadAppOpenAd(unit);
        break;
      case AdFormat::Interstitial:
        service.LoadInterstitial(unit);
        break;
      case AdFormat::Rewarded:
      case AdFormat::RewardedInterstitial:
        service.LoadRewardedAd(unit);
        break;
    }
    // The wait ends at the first event, whether the ad loaded or failed. If none comes within the
    // second, the returned list is empty, which is how a load that never answers shows.
    Until([&] { return !seen.empty(); }, 1.0);
    return Events();
  }

  // seen without the units.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    // Cuts after the first space, so unit ids must not contain one: "m-inter load failed 204: No
    // fill" becomes "load failed 204: No fill".
    for (const std::string& s : seen) events.push_back(s.substr(s.find(' ') + 1));
    return events;
  }

  // Filled by the handlers in the order the events arrive. It grows until Load or the test clears
  // it, so checks on its size count from the last clear.
  std::vector<std::string> seen;
  // What the latest revenue event carried, whichever unit it was for; other events leave it alone.
  MediationAdInfo lastInfo;
};

// --- loads as the settings say
// ---------------------------------------------------------------------

// A row: settings over the test ones, and what a load of each format comes to: "loaded", or a
// text of the error; formats not listed are loaded. "" is a load that never answers.
struct SettingsRow {
  // Also becomes the name of the test case, so it may hold only letters, digits and underscores.
  const char* name;
  Json overrides;
  std::map<AdFormat, std::string> expect;
  bool starts = true;
  // How many warnings the log holds after the start and all the loads of the row together.
  std::size_t warnings = 0;
};

class LocalMediationSettings : public LocalMediationTest,
                               public testing::WithParamInterface<SettingsRow> {};

TEST_P(LocalMediationSettings, EachFormatLoadsAsTheSettingsSay) {
  const SettingsRow& row = GetParam();
  auto service = Service(row.overrides);
  EXPECT_EQ(Start(*service), row.starts);
  for (AdFormat format : kFormats) {
    SCOPED_TRACE(std::string(ToString(format)));
    const auto it = row.expect.find(format);
    const std::string expect = it == row.expect.end() ? "loaded" : it->second;
    // The second load shows that the outcome lasts and that a failure does not warn again:
    // BadUnitSettings has four failing loads, two for each of its two bad units, but expects two
    // warnings in all.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const auto events = Load(*service, format);
      if (expect.empty()) {
        EXPECT_TRUE(events.empty()) << events.front();
        continue;
      }
      ASSERT_EQ(events.size(), 1u);
      if (expect == "loaded") {
        EXPECT_EQ(events.front(), "loaded");
      } else {
        // rfind with position 0 looks only at the start of the text, so this checks the prefix;
        // the expected reason may then stand anywhere after it.
        EXPECT_EQ(events.front().rfind("load failed", 0), 0u) << events.front();
        EXPECT_NE(events.front().find(expect), std::string::npos) << events.front();
      }
    }
  }
  EXPECT_EQ(engine.GetLog().Count(LogLevel::Warning), row.warnings);
}

// Gives all formats of kFormats the same outcome; an empty text stands for loads that never
// answer.
std::map<AdFormat, std::string> Every(const std::string& expect) {
  std::map<AdFormat, std::string> all;
  for (AdFormat f : kFormats) all[f] = expect;
  return all;
}

// An empty unit id and a null one are told apart, as "must be an ad unit id" and "is missing", and
// each adds a warning. A fail setting that is a text instead of a list makes every format
// unavailable, not just the one it names.
INSTANTIATE_TEST_SUITE_P(
    Rows, LocalMediationSettings,
    testing::Values(
        SettingsRow{"FillRateOne", Json::object(), {}},
        SettingsRow{"FillRateZero", {{"fillRate", 0}}, Every("204: No fill")},
        SettingsRow{"FormatsThatAlwaysFail",
                    {{"fail", {"Rewarded", "MediumRectangle"}}},
                    {{AdFormat::Rewarded, "Rewarded ads always fail to load here (ads.fail)"},
                     {AdFormat::MediumRectangle, "always fail to load here"}}},
        SettingsRow{"BadUnitSettings",
                    {{"mediation", {{"units", {{"Interstitial", ""}, {"AppOpen", nullptr}}}}}},
                    {{AdFormat::Interstitial,
                      "-5603: Interstitial ads are unavailable: ads.mediation.units.Interstitial "
                      "must be an ad unit id"},
                     {AdFormat::AppOpen, "ads.mediation.units.AppOpen is missing"}},
                    true,
                    2},
        SettingsRow{"ABadFailList", {{"fail", "Banner"}}, Every("ads.fail is not a list"), true, 1},
        SettingsRow{"NeverAnswers", {{"neverAnswer", true}}, Every(""), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalMediationTest, StartsOnlyWithTheSettingsKeyAndNeverLogsIt) {
  auto service = Service();
  // A load before the start-up is answered with an error rather than left waiting, so the caller
  // gets its event.
  EXPECT_EQ(Load(*service, AdFormat::Interstitial),
            (std::vector<std::string>{
                "load failed -5603: the mediation service has not completed its start-up yet"}));
  EXPECT_FALSE(Start(*service, ""));
  EXPECT_FALSE(Start(*service, "some-other-key-5678"));
  // This is the third failed start, one with an empty key and two with a wrong one, yet the log
  // may hold only one warning.
  EXPECT_FALSE(Start(*service, "some-other-key-5678"));
  EXPECT_EQ(engine.GetLog().Count(LogLevel::Warning), 1u) << "one warning, not one per start";
  EXPECT_TRUE(engine.GetLog().Contains("started without its SDK key", LogLevel::Warning));
  EXPECT_TRUE(Start(*service));
  EXPECT_EQ(service->UserId(), "USER_ID");

  // The first service used up its one warning on the empty key. A fresh one is needed to see what
  // is said about a wrong key.
  auto other = Service();
  EXPECT_FALSE(Start(*other, "some-other-key-5678"));
  EXPECT_TRUE(engine.GetLog().Contains("an SDK key other than ads.mediation.sdkKey"));

  // A key of the wrong type in the settings: said, not shown.
  auto broken = Service({{"mediation", {{"sdkKey", 9876543210}}}});
  // The key has the same digits as the number in the settings and must still not match, since a
  // number is not accepted as a key.
  EXPECT_FALSE(Start(*broken, "9876543210"));
  EXPECT_TRUE(engine.GetLog().Contains("ads.mediation.sdkKey must be a non-empty text"));
  for (const auto& line : engine.GetLog().Lines()) {
    // The log is shared by the three services, so this covers all their lines. The wrong key is
    // searched for without its ending, which also finds it when only its first part is logged.
    for (const char* secret : {kSdkKey, "some-other-key", "9876543210"}) {
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
  }
}

// --- full-screen ads
// -------------------------------------------------------------------------------

TEST_F(LocalMediationTest, EachFullScreenFormatRaisesItsEventsInOrder) {
  auto service = Service();
  ASSERT_TRUE(Start(*service));
  // The member pointers let one loop body run the same steps for the three formats, whose show and
  // ready methods have different names.
  struct Row {
    AdFormat format;
    OverlayKind kind;
    void (LocalMediation::*show)(const std::string&);
    bool (LocalMediation::*ready)(const std::string&) const;
  } rows[] = {
      {AdFormat::AppOpen, OverlayKind::AppOpen, &LocalMediation::ShowAppOpenAd,
       &LocalMediation::IsAppOpenAdReady},
      {AdFormat::Interstitial, OverlayKind::Interstitial, &LocalMediation::ShowInterstitial,
       &LocalMediation::IsInterstitialReady},
      {AdFormat::Rewarded, OverlayKind::Rewarded, &LocalMediation::ShowRewardedAd,
       &LocalMediation::IsRewardedAdReady},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(ToString(row.format)));
    const std::string unit = UnitOf(row.format);
    ASSERT_EQ(Load(*service, row.format), (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(((*service).*row.ready)(unit));
    // Drops the "loaded" event, so the sizes checked below count only what showing the ad raises.
    seen.clear();
    ((*service).*row.show)(unit);
    EXPECT_FALSE(((*service).*row.ready)(unit)) << "shown: no longer ready";
    ASSERT_EQ(Screen().Current().kind, row.kind);
    EXPECT_EQ(Screen().Current().service, "mediation");
    EXPECT_EQ(Screen().Current().secondsLeft,
              row.format == AdFormat::Rewarded ? kRewardedSeconds : 0.0);
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{unit + " displayed", unit + " revenue"}));
    EXPECT_EQ(lastInfo.adUnitId, unit);
    EXPECT_EQ(lastInfo.networkName, "LocalHouseAds");
    EXPECT_FALSE(lastInfo.adFormat.empty());
    if (row.format == AdFormat::Rewarded) {
      // Stops half a second before the end; the next 0.6 seconds then cross it by about 0.1, so
      // the check does not hang on the exact frame in which the countdown ends.
      FramesFor(kRewardedSeconds - 0.5);
      EXPECT_EQ(seen.size(), 2u) << "no reward before the countdown ends";
      FramesFor(0.6);
      EXPECT_EQ(seen.back(), unit + " reward Reward 1");
    }
    Screen().Close();
    Frame();
    EXPECT_EQ(seen.back(), unit + " hidden");
    // A rewarded ad ends with displayed, revenue, reward and hidden; the others have no reward and
    // so one event less.
    EXPECT_EQ(seen.size(), row.format == AdFormat::Rewarded ? 4u : 3u);
  }
}

TEST_F(LocalMediationTest, ARewardedVideoClosedEarlyGrantsNothing) {
  auto service = Service();
  ASSERT_TRUE(Start(*service));
  ASSERT_EQ(Load(*service, AdFormat::Rewarded), (std::vector<std::string>{"loaded"}));
  seen.clear();
  service->ShowRewardedAd("m-rewarded");
  FramesFor(kRewardedSeconds / 2);
  Screen().Close();
  // Runs for a whole countdown after the close, so a timer that went on without its overlay would
  // show up as a reward.
  FramesFor(kRewardedSeconds);
  EXPECT_EQ(Events(), (std::vector<std::string>{"displayed", "revenue", "hidden"}));
}

TEST_F(LocalMediationTest, AnAdThatIsNotReadyOrCoveredFailsToDisplay) {
  auto service = Service();
  ASSERT_TRUE(Start(*service));
  seen.clear();
  service->ShowInterstitial("m-inter");
  Frame();
  EXPECT_EQ(Events(), (std::vector<std::string>{"display failed -24: The ad is not ready."}));
  ASSERT_EQ(Load(*service, AdFormat::Interstitial), (std::vector<std::string>{"loaded"}));
  ASSERT_EQ(Load(*service, AdFormat::Rewarded), (std::vector<std::string>{"loaded"}));
  // This ad is left open on purpose: it is what covers the screen when the rewarded one is asked
  // for.
  service->ShowInterstitial("m-inter");
  seen.clear();
  service->ShowRewardedAd("m-rewarded");
  Frame();
  // Only the last event is checked, because the interstitial's own events can arrive in the same
  // frame before it.
  EXPECT_EQ(seen.back(), "m-rewarded display failed -23: Another full-screen ad is being shown.");
  // A refused showing must not use up the loaded ad, so it can be shown later without another
  // load.
  EXPECT_TRUE(service->IsRewardedAdReady("m-rewarded")) << "still good for later";
}

// --- banners and rectangles --------------------------------------------------------------------

TEST_F(LocalMediationTest, BannersAndRectanglesPayOncePerLoadWhileShown) {
  auto service = Service();
  ASSERT_TRUE(Start(*service));
  ASSERT_EQ(Load(*service, AdFormat::Banner), (std::vector<std::string>{"loaded"}));
  // Setting the colour of a loaded banner must not bring it on screen.
  service->SetBannerBackgroundColor("m-banner", platform::Color::Black());
  EXPECT_TRUE(Screen().Banners().empty()) << "hidden until shown";
  seen.clear();
  service->ShowBanner("m-banner");
  Frame();
  // The ad was loaded earlier, but the revenue comes only now that the banner is on screen.
  EXPECT_EQ(Events(), (std::vector<std::string>{"revenue"}));
  EXPECT_EQ(lastInfo.adFormat, "BANNER");
  ASSERT_EQ(Screen().Banners().size(), 1u);
  EXPECT_EQ(Screen().Banners()[0].service, "mediation");
  EXPECT_EQ(Screen().Banners()[0].position, AdPosition::BottomRight);

  service->HideBanner("m-banner");
  EXPECT_TRUE(Screen().Banners().empty());
  service->ShowBanner("m-banner");
  Frame();
  // seen was not cleared after the first showing, so a size of 1 means that hiding and showing
  // again added no second payment.
  EXPECT_EQ(seen.size(), 1u) << "the same load pays once";

  ASSERT_EQ(Load(*service, AdFormat::MediumRectangle), (std::vector<std::string>{"loaded"}));
  service->ShowMRec("m-mrec");
  Frame();
  EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "revenue"}));
  EXPECT_EQ(lastInfo.adFormat, "MREC");
  ASSERT_EQ(Screen().Banners().size(), 2u);

  // Created again (the controller's retry): a new load that pays again while shown.
  seen.clear();
  service->CreateBanner("m-banner", AdPosition::BottomRight);
  service->ShowBanner("m-banner");
  // Twice the latency leaves the new load time to answer. ShowBanner was called before that
  // answer, so the payment follows the load without another call.
  FramesFor(kLatency * 2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "revenue"}));

  service->DestroyMRec("m-mrec");
  service->DestroyBanner("m-banner");
  EXPECT_TRUE(Screen().Banners().empty());
  service->ShowBanner("m-banner");
  Frame();
  EXPECT_TRUE(Screen().Banners().empty()) << "a destroyed banner is shown no more";
}

TEST_F(LocalMediationTest, TheSameSeedGivesTheSameFillsAndRevenues) {
  auto run = [this](std::uint32_t seed) {
    // Each run gets a new service on the same engine, so equal results for equal seeds mean that
    // the outcome follows from the seed and not from what ran before.
    auto service = Service({{"fillRate", 0.5}}, seed);
    // An ASSERT would not compile here, as it returns nothing and this lambda returns a string.
    EXPECT_TRUE(Start(*service));
    std::string outcomes;
    for (int i = 0; i < 24; ++i) {
      const auto events = Load(*service, AdFormat::Interstitial);
      if (events != std::vector<std::string>{"loaded"}) {
        outcomes += "-";
        continue;
      }
      service->ShowInterstitial("m-inter");
      Frame();
      // The overlay must be gone before the next round, or the next interstitial would fail to
      // display and lastInfo would keep the old revenue.
      Screen().Close();
      // The text has six decimals, so revenues are compared to that precision. A miss followed by
      // a fill paying 0.004 reads "-0.004000 ".
      outcomes += std::to_string(lastInfo.revenue) + " ";
    }
    return outcomes;
  };
  const std::string first = run(11);
  EXPECT_EQ(run(11), first);
  EXPECT_NE(run(12), first);
  // Both outcomes must occur among the 24 loads, or the comparisons above would say little about a
  // fill rate of 0.5. A dash comes only from a miss and a space only from a fill.
  EXPECT_NE(first.find('-'), std::string::npos) << first;
  EXPECT_NE(first.find(' '), std::string::npos) << first;
}

}  // namespace
