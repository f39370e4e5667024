// Checks of the command line's values, kept apart from the frame loop in main.cpp.
#pragma once
#include <string>

// Command-line numbers are refused past these: a run of more frames or seconds than this
// is a typo, and a level number past the limit names no scene.
namespace arg_limits {
constexpr double kMaxFrames = 1e9;
constexpr double kMaxSeconds = 1e7;
constexpr double kMaxSeed = 4294967295.0;
constexpr double kMaxLevel = 9999;
}  // namespace arg_limits

// True when strtod takes the whole text, "nan" and "1e999" included: a number, not a file name.
bool LooksLikeNumber(const std::string& text);
// True when the whole text is a finite number in [lo, hi] ("nan", "inf", "1e30", "5x" are not).
bool ParseBoundedNumber(const std::string& text, double lo, double hi, double& out);
// True when the whole text is a whole number in [lo, hi].
bool ParseBoundedWhole(const std::string& text, double lo, double hi, double& out);
// "--frames needs a number from 0 to 1e+09"
std::string NumberRangeMessage(const std::string& flag, double lo, double hi);
