// A clip: keyframed curves on the pieces of an object, by child path, plus events
// that call a behaviour method by name at a clip time. Clips are plain data, shared
// by every animator that plays them; the animator resolves the paths on its object.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class Interpolation {
    Linear,  // straight between keys
    Step,    // holds each key's value until the next key
    Smooth,  // eases in and out of every key (zero slope at the keys)
};

// What a curve drives on its target piece.
struct CurveTarget {
    enum class Kind {
        PositionX, PositionY, Rotation, ScaleX, ScaleY,  // the local transform
        Active,                                          // the piece's active flag
        Enabled,                                         // a component's enabled flag
        Field,                                           // a reflected field of a component
    };
    Kind kind = Kind::PositionX;
    std::string component;  // Enabled / Field: component class; "Collider" matches any *Collider
    std::string field;      // Field: the field's name ("color", "sprite", "fillAmount")
    int channel = -1;       // Field: 0..3 picks x/y or r/g/b/a; -1 the whole value
};

struct Keyframe {
    float time = 0;
    float value = 0;   // numbers and flags (0 / 1); the red channel of colours
    Color color;       // whole colours
    std::string text;  // sprites and strings
};

struct Curve {
    std::string path;      // child path below the animator's object; "" is the object itself
    std::string property;  // as written in the file, for messages
    CurveTarget target;
    Interpolation interpolation = Interpolation::Linear;
    enum class ValueType { Number, Color, Text } valueType = ValueType::Number;
    std::vector<Keyframe> keys;  // ascending times

    // Value at a clip time; before the first key the first value, after the last the last.
    float SampleNumber(float t) const;
    Color SampleColor(float t) const;
    const std::string& SampleText(float t) const;
    // The same, starting the key search from `key` (the key found last time, kept by the
    // caller): a playhead moving on mostly stays between the same two keys.
    float SampleNumber(float t, int& key) const;
    Color SampleColor(float t, int& key) const;
    const std::string& SampleText(float t, int& key) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;  // method name passed to InvokeMethod
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; the last key or event unless the file says otherwise
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<AnimationEvent> events;  // ascending times
};

}  // namespace eng
