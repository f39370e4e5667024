#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace eng {

namespace {

// Index of the last key at or before t (keys is not empty); -1 before the first key.
int KeyBefore(const std::vector<Keyframe>& keys, float t) {
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    return int(it - keys.begin()) - 1;
}

// Blend factor between key i and i + 1 for the curve's interpolation.
float Factor(const Curve& c, int i, float t) {
    const Keyframe& a = c.keys[i];
    const Keyframe& b = c.keys[i + 1];
    if (c.interpolation == Interpolation::Step || b.time <= a.time) return 0;
    float u = Clamp01((t - a.time) / (b.time - a.time));
    if (c.interpolation == Interpolation::Smooth) u = u * u * (3 - 2 * u);
    return u;
}

}  // namespace

float Curve::SampleNumber(float t) const {
    if (keys.empty()) return 0;
    int i = KeyBefore(keys, t);
    if (i < 0) return keys.front().value;
    if (i + 1 >= int(keys.size())) return keys.back().value;
    return Lerp(keys[i].value, keys[i + 1].value, Factor(*this, i, t));
}

Color Curve::SampleColor(float t) const {
    if (keys.empty()) return Color::White();
    int i = KeyBefore(keys, t);
    if (i < 0) return keys.front().color;
    if (i + 1 >= int(keys.size())) return keys.back().color;
    return Color::Lerp(keys[i].color, keys[i + 1].color, Factor(*this, i, t));
}

const std::string& Curve::SampleText(float t) const {
    static const std::string none;
    if (keys.empty()) return none;
    int i = KeyBefore(keys, t);
    return keys[std::max(i, 0)].text;
}

}  // namespace eng
