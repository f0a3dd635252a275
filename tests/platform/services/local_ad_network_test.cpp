// The local ad network: loads answered as the settings say (fill rate, formats that always
// fail, bad settings, never answering), the events of each full-screen format in order with the
// reward only when the countdown ends, banner views on the screen, the consent module asked once
// per data folder, the app-state notice, and the same fills again for the same seed.
#include "platform/services/local_ad_network.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/local_ads_world.h"
#include "common/table_rows.h"
#include "platform/log.h"
#include "platform/services/local_ad_support.h"
#include "platform/prefs/prefs.h"

namespace {

using platform::Json;
using platform::LogLevel;
using namespace platform::services;
using crewtest::PrintTo;

// Each settings row loads all six, in this order; Every() fills its map from the same list.
const AdFormat kFormats[] = {AdFormat::Banner,   AdFormat::MediumRectangle,
                             AdFormat::AppOpen,  AdFormat::Interstitial,
                             AdFormat::Rewarded, AdFormat::RewardedInterstitial};

// These names have to be in the unit lists of the test settings, since the network refuses a unit
// that isn't listed for the format.
std::string UnitOf(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "p-banner-2";
    case AdFormat::MediumRectangle:
      return "p-mrec-right";
    case AdFormat::AppOpen:
      return "p-appopen";
    case AdFormat::Interstitial:
      return "p-inter";
    case AdFormat::Rewarded:
      return "p-rewarded";
    case AdFormat::RewardedInterstitial:
      return "p-rewarded-inter";
  }
  // Reached just for a value outside the enum. The switch has no default, so compilers that check
  // enum switches can point out a newly added format.
  return "";
}

// What one load came to: no answer yet, an ad, or an error.
struct Outcome {
  bool answered = false;
  bool filled = false;
  // Stays default-constructed after a fill; the failure messages of the tests print it either way.
  AdError error;
};

// Records what an ad raises, in order.
std::shared_ptr<std::vector<std::string>> Watch(AdEvents& events) {
  auto seen = std::make_shared<std::vector<std::string>>();
  events.onOpened.ConnectUnowned([seen] { seen->push_back("opened"); });
  events.onImpression.ConnectUnowned([seen] { seen->push_back("impression"); });
  events.onPaid.ConnectUnowned([seen](const AdValue& v) {
    // Amounts differ from ad to ad, so the trace keeps the currency and a range check instead of
    // the number. 1250 micros, or 0.00125 dollars, gives "paid USD"; 100000 gives "paid USD
    // implausible", which no expected trace matches.
    const bool plausible = v.valueMicros > 0 && v.valueMicros < 100000;  // under 10 cents
    seen->push_back(std::string("paid ") + v.currencyCode + (plausible ? "" : " implausible"));
  });
  events.onClosed.ConnectUnowned([seen] { seen->push_back("closed"); });
  events.onFailedToShow.ConnectUnowned(
      [seen](const AdError& e) { seen->push_back("failed to show: " + e.message); });
  return seen;
}

// Adds networks, loads and shows to the simulated world of the base class. Load() puts the ad into
// the member for its format and Show() takes it from there, so a test names the format and needs
// no ad pointer. Show() also replaces the current trace; a test that follows two ads keeps the
// pointers it returned.
class LocalAdNetworkTest : public crewtest::LocalAdsWorld {
 protected:
  // Each call builds a new network on the same engine, so two networks share the screen and the
  // preferences. The fixed default seed makes a run repeatable.
  std::unique_ptr<LocalAdNetwork> Network(const Json& overrides = Json::object(),
                                          std::uint32_t seed = 7) {
    return std::make_unique<LocalAdNetwork>(engine, AdSettings(overrides), seed);
  }

  // Starts the network and updates the consent information; true once both have answered.
  bool Start(LocalAdNetwork& network) {
    bool started = false;
    bool updated = false;
    network.Initialize([&] { started = true; });
    network.Consent().Update({}, [&](std::optional<ConsentError>) { updated = true; });
    // False when one of the two answers doesn't come in time, as in the row that never answers.
    return Until([&] { return started && updated; });
  }

