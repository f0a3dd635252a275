// The minutes:seconds text of the two ad timers.
#pragma once

#include <string>

// "mm:ss" of a remaining time: whole minutes, then the whole seconds within the minute, each at
// least two digits (75.9 -> "01:15"). A time below zero (or not a number) reads "00:00".
std::string TimerText(float seconds);
