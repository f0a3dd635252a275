// Colours as hex text ("RRGGBBAA") and HTML colour parsing, for colours kept in preferences.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace platform {

// "RRGGBBAA" in upper case; each component is clamped to 0..1, scaled to 0..255 and rounded.
std::string ColorToHex(const Color& c);

// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (alpha 1 when not given) or one of the basic
// colour names (red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white,
// silver, grey, gray, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta),
// ignoring case. Nothing for any other text.
std::optional<Color> ParseHtmlColor(std::string_view text);

// True when the squared distance between the two colours' four components is below 1e-10.
bool ColorsApproximatelyEqual(const Color& a, const Color& b);

}  // namespace platform