  template <class Ad>
  AdLoadCallback<Ad> Into(std::shared_ptr<Ad>& slot, std::shared_ptr<Outcome> out) {
    // The slot is a fixture member and can be taken by reference. The outcome is shared instead,
    // because an answer may arrive after Load() has stopped waiting and returned.
    return [&slot, out](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
      out->answered = true;
      out->filled = ad != nullptr;
      if (error) out->error = *error;
      // Also runs on failure, so a failed load empties the slot and a test can't go on with the ad
      // of an earlier load.
      slot = std::move(ad);
    };
  }

  // Loads one ad of the format (banners and rectangles through a new view) and waits at most two
  // seconds for its answer.
  Outcome Load(LocalAdNetwork& network, AdFormat format, const std::string& unit) {
    auto out = std::make_shared<Outcome>();
    switch (format) {
      case AdFormat::Banner:
      case AdFormat::MediumRectangle: {
        const BannerSize size =
            format == AdFormat::Banner ? BannerSize::Banner : BannerSize::MediumRectangle;
        // Replaces the fixture's hold on the previous view; a test that needs both keeps its own
        // pointer.
        view = network.CreateBannerView(unit, size, AdPosition::TopRight);
        // The handlers are connected before Load(), so no answer can be missed. They assign a
        // whole Outcome, which leaves no error from before.
        view->onLoaded.ConnectUnowned([out] { *out = Outcome{true, true, {}}; });
        view->onFailedToLoad.ConnectUnowned([out](const AdError& e) {
          *out = Outcome{true, false, e};
        });
        view->Load(AdRequest{}.AddKeyword("cleaning"));
        break;
      }
      case AdFormat::AppOpen:
        network.LoadAppOpenAd(unit, ScreenOrientation::LandscapeLeft, {}, Into(appOpen, out));
        break;
      case AdFormat::Interstitial:
        network.LoadInterstitialAd(unit, {}, Into(interstitial, out));
        break;
      case AdFormat::Rewarded:
        network.LoadRewardedAd(unit, {}, Into(rewarded, out));
        break;
      case AdFormat::RewardedInterstitial:
        network.LoadRewardedInterstitialAd(unit, {}, Into(rewardedInter, out));
        break;
    }
    // The result of the wait isn't used: after a timeout, answered is still false and tells the
    // same.
    Until([&] { return out->answered; }, 2.0);
    return *out;
  }
  Outcome Load(LocalAdNetwork& network, AdFormat format) {
    return Load(network, format, UnitOf(format));
  }

