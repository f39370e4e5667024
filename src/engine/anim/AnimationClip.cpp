#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace eng {

namespace {

// Index of the last key at or before t (keys is not empty); -1 before the first key.
int KeyBefore(const std::vector<Keyframe>& keys, float t) {
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    return int(it - keys.begin()) - 1;
}

// KeyBefore, answered at once when t still lies between the keys found last time.
int KeyBefore(const std::vector<Keyframe>& keys, float t, int& hint) {
    int n = int(keys.size());
    if (hint >= -1 && hint < n && (hint < 0 || keys[size_t(hint)].time <= t) && (hint + 1 >= n || t < keys[size_t(hint + 1)].time))
        return hint;
    return hint = KeyBefore(keys, t);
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
    int key = -2;
    return SampleNumber(t, key);
}

Color Curve::SampleColor(float t) const {
    int key = -2;
    return SampleColor(t, key);
}

const std::string& Curve::SampleText(float t) const {
    int key = -2;
    return SampleText(t, key);
}

float Curve::SampleNumber(float t, int& key) const {
    if (keys.empty()) return 0;
    int i = KeyBefore(keys, t, key);
    if (i < 0) return keys.front().value;
    if (i + 1 >= int(keys.size())) return keys.back().value;
    return Lerp(keys[i].value, keys[i + 1].value, Factor(*this, i, t));
}

Color Curve::SampleColor(float t, int& key) const {
    if (keys.empty()) return Color::White();
    int i = KeyBefore(keys, t, key);
    if (i < 0) return keys.front().color;
    if (i + 1 >= int(keys.size())) return keys.back().color;
    return Color::Lerp(keys[i].color, keys[i + 1].color, Factor(*this, i, t));
}

const std::string& Curve::SampleText(float t, int& key) const {
    static const std::string none;
    if (keys.empty()) return none;
    int i = KeyBefore(keys, t, key);
    return keys[std::max(i, 0)].text;
}

}  // namespace eng
