/*
 * Turns an ad format and random draws into simulated ad traffic: whether a load is filled, what an
 * impression earns and which words the ad shows. No function keeps state of its own: the random
 * generator comes from the caller and the load counts live in the engine's context. Delayed
 * answers pass through the engine's scheduler and then its main-thread queue.
 */
#include "platform/services/local_ad_support.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "platform/app/main_thread.h"
#include "platform/app/random.h"
#include "platform/engine.h"

namespace platform::services::local_ads {

// The scheduled call only posts fn, so fn runs when the queue is drained. That call moves fn out
// of its capture, so it can deliver just once, and it holds a plain pointer, so the engine must
// outlive it.
void AnswerLater(Engine& engine, double seconds, std::function<void()> fn) {
  Engine* e = &engine;
  CallOptions options;
  options.delay = static_cast<float>(seconds);
  options.unscaled = true;  // a network answers in real time, also while the game is paused
  engine.Calls().Schedule(
      nullptr, [e, fn = std::move(fn)]() mutable { e->MainThread().Post(std::move(fn)); }, options);
}

// A key seen for the first time starts at zero, so the first banner load makes "mediation/Banner"
// 1.
void CountLoadRequest(Engine& engine, const char* service, AdFormat format) {
  const std::string key = std::string(service) + "/" + std::string(ToString(format));
  engine.Context<LoadRequestCounts>().byServiceAndFormat[key] += 1;
}

// The two early returns take no number from random, so rates of 0 and 1 leave its sequence
// untouched. At 0.25 a draw of 0.2 fills and one of 0.3 does not.
bool DrawFill(Random& random, double fillRate) {
  if (fillRate >= 1.0) return true;
  if (fillRate <= 0.0) return false;
  return random.Value() < fillRate;
}

std::int64_t DrawValueMicros(Random& random, AdFormat format) {
  // Typical prices per thousand impressions in US dollars; one impression earns a thousandth.
  double perThousand = 1.0;
  switch (format) {
    case AdFormat::Banner:
      perThousand = 0.8;
      break;
    case AdFormat::MediumRectangle:
      perThousand = 2.0;
      break;
    case AdFormat::AppOpen:
      perThousand = 6.0;
      break;
    case AdFormat::Interstitial:
      perThousand = 9.0;
      break;
    case AdFormat::Rewarded:
    case AdFormat::RewardedInterstitial:
      perThousand = 15.0;
      break;
  }
  const double spread = 0.5 + static_cast<double>(random.Value());  // half to one and a half
  // Dividing by a thousand impressions and multiplying by a million micros leaves a factor of
  // 1000. A banner with a draw of 0.25 earns 0.8 * 0.75 * 1000 = 600 micros.
  return static_cast<std::int64_t>(std::llround(perThousand * spread * 1000.0));
}

std::string HouseAdText(int n, bool testAd) {
  static const char* const kLines[] = {
      "Pressure washers in the store: blast the toughest stains away.",
      "Bigger buckets, fewer trips: upgrade your cleaning gear.",
      "A faster truck gets you to the next job sooner.",
      "Train your hero: more capacity, better pay.",
      "The evidence hunt: find every clue before the time runs out.",
  };
  constexpr int kCount = static_cast<int>(std::size(kLines));
  // The second modulo keeps negative numbers in range: with five lines, 7 gives index 2 and -1
  // gives 4.
  const std::string line = kLines[((n % kCount) + kCount) % kCount];
  return testAd ? "Test ad. " + line : line;
}

OverlayKind OverlayKindOf(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen:
      return OverlayKind::AppOpen;
    case AdFormat::Interstitial:
      return OverlayKind::Interstitial;
    case AdFormat::Rewarded:
      return OverlayKind::Rewarded;
    case AdFormat::RewardedInterstitial:
      return OverlayKind::RewardedInterstitial;
    case AdFormat::Banner:
    case AdFormat::MediumRectangle:
      break;
  }
  return OverlayKind::None;
}

std::string OverlayTitle(AdFormat format, bool testAd) {
  std::string title;
  switch (format) {
    case AdFormat::AppOpen:
      title = "Welcome back to Cleanup Crew";
      break;
    case AdFormat::Interstitial:
      title = "Advertisement";
      break;
    case AdFormat::Rewarded:
      title = "Watch to earn your reward";
      break;
    case AdFormat::RewardedInterstitial:
      title = "Watch for a bonus";
      break;
    case AdFormat::Banner:
    case AdFormat::MediumRectangle:
      title = "Advertisement";
      break;
  }
  return testAd ? "Test ad: " + title : title;
}

}  // namespace platform::services::local_ads