  // The last loaded ad of a full-screen format, its events watched, shown (rewarded kinds note
  // their reward in the same trace).
  std::shared_ptr<std::vector<std::string>> Show(AdFormat format) {
    // Looks up the trace when the reward arrives, not when the ad is shown: a Show() of another ad
    // in between would send the reward to the newer trace.
    auto reward = [this](const AdReward& r) {
      trace->push_back("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    };
    switch (format) {
      case AdFormat::AppOpen:
        // Watched before it is shown, here and in the cases below, so that "opened" is caught even
        // if it is raised during the call.
        trace = Watch(appOpen->events);
        appOpen->Show();
        break;
      case AdFormat::Interstitial:
        trace = Watch(interstitial->events);
        interstitial->Show();
        break;
      case AdFormat::Rewarded:
        trace = Watch(rewarded->events);
        rewarded->Show(reward);
        break;
      case AdFormat::RewardedInterstitial:
        trace = Watch(rewardedInter->events);
        rewardedInter->Show(reward);
        break;
      // Banners have no full-screen show; the trace of the last shown ad comes back unchanged.
      case AdFormat::Banner:
      case AdFormat::MediumRectangle:
        break;
    }
    return trace;
  }

  // A plain pointer into the fixture's members: it owns nothing and dangles once another load of
  // the format replaces the ad. Null for banner formats, or when the last load gave no ad.
  FullScreenAd* Loaded(AdFormat format) const {
    switch (format) {
      case AdFormat::AppOpen:
        return appOpen.get();
      case AdFormat::Interstitial:
        return interstitial.get();
      case AdFormat::Rewarded:
        return rewarded.get();
      case AdFormat::RewardedInterstitial:
        return rewardedInter.get();
      case AdFormat::Banner:
      case AdFormat::MediumRectangle:
        break;
    }
    return nullptr;
  }

  // Null until a load fills them. As members of the derived class they are destroyed before the
  // base class, and so before the engine the ads came from.
  std::shared_ptr<BannerView> view;
  std::shared_ptr<AppOpenAd> appOpen;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedAd> rewarded;
  std::shared_ptr<RewardedInterstitialAd> rewardedInter;
  std::shared_ptr<std::vector<std::string>> trace;
};

// --- loads as the settings say
// ---------------------------------------------------------------------

// A row: settings over the test ones, and what a load of each format comes to: "ad", or a text
// of the error; formats not listed get an ad. "" is a load that never answers.
struct SettingsRow {
  // Becomes the end of the test's name, so it may hold letters, digits and underscores, with no
  // spaces.
  const char* name;
  Json overrides;
  std::map<AdFormat, std::string> expect;
  // What Start() should return: false for a network that doesn't answer.
  bool starts = true;
  // The number of bad keys, not of failed loads: three bad unit lists give 3.
  std::size_t warnings = 0;
};

class LocalAdNetworkSettings : public LocalAdNetworkTest,
                               public testing::WithParamInterface<SettingsRow> {};

TEST_P(LocalAdNetworkSettings, EachFormatLoadsAsTheSettingsSay) {
  const SettingsRow& row = GetParam();
  auto network = Network(row.overrides);
  EXPECT_EQ(Start(*network), row.starts);
  for (AdFormat format : kFormats) {
    const auto it = row.expect.find(format);
    // A format without an entry has to fill, so a row that names one format also checks that the
    // other five are untouched.
    const std::string expect = it == row.expect.end() ? "ad" : it->second;
    for (int attempt = 0; attempt < 2; ++attempt) {  // the second load tells nothing new
      const Outcome out = Load(*network, format);
      SCOPED_TRACE(std::string(ToString(format)) + " attempt " + std::to_string(attempt));
      if (expect.empty()) {
        EXPECT_FALSE(out.answered) << out.error.message;
      } else if (expect == "ad") {
        EXPECT_TRUE(out.answered && out.filled) << out.error.message;
      } else {
        ASSERT_TRUE(out.answered);
        EXPECT_FALSE(out.filled);
        EXPECT_NE(out.error.message.find(expect), std::string::npos) << out.error.message;
        // A missed fill carries code 3; formats set to fail and bad settings carry 1.
        EXPECT_EQ(out.error.code, expect == "No fill" ? 3 : 1);
      }
    }
  }
  // Counted after twelve loads, two for each of six formats. With three bad unit lists, six of
  // those loads fail, so a warning for each failure would push the count past 3.
  EXPECT_EQ(engine.GetLog().Count(LogLevel::Warning), row.warnings)
      << "one warning per bad key, when the settings are read";
}

// For settings that affect all formats alike; with an empty text it says that no load is answered.
std::map<AdFormat, std::string> Every(const std::string& expect) {
  std::map<AdFormat, std::string> all;
  for (AdFormat f : kFormats) all[f] = expect;
  return all;
}

// Bad values differ in reach. A fillRate of 1.5 stops all six formats, a rewardedSeconds of 0
// stops the two rewarded ones, and a bad unit list stops its own format. In BadUnitSettings an
// empty list and a bare string are both reported as "must be a non-empty list", while null counts
// as missing.
INSTANTIATE_TEST_SUITE_P(
    Rows, LocalAdNetworkSettings,
    testing::Values(
        SettingsRow{"FillRateOne", Json::object(), {}},
        SettingsRow{"FillRateZero", {{"fillRate", 0}}, Every("No fill")},
        SettingsRow{
            "FormatsThatAlwaysFail",
            {{"fail", {"Interstitial", "Banner"}}},
            {{AdFormat::Interstitial, "Interstitial ads always fail to load here (ads.fail)"},
             {AdFormat::Banner, "Banner ads always fail to load here (ads.fail)"}}},
        SettingsRow{
            "BadUnitSettings",
            {{"primary",
              {{"units",
                {{"Rewarded", Json::array()}, {"Banner", nullptr}, {"AppOpen", "p-appopen"}}}}}},
            {{AdFormat::Rewarded, "ads.primary.units.Rewarded must be a non-empty list"},
             {AdFormat::Banner,
              "Banner ads are unavailable: ads.primary.units.Banner is "
              "missing"},
             {AdFormat::AppOpen, "ads.primary.units.AppOpen must be a non-empty list"}},
            true,
            3},
        SettingsRow{"AFillRateOutOfRange",
                    {{"fillRate", 1.5}},
                    Every("ads are unavailable: ads.fillRate is out of range"),
                    true,
                    1},
        SettingsRow{"ARewardedLengthOutOfRange",
                    {{"rewardedSeconds", 0}},
                    {{AdFormat::Rewarded, "ads.rewardedSeconds is out of range"},
                     {AdFormat::RewardedInterstitial, "ads.rewardedSeconds is out of range"}},
                    true,
                    1},
        SettingsRow{"NeverAnswers", {{"neverAnswer", true}}, Every(""), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks through the conditions for a load in the order in which the network reports them:
// start-up, consent information, the answer to the form, then the unit. Each step meets one
// condition and expects the message of the next, so changing the order of the checks in the
// network changes these texts.
TEST_F(LocalAdNetworkTest, LoadsWaitForTheStartUpAndTheConsentAndKnowTheirUnits) {
  auto network = Network({{"consentRequired", true}});
  EXPECT_NE(Load(*network, AdFormat::Interstitial).error.message.find("start-up"),
            std::string::npos);
  bool started = false;
  network->Initialize([&] { started = true; });
  ASSERT_TRUE(Until([&] { return started; }));
  EXPECT_NE(Load(*network, AdFormat::Interstitial).error.message.find("consent information"),
            std::string::npos);
  // A null callback is accepted here, so the test watches the status to learn that the update is
  // through.
  network->Consent().Update({}, nullptr);
  ASSERT_TRUE(
      Until([&] { return network->Consent().GetConsentStatus() != ConsentStatus::Unknown; }));
  EXPECT_NE(Load(*network, AdFormat::Banner).error.message.find("not answered the consent form"),
            std::string::npos);

  // Had this answer been kept for later, the form below would be settled before it is shown.
  Screen().Answer(true);  // nothing: no form was shown
  network->Consent().LoadConsentForm([](std::shared_ptr<ConsentForm> form, auto) {
    if (form) form->Show(nullptr);
  });
  ASSERT_TRUE(Until([&] { return Screen().HasOverlay(); }));
  // Declining counts as an answer: what holds ads back is an open question, not a refusal.
  Screen().Answer(false);
  EXPECT_TRUE(Load(*network, AdFormat::Interstitial).filled) << "a declined player sees ads too";

  // The unit exists, but in the list of another format; lists aren't shared between formats.
  const Outcome unknown = Load(*network, AdFormat::Interstitial, "p-rewarded");
  EXPECT_EQ(unknown.error.message,
            "'p-rewarded' is not one of this game's Interstitial ad units (see "
            "ads.primary.units.Interstitial)");
  // UnitOf() names a right-hand rectangle, so the left-hand one needs the longer Load().
  EXPECT_TRUE(Load(*network, AdFormat::MediumRectangle, "p-mrec-left").filled)
      << "either rectangle list";
  // This unit is in none of the game's lists and still fills.
  EXPECT_TRUE(Load(*network, AdFormat::Rewarded, "ca-app-pub-3940256099942544/5224354917").filled)
      << "the network's sample units serve every app";
}

// --- full-screen ads
// -------------------------------------------------------------------------------

TEST_F(LocalAdNetworkTest, EachFullScreenFormatRaisesItsEventsInOrder) {
  auto network = Network();
  ASSERT_TRUE(Start(*network));
  for (AdFormat format : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded,
                          AdFormat::RewardedInterstitial}) {
    SCOPED_TRACE(std::string(ToString(format)));
    ASSERT_TRUE(Load(*network, format).filled);
    // Fetched after the load, as each pass of the loop has an ad of its own format.
    FullScreenAd* ad = Loaded(format);
    EXPECT_TRUE(ad->CanShowAd());
    EXPECT_EQ(ad->GetResponseInfo().mediationAdapterClassName, "LocalAdNetworkAdapter");
    auto seen = Show(format);
    EXPECT_FALSE(ad->CanShowAd()) << "an ad is shown once";
    ASSERT_TRUE(Screen().HasOverlay());
    const Overlay& overlay = Screen().Current();
    EXPECT_EQ(overlay.kind, local_ads::OverlayKindOf(format));
    EXPECT_EQ(overlay.service, "ads");
    EXPECT_FALSE(overlay.title.empty());
    const bool rewardedKind =
        format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
    // Only rewarded kinds count down; for the others the overlay starts at zero.
    EXPECT_EQ(overlay.secondsLeft, rewardedKind ? kRewardedSeconds : 0.0);
    Frame();
    EXPECT_EQ(*seen, (std::vector<std::string>{"opened", "impression", "paid USD"}));
    if (rewardedKind) {
      // Stops half a second short of the end, then runs 0.6 more, which is 0.1 past it. The reward
      // is therefore the fourth entry and "closed" the fifth; without a reward, "closed" is the
      // fourth.
      FramesFor(kRewardedSeconds - 0.5);
      EXPECT_EQ(seen->size(), 3u) << "no reward before the countdown ends";
      FramesFor(0.6);
      EXPECT_EQ(seen->back(), "reward Reward 1");
    }
    Screen().Close();
    Frame();
    EXPECT_EQ(seen->back(), "closed");
    EXPECT_EQ(seen->size(), rewardedKind ? 5u : 4u);
  }
}

TEST_F(LocalAdNetworkTest, ARewardedVideoClosedEarlyGrantsNothing) {
  auto network = Network();
  ASSERT_TRUE(Start(*network));
  ASSERT_TRUE(Load(*network, AdFormat::Rewarded).filled);
  auto seen = Show(AdFormat::Rewarded);
  // Closes halfway, then runs a full countdown more, so that one still ticking after the close
  // would show up as a reward in the trace.
  FramesFor(kRewardedSeconds / 2);
  Screen().Close();
  FramesFor(kRewardedSeconds);
  EXPECT_EQ(*seen, (std::vector<std::string>{"opened", "impression", "paid USD", "closed"}));
}

TEST_F(LocalAdNetworkTest, AShowThatCannotHappenFailsToShow) {
  auto network = Network();
  ASSERT_TRUE(Start(*network));
  ASSERT_TRUE(Load(*network, AdFormat::Interstitial).filled);
  ASSERT_TRUE(Load(*network, AdFormat::AppOpen).filled);
  auto first = Show(AdFormat::Interstitial);
  // Refused because the interstitial is on the screen. A refused show doesn't use up the ad,
  // unlike a real one, which is what the two halves of this test tell apart.
  auto second = Show(AdFormat::AppOpen);
  Frame();
  EXPECT_EQ(second->back(), "failed to show: Another full-screen ad is being shown.");
  EXPECT_TRUE(appOpen->CanShowAd()) << "still good for later";
  Screen().Close();
  // Called on the ad itself rather than through the fixture, so no second set of handlers is
  // connected and the first trace goes on.
  interstitial->Show();
  Frame();
  EXPECT_EQ(first->back(), "failed to show: The ad has already been shown.");
  // The ad could still be shown until now; destroying it ends that.
  appOpen->Destroy();
  EXPECT_FALSE(appOpen->CanShowAd());
}

// --- banner views
// ------------------------------------------------------------------------------------

TEST_F(LocalAdNetworkTest, BannerViewsPayOncePerLoadWhileShown) {
  auto network = Network();
  ASSERT_TRUE(Start(*network));
  ASSERT_TRUE(Load(*network, AdFormat::Banner).filled);
  // A second owner of the view, so it stays on the screen whatever the fixture's member is given
  // later.
  auto banner = view;
  Frame();
  ASSERT_EQ(Screen().Banners().size(), 1u) << "a banner is visible from its creation";
  const ShownBanner shown = Screen().Banners().front();
  EXPECT_EQ(shown.service, "ads");
  EXPECT_EQ(shown.format, AdFormat::Banner);
  EXPECT_EQ(shown.position, AdPosition::TopRight);
  EXPECT_FALSE(shown.text.empty());

  // The rectangle is hidden right after its load request, as the controller does.
  auto rectangle =
      network->CreateBannerView("p-mrec-left", BannerSize::MediumRectangle, AdPosition::BottomLeft);
  // Hears the ad events, not onLoaded, so the trace stays empty however the load goes until an
  // impression comes.
  auto rectangleSeen = Watch(rectangle->events);
  rectangle->Load({});
  rectangle->Hide();
  // Twice the latency leaves room for the answer to arrive while the view is hidden.
  FramesFor(kLatency * 2);
  EXPECT_EQ(Screen().Banners().size(), 1u);
  EXPECT_TRUE(rectangleSeen->empty()) << "no impression while hidden";
  rectangle->Show();
  Frame();
  EXPECT_EQ(*rectangleSeen, (std::vector<std::string>{"impression", "paid USD"}));
  ASSERT_EQ(Screen().Banners().size(), 2u);
  EXPECT_EQ(Screen().Banners().back().format, AdFormat::MediumRectangle);

  // The trace grows in steps of two, an impression and its payment: 2 after the first show, still
  // 2 after hiding and showing, 4 after the new load.
  rectangle->Hide();
  rectangle->Show();
  Frame();
  EXPECT_EQ(rectangleSeen->size(), 2u) << "shown again, same load: no second impression";
  rectangle->Load({});
  FramesFor(kLatency * 2);
  EXPECT_EQ(rectangleSeen->size(), 4u) << "a new load is a new impression";

  // Destroyed with the load still under way, so its answer finds a view that is gone.
  rectangle->Load({});
  rectangle->Destroy();
  FramesFor(kLatency * 2);
  EXPECT_EQ(rectangleSeen->size(), 4u) << "a destroyed view hears no more answers";
  ASSERT_EQ(Screen().Banners().size(), 1u);
  // Same id as at the start: removing the rectangle left the first banner in place.
  EXPECT_EQ(Screen().Banners().front().id, shown.id);
  banner->Hide();
  EXPECT_TRUE(Screen().Banners().empty());
}

// --- consent
// ---------------------------------------------------------------------------------------

struct ConsentRow {
  const char* name;
  // Goes into the settings as consentRequired.
  bool required;
  std::string answer;  // "consent", "decline" or "" (not asked)
};

class LocalConsent : public LocalAdNetworkTest, public testing::WithParamInterface<ConsentRow> {
 protected:
  // Updates the consent information; loads and shows the form when the status says so.
  void Ask(LocalAdNetwork& network, std::vector<std::string>& seen) {
    // Each step starts from the callback of the one before, as in a game's start-up. The callbacks
    // hold seen and the consent object by reference, so both must last until the frames at the end
    // have run.
    ConsentInfo& consent = network.Consent();
    consent.Update({}, [&](std::optional<ConsentError> e) {
      seen.push_back(e ? "update failed"
                       : "updated " + std::string(ToString(consent.GetConsentStatus())));
      // Without a form there is nothing to load, and the trace ends with the status.
      if (e || !consent.IsConsentFormAvailable()) return;
      consent.LoadConsentForm([&](std::shared_ptr<ConsentForm> form, std::optional<ConsentError>) {
        // A form can be available with no need to show it, for instance once the player has
        // answered. The status decides, not the form.
        if (!form || consent.GetConsentStatus() != ConsentStatus::Required) return;
        seen.push_back("form shown");
        form->Show([&](std::optional<ConsentError> e) {
          seen.push_back(e ? "dismissed with error" : "dismissed");
        });
      });
    });
    // Update() adds an entry on success and on failure, so this wait ends either way.
    Until([&] { return !seen.empty(); });
    FramesFor(kLatency * 3);  // the form loads and shows, if it is needed
  }
};

TEST_P(LocalConsent, TheFormIsAskedOncePerDataFolder) {
  const ConsentRow& row = GetParam();
  auto network = Network({{"consentRequired", row.required}});
  std::vector<std::string> seen;
  Ask(*network, seen);
  ConsentInfo& consent = network->Consent();
  if (!row.required) {
    EXPECT_EQ(seen, (std::vector<std::string>{"updated NotRequired"}));
    EXPECT_TRUE(consent.CanRequestAds());
    EXPECT_FALSE(Screen().HasOverlay());
    // Nothing was asked, so nothing is stored; a later start that does require consent would find
    // no answer.
    EXPECT_FALSE(engine.GetPrefs()->HasKey(kLocalConsentKey));
    return;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"updated Required", "form shown"}));
  ASSERT_EQ(Screen().Current().kind, OverlayKind::ConsentForm);
  EXPECT_EQ(Screen().Current().service, "ads");
  EXPECT_FALSE(consent.CanRequestAds());
  Screen().Answer(row.answer == "consent");
  Frame();
  EXPECT_EQ(seen.back(), "dismissed");
  // Obtained stands for both answers. Which one it was can be read from the stored preference
  // alone, "granted" or "declined".
  EXPECT_EQ(consent.GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_TRUE(consent.CanRequestAds());
  EXPECT_EQ(engine.GetPrefs()->GetString(kLocalConsentKey),
            row.answer == "consent" ? "granted" : "declined");

  // The next start on the same preferences knows the answer.
  network.reset();
  auto next = Network({{"consentRequired", true}});
  std::vector<std::string> again;
  Ask(*next, again);
  // The second start goes straight to Obtained, though the settings still require consent, and so
  // no form is shown.
  EXPECT_EQ(again, (std::vector<std::string>{"updated Obtained"}));
  EXPECT_FALSE(Screen().HasOverlay());
  EXPECT_TRUE(next->Consent().CanRequestAds());
}

INSTANTIATE_TEST_SUITE_P(Rows, LocalConsent,
                         testing::Values(ConsentRow{"NotRequired", false, ""},
                                         ConsentRow{"RequiredAndGiven", true, "consent"},
                                         ConsentRow{"RequiredAndDeclined", true, "decline"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAdNetworkTest, TheFormCannotCoverAnAdThatIsShowing) {
  auto network = Network({{"consentRequired", false}});
  ASSERT_TRUE(Start(*network));
  ASSERT_TRUE(Load(*network, AdFormat::Interstitial).filled);
  Show(AdFormat::Interstitial);
  // A second network on the same engine, because the first must need no consent to get its ad on
  // the screen. Both draw on one screen, so the form meets the ad.
  auto required = Network({{"consentRequired", true}});
  std::optional<ConsentError> dismissed;
  required->Consent().Update({}, [&](auto) {
    required->Consent().LoadConsentForm([&](std::shared_ptr<ConsentForm> form, auto) {
      // value_or turns a dismissal without error into an empty one, so the wait ends in both cases
      // and a wrongly shown form fails on the message, not on a timeout.
      form->Show([&](std::optional<ConsentError> e) { dismissed = e.value_or(ConsentError{}); });
    });
  });
  ASSERT_TRUE(Until([&] { return dismissed.has_value(); }));
  EXPECT_NE(dismissed->message.find("while an ad is on the screen"), std::string::npos);
  // The refused form left the ad where it was.
  EXPECT_EQ(Screen().Current().kind, OverlayKind::Interstitial);
}

// --- app state and replay ------------------------------------------------------------------------

TEST_F(LocalAdNetworkTest, PausingTheGameIsTheAppStateNotice) {
  auto network = Network();
  std::vector<std::string> seen;
  network->onAppStateChanged.ConnectUnowned(
      [&](AppState s) { seen.push_back(std::string(ToString(s))); });
  engine.SetPaused(true);
  // Pausing a paused game is no change: four frames of state must give two notices, not three.
  engine.SetPaused(true);
  Frame();
  engine.SetPaused(false);
  Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"Background", "Foreground"}));
  // Destroys the network while the engine lives on; the pause that follows would reach it if it
  // were still registered there.
  network.reset();
  engine.SetPaused(true);
  Frame();
  EXPECT_EQ(seen.size(), 2u) << "a network that is gone raises nothing";
}

TEST_F(LocalAdNetworkTest, TheSameSeedGivesTheSameFillsAndValues) {
  auto run = [this](std::uint32_t seed) {
    // A new network in each run, so its draws start again from the seed.
    auto network = Network({{"fillRate", 0.5}}, seed);
    EXPECT_TRUE(Start(*network));
    std::string outcomes;
    // Writes one mark for each of 24 loads: "-" for a miss, or the paid micros and a space. A miss
    // followed by a fill worth 1250 reads "-1250 ".
    for (int i = 0; i < 24; ++i) {
      if (!Load(*network, AdFormat::Interstitial).filled) {
        outcomes += "-";
        continue;
      }
      // Shared with the handler, because the ad stays in the fixture's member after this pass is
      // over. It stays 0 if no payment is raised.
      auto seen = std::make_shared<std::int64_t>(0);
      interstitial->events.onPaid.ConnectUnowned(
          [seen](const AdValue& v) { *seen = v.valueMicros; });
      interstitial->Show();
      Frame();
      // Clears the screen, since the next ad would be refused while this one is showing.
      Screen().Close();
      outcomes += std::to_string(*seen) + " ";
    }
    return outcomes;
  };
  const std::string first = run(11);
  EXPECT_EQ(run(11), first);
  EXPECT_NE(run(12), first);
  // Without both a miss and a fill in the text, equal runs would say nothing about one of the two
  // kinds of draw.
  EXPECT_NE(first.find('-'), std::string::npos) << first;
  EXPECT_NE(first.find(' '), std::string::npos) << first;
}

}  // namespace
