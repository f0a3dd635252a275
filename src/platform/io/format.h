// Number text as the game shows and stores it, the same under every process locale.
#pragma once

#include <string>

namespace platform {

// Fixed-point text with the given number of decimals (0..100), '.' as the decimal point, no
// group separators, rounded from the exact binary value with ties to even, as the engine's
// "F2"/"F0" formats do: (2.5, 0) -> "2", (0.125, 2) -> "0.12", (-0.1, 0) -> "-0".
std::string FormatFixed(double value, int decimals);

// A whole number with at least two digits: "05", "123", "-05".
std::string FormatInt00(int value);

// The shortest text that reads back as the same float, in the engine's default float style:
// plain digits while the decimal exponent is between -4 and 8, else scientific with a signed
// exponent of at least two digits: "60", "0.5", "0.0001", "1E-05", "123456790", "1.5E+10".
std::string FormatFloat(float value);

// "mm:ss" with each part at least two digits, e.g. "03:07".
std::string FormatMinutesSeconds(int minutes, int seconds);

}  // namespace platform
