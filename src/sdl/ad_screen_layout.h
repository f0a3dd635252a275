// The local ad screen laid out in screen pixels (x, y from the bottom-left corner, like the UI):
// what the renderer draws, back to front, and where the pointer finds the overlay's controls.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/services/ad_types.h"
#include "platform/services/local_ad_screen.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_anchor.h"

namespace crewsdl {

// Screen pixels per ad point (banner sizes are in density-independent points) on a screen of this
// height: 1.5 at 720 pixels, growing with the height.
float AdPixelsPerPoint(float screenHeight);
// The rectangle of a banner or medium rectangle in its slot of the safe area (flush with the
// slot's edges; made smaller if the safe area is too small for it).
platform::Rect BannerRect(platform::services::AdFormat format,
                          platform::services::AdPosition position, const platform::Rect& safeArea,
                          float pixelsPerPoint);
// The rewarded countdown's line: "Reward in 4" (whole seconds, rounded up), "Reward earned" at 0.
std::string CountdownText(double secondsLeft);

// The overlay's controls a press can hit.
enum class AdControl { None, Close, Consent, DoNotConsent };

// One thing to draw: a filled rectangle, or (with text) a label in the rectangle.
struct AdPiece {
  platform::Rect rect;
  platform::Color color;  // the fill, or the label's colour
  std::string text;       // empty: a filled rectangle
  int fontSize = 0;       // pixels
  bool bold = false;
  platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter;
};

// Where a control of the overlay takes presses.
struct AdHitArea {
  AdControl control = AdControl::None;
  platform::Rect rect;
};

// The whole ad screen of one frame.
struct AdScreenLayout {
  std::vector<AdPiece> pieces;      // back to front: banners, then the overlay
  std::vector<AdHitArea> controls;  // the overlay's controls (none without an overlay)

  // The control under a point, or None.
  AdControl ControlAt(platform::Vector2 px) const;
};

// Lays out the banners and the overlay on a screen of screenSize pixels. rewardProgress (0..1)
// is the share of a rewarded countdown gone by (the progress bar's fill).
AdScreenLayout LayOutAdScreen(const platform::services::LocalAdScreen& screen,
                              platform::Vector2 screenSize, const platform::Rect& safeArea,
                              float rewardProgress);

// Follows a rewarded countdown from frame to frame. The overlay says only how long is left, so
// the first (largest) value seen is taken as the countdown's length; a value that rises again
// belongs to the next video.
class RewardProgress {
 public:
  // The share of the countdown gone by for the overlay on screen now (null: none), 0..1.
  float Update(const platform::services::Overlay* overlay);

 private:
  double total_ = 0;
  double last_ = -1;
};

}  // namespace crewsdl
