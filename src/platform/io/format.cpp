/*
 * Turns numbers into text with std::to_chars and std::to_string, keeping no state between calls.
 * Both floating-point formatters hand NaN and infinities to one shared helper before making
 * digits. The float formatter takes its digits and exponent from scientific text, then lays them
 * out itself, reusing the two-digit integer padding for the exponent.
 */
#include "platform/io/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  // The clamp also bounds the buffer: sign, point and 100 decimals still fit, so the conversion
  // cannot run out of room.
  decimals = std::clamp(decimals, 0, 100);
  // The largest double has 309 integer digits.
  std::string text(320 + static_cast<std::size_t>(decimals), '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                    std::chars_format::fixed, decimals);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  return text;
}

std::string FormatInt00(int value) {
  // Widened first because the magnitude of the lowest int does not fit in an int.
  const long long v = value;
  std::string digits = std::to_string(std::llabs(v));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

std::string FormatFloat(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  // signbit also catches negative zero, which a comparison with 0 would miss.
  const bool negative = std::signbit(value);
  if (value == 0.0f) return negative ? "-0" : "0";

  // Shortest round-trip digits, read off the scientific form "d.ddde±xx".
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific);
  const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const auto ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos)) {
    if (c != '.') digits.push_back(c);
  }
  const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());

  // The value is 0.d1d2d3... * 10^scale. Plain digits while the scale fits the precision (nine
  // digits for a float, or more when the digits themselves need it) and is not below -3.
  const int scale = exponent + 1;
  const int maxDigits = std::max(static_cast<int>(digits.size()), 9);
  std::string text = negative ? "-" : "";
  // 1e-5 has scale -4 and becomes "1E-05"; 0.0001 has scale -3 and stays plain.
  if (scale > maxDigits || scale < -3) {
    text += digits[0];
    if (digits.size() > 1) text.append(".").append(digits, 1);
    const int e = scale - 1;
    text += e < 0 ? "E-" : "E+";
    text += FormatInt00(std::abs(e));
    return text;
  }
  if (scale <= 0) {
    text += "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
  } else if (static_cast<std::size_t>(scale) >= digits.size()) {
    // 60 arrives as digits "6" with scale 2, so one zero is appended.
    text += digits + std::string(static_cast<std::size_t>(scale) - digits.size(), '0');
  } else {
    text += digits.substr(0, static_cast<std::size_t>(scale)) + "." +
            digits.substr(static_cast<std::size_t>(scale));
  }
  return text;
}

// Nothing carries between the parts: (2, 75) gives "02:75".
std::string FormatMinutesSeconds(int minutes, int seconds) {
  return FormatInt00(minutes) + ":" + FormatInt00(seconds);
}

}  // namespace platform
