// Inside the animator: the pieces its clips key, found on the object by path, and
// reading and writing their values. Engine-internal (Animator.cpp and its checks).
#pragma once
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace eng {

class Component;
class SceneObject;

namespace anim {

// One animated property of one piece, shared by every clip that keys it.
struct Binding {
    std::string path;
    CurveTarget target;
    Curve::ValueType valueType = Curve::ValueType::Number;
    Ref<SceneObject> object;
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    bool resolved = false;
    // The value before the animator touched it: states that don't key it go back to it.
    float restNumber = 0;
    Color restColor;
    std::string restText;
    // The keys the last samples of the playing and the blended-in curve lay after.
    struct KeyHint {
        const Curve* curve = nullptr;
        int key = -2;
        int& For(const Curve& c) {
            if (curve != &c) curve = &c, key = -2;
            return key;
        }
    };
    KeyHint srcKey, dstKey;
};

// fmod(time, length) of a looping clip's playhead, carried on from the last answer: while
// the time moves on by less than it already was (so the step is an exact difference)
// and stays in the same pass, the last remainder plus the step is the exact remainder.
struct PassTime {
    double at = -1, value = 0;  // the last time asked about and its remainder
    double Of(double time, double length);
};

// True the first time a key is seen: data faults are worth one log line each.
bool FirstTime(const std::string& key);
bool SameTarget(const Binding& b, const Curve& c);
// The component of a class on an object ("Collider" matches any collider shape).
Component* FindComponent(SceneObject* o, const std::string& type);
// Finds the piece, component and field of a binding and remembers its rest value;
// logs once (naming `file`) what is missing.
void ResolveBinding(SceneObject* owner, const std::string& file, Binding& b);
bool ReadNumber(const Binding& b, float& out);
// Writes only what changed: touching a transform tells physics that game code moved it.
void WriteNumber(const Binding& b, float v);
void WriteColor(const Binding& b, Color v);
void WriteText(const Binding& b, const std::string& v);
// Flags and whole numbers switch rather than blend.
bool IsDiscrete(const Binding& b);

}  // namespace anim
}  // namespace eng
