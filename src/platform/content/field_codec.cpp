/*
 * Checks decoded numbers against a closed range and reports the first one outside it, with the
 * bounds in readable form.
 */
#include "platform/content/field_codec.h"

#include <charconv>
#include <cmath>

namespace platform::content_detail {
namespace {

// A range bound as people write it: 1000000 rather than 1e+06, 0.5 as 0.5.
std::string NumberText(double value) {
  // Below 1e15 a whole double converts to long long exactly.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  char text[32];
  // to_chars writes no terminating null, so written.ptr marks the end.
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

}  // namespace

bool CheckRange(const Json& v, const double* numbers, std::size_t count, const ValueRange& range,
                ParseContext& ctx) {
  for (std::size_t i = 0; i < count; ++i) {
    // Phrased as what passes, so NaN, which fails both comparisons, is refused.
    if (numbers[i] >= range.lo && numbers[i] <= range.hi) continue;
    std::string message = JsonExcerpt(v);
    message += count > 1 ? " has a number outside " : " is outside ";
    message += NumberText(range.lo);
    message += "..";
    message += NumberText(range.hi);
    ctx.Error(message);
    return false;
  }
  return true;
}

}  // namespace platform::content_detail
