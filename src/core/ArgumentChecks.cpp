/*
 * Checks numbers given as text with strtod, which must consume the whole string, and words the
 * message for a refused one.
 */
#include "core/ArgumentChecks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

bool LooksLikeNumber(const std::string& text) {
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    // Empty text also leaves end on the terminator, hence its own test.
    return !text.empty() && end && *end == '\0';
}

bool ParseBoundedNumber(const std::string& text, double lo, double hi, double& out) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // NaN passes both range comparisons, so isfinite must catch it; out stays untouched on
    // refusal.
    if (text.empty() || !end || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseBoundedWhole(const std::string& text, double lo, double hi, double& out) {
    double v;
    // "1e3" passes, 2.5 does not.
    if (!ParseBoundedNumber(text, lo, hi, v) || v != std::floor(v)) return false;
    out = v;
    return true;
}

std::string NumberRangeMessage(const std::string& flag, double lo, double hi) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s needs a number from %g to %g", flag.c_str(), lo, hi);
    return buf;
}
