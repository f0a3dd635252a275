/*
 * Converts colours to and from text, and compares them with a small tolerance. Writing goes
 * through ToByte for each component, while parsing splits on the leading '#': with it the text is
 * read as digits, without it as a name from the table. Both parsing paths end in components
 * divided by 255.
 */
#include "platform/io/color_hex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

unsigned ToByte(float component) {
  // std::clamp lets NaN through, and converting NaN to an integer is undefined.
  if (std::isnan(component)) return 0;
  // Ties go to even, as the engine's colour conversion does (0.5 -> 128).
  return static_cast<unsigned>(std::nearbyint(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes 0xRRGGBB and sets alpha to 1: 0xffa500 gives red 255/255, green 165/255 and blue 0.
constexpr Color FromRgb(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          1.0f};
}

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

constexpr NamedColor kNamedColors[] = {
    {"red", 0xff0000},       {"cyan", 0x00ffff},   {"blue", 0x0000ff},    {"darkblue", 0x0000a0},
    {"lightblue", 0xadd8e6}, {"purple", 0x800080}, {"yellow", 0xffff00},  {"lime", 0x00ff00},
    {"fuchsia", 0xff00ff},   {"white", 0xffffff},  {"silver", 0xc0c0c0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xffa500},  {"brown", 0xa52a2a},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00ffff},   {"magenta", 0xff00ff},
};

// Only a is lowered, so b must already be lower case, as the names in kNamedColors are.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char ca = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (ca != b[i]) return false;
  }
  return true;
}

}  // namespace

std::string ColorToHex(const Color& c) {
  // Eight digits and the terminating zero.
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b),
                ToByte(c.a));
  return text;
}

std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() != '#') {
    for (const auto& named : kNamedColors) {
      if (EqualsIgnoreCase(text, named.name)) return FromRgb(named.rgb);
    }
    return std::nullopt;
  }
  const std::string_view hex = text.substr(1);
  const std::size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  int digits[8];
  for (std::size_t i = 0; i < n; ++i) {
    digits[i] = HexDigit(hex[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  const bool shortForm = n <= 4;
  // Short forms have one digit per component, long forms two, so 3 and 6 digits both give 3
  // components.
  const std::size_t components = shortForm ? n : n / 2;
  // Alpha keeps this 1 when only three components are read.
  float values[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < components; ++i) {
    // A short digit stands for itself twice: "#F80" is "#FF8800".
    const int byte = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
    values[i] = static_cast<float>(byte) / 255.0f;
  }
  return Color{values[0], values[1], values[2], values[3]};
}

bool ColorsApproximatelyEqual(const Color& a, const Color& b) {
  const float dr = a.r - b.r;
  const float dg = a.g - b.g;
  const float db = a.b - b.b;
  const float da = a.a - b.a;
  // Compares squares to avoid a root: the limit is a distance of 1e-5, so even one step of 1/255
  // in one component (about 1.5e-5 squared) counts as different.
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace platform
