/*
 * Turns a tween's time fraction into a value fraction. Evaluate settles both ends itself, so the
 * curve helpers only ever get a time strictly inside 0..1, and it hands its two shape parameters
 * to the Elastic, Back and Flash helpers while the other curves ignore them. The name functions
 * convert a table index straight to and from an Ease, so the table must keep the enum's order.
 * Nothing here holds state, so calls may come in any order.
 */
#include "engine/core/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace eng {
namespace {

constexpr float kPiF = 3.14159265358979323846f;

// Enumerator order; data files name easings by these strings.
constexpr const char* kNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "Flash", "InFlash", "OutFlash", "InOutFlash",
};
// Compares only the counts: two swapped names would still compile and make EaseFromName pick the
// wrong curve.
static_assert(std::size(kNames) == kEaseCount, "every easing needs a name");

float PowIn(float t, int k) { return std::pow(t, float(k)); }
float PowOut(float t, int k) { return 1 - std::pow(1 - t, float(k)); }
float PowInOut(float t, int k) {
    // The factor 2^(k-1) makes the halves meet: for k = 3 at t = 0.5 the first gives 4 * 0.125 =
    // 0.5 and the second 1 - 1 / 2 = 0.5.
    return t < 0.5f ? std::pow(2.0f, float(k - 1)) * std::pow(t, float(k))
                    : 1 - std::pow(-2 * t + 2, float(k)) / 2;
}

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift that makes an elastic wave of amplitude a start from 0.
struct ElasticShape { float a, p, s; };
ElasticShape Elastic(float amplitude, float period, float defaultPeriod) {
    float p = period > 0 ? period : defaultPeriod;
    // asin(1 / amplitude) needs an amplitude of at least 1. At exactly 1 the general formula gives
    // p / 4 too, so the two cases join without a jump.
    if (amplitude < 1) return {1, p, p / 4};
    return {amplitude, p, p / (2 * kPiF) * std::asin(1 / amplitude)};
}

float InElastic(float t, float amp, float per) {
    auto [a, p, s] = Elastic(amp, per, 0.3f);
    // Time now runs from -1 to 0 while the envelope grows to 1. At the end the sine is -1/a, so
    // the negated product lands on 1.
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPiF / p));
}

float OutElastic(float t, float amp, float per) {
    auto [a, p, s] = Elastic(amp, per, 0.3f);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPiF / p) + 1;
}

float InOutElastic(float t, float amp, float per) {
    auto [a, p, s] = Elastic(amp, per, 0.45f);
    // Puts the middle of the move at 0, where the wave is -1/a: the first half ends on 0.5 and the
    // second starts from -0.5 + 1 = 0.5.
    t = 2 * t - 1;
    float wave = std::sin((t - s) * 2 * kPiF / p);
    if (t < 0) return -0.5f * a * std::pow(2.0f, 10 * t) * wave;
    return 0.5f * a * std::pow(2.0f, -10 * t) * wave + 1;
}

// Negative while t < s / (s + 1), about 0.63 for s = 1.70158: that is the pull back before the
// move.
float InBack(float t, float s) { return (s + 1) * t * t * t - s * t * t; }
float OutBack(float t, float s) {
    t -= 1;
    return 1 + (s + 1) * t * t * t + s * t * t;
}
float InOutBack(float t, float s) {
    // Each half is drawn at half size, so s is enlarged to make up for it: 1.70158 becomes about
    // 2.595, whose dip of about 0.2 is halved to the 0.1 that InBack reaches.
    s *= 1.525f;
    if (t < 0.5f) { t *= 2; return t * t * ((s + 1) * t - s) / 2; }
    t = 2 * t - 2;
    return (t * t * ((s + 1) * t + s) + 2) / 2;
}

// Blinks n times: rises to the end, dips back, rises again ... and ends on the end
// value. 2n-1 straight segments; the depth of dip j (1..n-1) follows `decay`.
float FlashCurve(float t, float flashes, float decay) {
    int n = std::max(1, int(std::ceil(flashes)));
    int segments = 2 * n - 1;
    float x = t * float(segments);
    // OutFlash and InOutFlash can round their time to exactly 1, where int(x) equals segments; the
    // min keeps that on the last segment with u = 1.
    int seg = std::min(segments - 1, int(x));
    float u = x - float(seg);
    auto low = [&](int j) {  // value at the bottom of dip j; dip 0 is the start
        if (j == 0) return 0.0f;
        // With n = 4, decay 1 gives dips of depth 0.75, 0.5 and 0.25, decay -1 gives them in
        // reverse, and 0 gives each the full depth 1.
        float d = std::clamp(decay, -1.0f, 1.0f), frac = float(j) / float(n);
        float depth = d >= 0 ? 1 - d * frac : 1 + d * (1 - frac);
        return 1 - depth;
    };
    if (seg % 2 == 0) {  // rising from dip seg/2 to the end value
        float from = low(seg / 2);
        return from + (1 - from) * u;
    }
    float to = low((seg + 1) / 2);
    return 1 + (to - 1) * u;
}

}  // namespace

float Evaluate(Ease ease, float t, float over, float period) {
    if (!(t > 0)) return 0;  // also catches NaN
    // Some formulas miss their ends, so these are returned exactly: InExpo would give 2^-10, about
    // 0.001, at t = 0.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPiF / 2);
        case Ease::OutSine: return std::sin(t * kPiF / 2);
        case Ease::InOutSine: return -(std::cos(kPiF * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return PowInOut(t, 2);
        case Ease::InCubic: return PowIn(t, 3);
        case Ease::OutCubic: return PowOut(t, 3);
        case Ease::InOutCubic: return PowInOut(t, 3);
        case Ease::InQuart: return PowIn(t, 4);
        case Ease::OutQuart: return PowOut(t, 4);
        case Ease::InOutQuart: return PowInOut(t, 4);
        case Ease::InQuint: return PowIn(t, 5);
        case Ease::OutQuint: return PowOut(t, 5);
        case Ease::InOutQuint: return PowInOut(t, 5);
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InElastic: return InElastic(t, over, period);
        case Ease::OutElastic: return OutElastic(t, over, period);
        case Ease::InOutElastic: return InOutElastic(t, over, period);
        case Ease::InBack: return InBack(t, over);
        case Ease::OutBack: return OutBack(t, over);
        case Ease::InOutBack: return InOutBack(t, over);
        // Mirrors OutBounce in both time and value; InOutBounce joins a half-size copy of each at
        // 0.5.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        // The Flash family spaces the same blinks out in time differently.
        case Ease::Flash: return FlashCurve(t, over, period);
        case Ease::InFlash: return FlashCurve(t * t, over, period);
        case Ease::OutFlash: return FlashCurve(t * (2 - t), over, period);
        case Ease::InOutFlash: return FlashCurve(PowInOut(t, 2), over, period);
    }
    // Reached only by a value outside the enum, which then moves linearly, in line with EaseName's
    // fallback.
    return t;
}

bool EaseFromName(std::string_view name, Ease& out) {
    // The match is case-sensitive, and an unknown name leaves out as the caller set it.
    for (int i = 0; i < kEaseCount; ++i) {
        if (name == kNames[i]) {
            out = Ease(i);
            return true;
        }
    }
    return false;
}

const char* EaseName(Ease ease) {
    int i = int(ease);
    return (i >= 0 && i < kEaseCount) ? kNames[i] : "Linear";
}

}  // namespace eng
