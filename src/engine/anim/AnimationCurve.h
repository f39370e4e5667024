// A scene-set curve of one number over time (a spin's progress, a jump's height): keys
// with slopes, joined by cubic Hermite segments. In a scene file:
//   "animationCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 2.5}, {"time": 1, "value": 1}]}
// Tangents default to 0, which eases in and out of every key.
#pragma once
#include <vector>

#include "engine/core/Reflection.h"

namespace eng {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key (value per second)
    float outTangent = 0;  // slope leaving it
    static void Reflect(FieldTable<CurveKey>& t) {
        t.FIELD(time).FIELD(value)
            .FIELD(inTangent).FIELD(outTangent);
    }
};

struct AnimationCurve {
    std::vector<CurveKey> keys;  // in time order

    // Value at t; before the first key the first value, after the last the last; 0 if empty.
    float Evaluate(float t) const;
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    static void Reflect(FieldTable<AnimationCurve>& t) { t.FIELD(keys); }
};

}  // namespace eng
