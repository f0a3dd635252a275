// Easing curves for tweens: the usual in/out families from sine to bounce.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace platform {

// The shape of a tween's progress over its duration.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Every ease, in declaration order (tables, content validation).
inline constexpr std::array<Ease, 31> kAllEases = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,    Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,    Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
    Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce};

// Eased progress for t in 0..1 (clamped). Exactly 0 at t = 0 and exactly 1 at t = 1; back and
// elastic curves leave 0..1 in between.
float Evaluate(Ease ease, float t);

// The ease's name as written in code and content ("InOutQuad").
std::string_view EaseName(Ease ease);
// The ease with this name, if any.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace platform
