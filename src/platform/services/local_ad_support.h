// What the local ad network and the local mediation service share: answers that arrive on the
// main thread after a delay of real time, the house ads they show, and what an ad earns.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/services/ad_types.h"
#include "platform/services/local_ad_screen.h"

namespace platform {
class Engine;
class Random;
}  // namespace platform

namespace platform::services::local_ads {

// How many loads each local ad service was asked for, by "service/format" ("ads/Banner",
// "mediation/Interstitial"): what a headless run's state dump reports of the ad traffic.
struct LoadRequestCounts {
  std::map<std::string, int> byServiceAndFormat;
};

// Counts one load of the format asked of the service, on the engine's LoadRequestCounts.
void CountLoadRequest(Engine& engine, const char* service, AdFormat format);

// Posts fn to the engine's main-thread queue once seconds of real time have passed (it runs in
// the input step of the frame after). fn must check that what it touches still exists.
void AnswerLater(Engine& engine, double seconds, std::function<void()> fn);

// True when a load gets an ad: always at a fill rate of 1, never at 0, else by one draw.
bool DrawFill(Random& random, double fillRate);

// What one impression of the format earns, in millionths of a US dollar: around the format's
// usual price (banners earn least, rewarded videos most), drawn from random.
std::int64_t DrawValueMicros(Random& random, AdFormat format);

// The text of house ad number n (the local services advertise the game's own things).
std::string HouseAdText(int n, bool testAd);

// The overlay kind that shows a full-screen ad of the format (None for banners).
OverlayKind OverlayKindOf(AdFormat format);

// The headline of a full-screen ad of the format.
std::string OverlayTitle(AdFormat format, bool testAd);

}  // namespace platform::services::local_ads
