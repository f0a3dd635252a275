// Ad formats and screen positions shared by the ad network and the mediation service.
#pragma once

#include <string_view>

namespace platform::services {

// The kinds of advertisement the game shows.
enum class AdFormat {
  Banner,
  MediumRectangle,
  AppOpen,
  Interstitial,
  Rewarded,
  RewardedInterstitial
};

// Where a banner or medium rectangle sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

constexpr std::string_view ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::MediumRectangle:
      return "MediumRectangle";
    case AdFormat::AppOpen:
      return "AppOpen";
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::RewardedInterstitial:
      return "RewardedInterstitial";
  }
  return "Unknown";
}

constexpr std::string_view ToString(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "Top";
    case AdPosition::Bottom:
      return "Bottom";
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomRight:
      return "BottomRight";
    case AdPosition::Center:
      return "Center";
  }
  return "Unknown";
}

}  // namespace platform::services
