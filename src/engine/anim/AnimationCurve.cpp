/*
 * Evaluates a keyed curve, holding the end values outside the keys and joining neighbours with
 * cubic Hermite segments.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace eng {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The checks above leave t strictly between the first and last key times, so with keys in
    // ascending order the search finds a key that has another before it.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (t - a.time) / span;
    float u2 = u * u, u3 = u2 * u;
    // Hermite basis; tangents are per second, so they scale with the segment's length.
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // With zero tangents and keys (0, 0) and (2, 10), t = 0.5 gives u = 0.25, h01 = 0.15625 and a
    // value of 1.5625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) { return {{{t0, v0, 0, 0}, {t1, v1, 0, 0}}}; }

}  // namespace eng
