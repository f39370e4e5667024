// Reads animator controller files (format in docs/animation.md).
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/data/Assets.h"

namespace eng {

using json = nlohmann::json;

namespace {

// Every format error found by the readers below goes through here, giving one message shape: file,
// place in the file, problem. [[noreturn]] lets functions such as ReadParameterType end in a Fail
// call without a return value after it.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
    throw DataError(file + ": " + where + ": " + what);
}

// Booleans count as 1 and 0, which lets flag curves be keyed with true and false. The same holds
// for each other field read through here, so "speed": true gives 1.
float Number(const json& v, const std::string& file, const std::string& where) {
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    if (!v.is_number()) Fail(file, where, "expected a number");
    float f = v.get<float>();
    // Checked after the narrowing to float: 1e39 is a valid JSON number but too large for a float,
    // so it is refused here instead of reaching the animation as infinity.
    if (!std::isfinite(f)) Fail(file, where, "number out of range");
    return f;
}

// Both spellings are reserved as state names in ReadStates, because StateOrFail reads them as
// "from any state" in a transition's "from".
bool IsAnyState(const std::string& s) { return s == "Any" || s == "Any State"; }

ParameterType ReadParameterType(const std::string& s, const std::string& file, const std::string& where) {
    if (s == "bool") return ParameterType::Bool;
    if (s == "trigger") return ParameterType::Trigger;
    if (s == "float") return ParameterType::Float;
    if (s == "int") return ParameterType::Int;
    Fail(file, where, "unknown parameter type \"" + s + "\" (bool, trigger, float or int)");
}

// Must run before states and transitions, which store parameters as indices into this list. The
// JSON object hands out its members sorted by name, so an index follows that order and not the
// order in the file.
void ReadParameters(const json& root, AnimatorController& c) {
    // The const operator[] of nlohmann::json has undefined behaviour for a key that isn't there,
    // so the readers test contains() before they index.
    if (!root.contains("parameters")) return;
    const json& ps = root["parameters"];
    if (!ps.is_object()) Fail(c.file, "parameters", "expected an object of name: type");
    for (auto& [name, v] : ps.items()) {
        std::string where = "parameter '" + name + "'";
        AnimatorParameter p;
        p.name = name;
        if (v.is_string()) {
            p.type = ReadParameterType(v.get<std::string>(), c.file, where);
        } else if (v.is_object() && v.contains("type") && v["type"].is_string()) {
            p.type = ReadParameterType(v["type"].get<std::string>(), c.file, where);
            if (v.contains("default")) p.defaultValue = Number(v["default"], c.file, where + ".default");
        } else {
            Fail(c.file, where, "expected a type name or {\"type\": ..., \"default\": ...}");
        }
        // A trigger starts unset whatever the file says. A "default" given for one must still be a
        // valid number, but its value is dropped.
        if (p.type == ParameterType::Trigger) p.defaultValue = 0;
        c.parameters.push_back(p);
    }
}

// "scale.y", "sprite", "SpriteRenderer.color.a", "CircleCollider.enabled", ...
CurveTarget ReadTarget(const std::string& prop, const std::string& file, const std::string& where) {
    using K = CurveTarget::Kind;
    // Whole names are matched before any splitting at dots; otherwise "position.x" would be taken
    // for field x of a component called position. Each property but "active" has two spellings
    // that give the same kind.
    static const std::map<std::string, K> transformProps = {
        {"position.x", K::PositionX}, {"localPosition.x", K::PositionX},
        {"position.y", K::PositionY}, {"localPosition.y", K::PositionY},
        {"rotation", K::Rotation},    {"localRotation", K::Rotation},
        {"scale.x", K::ScaleX},       {"localScale.x", K::ScaleX},
        {"scale.y", K::ScaleY},       {"localScale.y", K::ScaleY},
        {"active", K::Active},
    };
    CurveTarget t;
    if (auto it = transformProps.find(prop); it != transformProps.end()) {
        t.kind = it->second;
        return t;
    }
    // Shorthands for the common component keys.
    std::string full = prop;
    // Only these exact words are expanded. "alpha" turns into "SpriteRenderer.color.a", while
    // "color.a" is left alone and is then read as field a of a component called color.
    if (prop == "sprite") full = "SpriteRenderer.sprite";
    else if (prop == "color") full = "SpriteRenderer.color";
    else if (prop == "alpha") full = "SpriteRenderer.color.a";
    else if (prop == "collider") full = "Collider.enabled";

    size_t dot = full.find('.');
    // Needs text on both sides of the first dot, so "foo", ".foo" and "foo." all fail here.
    if (dot == std::string::npos || dot == 0 || dot + 1 == full.size())
        Fail(file, where, "unknown property \"" + prop + "\"");
    // "SpriteRenderer.color.a" splits into component "SpriteRenderer" and rest "color.a", which
    // below becomes field "color" and channel 3. Only the form is checked: whether an object has
    // such a component or field isn't known at this point.
    t.component = full.substr(0, dot);
    std::string rest = full.substr(dot + 1);
    // Directly after the component name, "enabled" means the component's on/off flag and not a
    // field of that name. ReadKeys then treats the curve as a flag and forces step interpolation.
    if (rest == "enabled") {
        t.kind = K::Enabled;
        return t;
    }
    t.kind = K::Field;
    size_t dot2 = rest.find('.');
    // Without a second dot dot2 is npos, and substr then takes the whole rest as the field name.
    t.field = rest.substr(0, dot2);
    if (dot2 != std::string::npos) {
        // Vector and colour letters share indices: x and r are both 0, y and g both 1. The letter
        // isn't matched against the field's type here. Everything after the second dot must be a
        // single known letter, so "color.a.b" fails.
        static const std::map<std::string, int> channels = {{"x", 0}, {"y", 1}, {"r", 0}, {"g", 1}, {"b", 2}, {"a", 3}};
        auto ch = channels.find(rest.substr(dot2 + 1));
        if (ch == channels.end()) Fail(file, where, "unknown channel in \"" + prop + "\" (x, y, r, g, b or a)");
        t.channel = ch->second;
    }
    // Reached with an empty field when two dots follow each other, as in "SpriteRenderer..a".
    if (t.field.empty()) Fail(file, where, "unknown property \"" + prop + "\"");
    return t;
}

// A missing key means linear, but a present one that isn't recognised is an error, so a typing
// mistake doesn't quietly turn into blending. ReadKeys may still override the result with Step.
Interpolation ReadInterpolation(const json& c, const std::string& file, const std::string& where) {
    if (!c.contains("interpolation")) return Interpolation::Linear;
    std::string s = c["interpolation"].is_string() ? c["interpolation"].get<std::string>() : "";
    if (s == "linear") return Interpolation::Linear;
    if (s == "step") return Interpolation::Step;
    if (s == "smooth") return Interpolation::Smooth;
    Fail(file, where, "interpolation must be \"linear\", \"step\" or \"smooth\"");
}

// Reports failure by returning false instead of throwing, because ReadKeys also uses it to find
// out whether a first key is a colour at all. `out` is written only on success.
bool ReadColorValue(const json& v, Color& out) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Seven characters are # and six digits, nine add two for alpha; short forms such as
        // "#f80" are refused. The length test comes first, so s[0] is read only from a string that
        // has characters.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        if (s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
        out = Color::FromHex(s.c_str());
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha stays 1 when the list has three numbers: [1, 0.5, 0] gives an opaque orange.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            ch[i] = v[i].get<float>();
        }
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    return false;
}

// Keys are [time, value]; the first key decides the curve's value type.
void ReadKeys(const json& c, Curve& curve, const std::string& file, const std::string& where) {
    // An empty list is refused because ReadClip reads keys.back() straight after this call. The
    // curve's target and interpolation must be filled in beforehand, as both are used or changed
    // here.
    if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
        Fail(file, where, "needs \"keys\": [[time, value], ...]");
    using K = CurveTarget::Kind;
    bool flag = curve.target.kind == K::Active || curve.target.kind == K::Enabled;
    const json& first = c["keys"][0];
    // A malformed first key is passed over here and reported by the loop below, which names it as
    // key 0.
    if (first.is_array() && first.size() == 2) {
        Color probe;
        // Colour is tried before text because "#ff8000" is a string too; a string that isn't a hex
        // colour, such as a sprite name, makes a text curve. Flags and single channels skip the
        // colour test: "color.a" is keyed with plain numbers.
        if (!flag && curve.target.channel < 0 && ReadColorValue(first[1], probe)) curve.valueType = Curve::ValueType::Color;
        else if (first[1].is_string()) curve.valueType = Curve::ValueType::Text;
    }
    // The target kind limits the value type: a flag whose first key is "on" was marked as text
    // above and stops here. Texts and whole colours are left to component fields.
    if (curve.valueType == Curve::ValueType::Text && curve.target.kind != K::Field)
        Fail(file, where, "a transform or flag takes numbers, not text");
    if (curve.valueType == Curve::ValueType::Color && curve.target.kind != K::Field)
        Fail(file, where, "a transform takes numbers, not colours");
    // Flags and texts can't be blended between keys.
    if (flag || curve.valueType == Curve::ValueType::Text) curve.interpolation = Interpolation::Step;

    for (size_t i = 0; i < c["keys"].size(); ++i) {
        const json& k = c["keys"][i];
        std::string kw = where + ": key " + std::to_string(i);
        if (!k.is_array() || k.size() != 2) Fail(file, kw, "expected [time, value]");
        Keyframe key;
        key.time = Number(k[0], file, kw + " time");
        if (key.time < 0) Fail(file, kw, "negative time");
        switch (curve.valueType) {
            case Curve::ValueType::Number: key.value = Number(k[1], file, kw + " value"); break;
            case Curve::ValueType::Color:
                if (!ReadColorValue(k[1], key.color)) Fail(file, kw, "expected a colour \"#rrggbb[aa]\" or [r, g, b, a]");
                key.value = key.color.r;
                break;
            case Curve::ValueType::Text:
                if (!k[1].is_string()) Fail(file, kw, "expected a text (the curve's first key is one)");
                key.text = k[1].get<std::string>();
                break;
        }
        // Equal times are allowed, so keys at 0, 0.5 and 0.5 pass and can describe a sudden jump,
        // while 0.5 followed by 0.4 fails. This order also makes the last key the latest one,
        // which ReadClip uses for the clip length.
        if (!curve.keys.empty() && key.time < curve.keys.back().time) Fail(file, kw, "keys must be in time order");
        curve.keys.push_back(key);
    }
}

// Builds one clip and works out its length from its contents. Any error throws, so a partly read
// clip isn't added to the controller.
AnimationClip ReadClip(const std::string& name, const json& j, const std::string& file) {
    std::string where = "clip '" + name + "'";
    if (!j.is_object()) Fail(file, where, "expected an object");
    AnimationClip clip;
    clip.name = name;
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) Fail(file, where + ".loop", "expected true or false");
        clip.loop = j["loop"].get<bool>();
    }
    // Latest time used by any key or event. With a last key at 0.8 and an event at 1.0 it ends up
    // as 1.0.
    float end = 0;
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) Fail(file, where + ".curves", "expected a list");
        for (size_t i = 0; i < j["curves"].size(); ++i) {
            const json& c = j["curves"][i];
            std::string cw = where + ": curve " + std::to_string(i);
            if (!c.is_object()) Fail(file, cw, "expected an object");
            Curve curve;
            if (c.contains("path")) {
                if (!c["path"].is_string()) Fail(file, cw + ".path", "expected a child path");
                curve.path = c["path"].get<std::string>();
            }
            if (!c.contains("property") || !c["property"].is_string()) Fail(file, cw, "needs a \"property\"");
            curve.property = c["property"].get<std::string>();
            // From here on messages also name the curve's target, for example "clip 'Run': curve 2
            // (Body scale.y)", with "." standing for an empty path.
            cw += " (" + (curve.path.empty() ? std::string(".") : curve.path) + " " + curve.property + ")";
            curve.target = ReadTarget(curve.property, file, cw);
            curve.interpolation = ReadInterpolation(c, file, cw);
            ReadKeys(c, curve, file, cw);
            end = std::max(end, curve.keys.back().time);
            clip.curves.push_back(std::move(curve));
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) Fail(file, where + ".events", "expected a list");
        for (size_t i = 0; i < j["events"].size(); ++i) {
            const json& e = j["events"][i];
            std::string ew = where + ": event " + std::to_string(i);
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
                e["function"].get<std::string>().empty())
                Fail(file, ew, "needs {\"time\": seconds, \"function\": \"MethodName\"}");
            AnimationEvent ev;
            ev.function = e["function"].get<std::string>();
            // An event without a time sits at the start of the clip.
            ev.time = e.contains("time") ? Number(e["time"], file, ew + ".time") : 0;
            if (ev.time < 0) Fail(file, ew, "negative time");
            end = std::max(end, ev.time);
            clip.events.push_back(ev);
        }
        // Events, unlike keys, may be listed in any order. The stable sort keeps file order among
        // events with the same time, so their relative order stays under the control of whoever
        // writes the file.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // May be 0, for instance when the only key is at time 0 or the clip has neither curves nor
    // events. Code that divides by the length has to allow for that.
    clip.length = end;
    if (j.contains("length")) {
        clip.length = Number(j["length"], file, where + ".length");
        // An explicit length can only extend the clip. If the last key or event is at 1.0, a
        // length of 1.5 leaves half a second after it, and 0.9 is refused because the end could
        // not be reached.
        if (clip.length < end) Fail(file, where, "length " + std::to_string(clip.length) + " is shorter than its last key or event");
    }
    return clip;
}

// States refer to clips by their index in this list, so it must be complete before ReadStates runs
// and must not be reordered afterwards.
void ReadClips(const json& root, AnimatorController& c) {
    if (!root.contains("clips")) return;
    if (!root["clips"].is_object()) Fail(c.file, "clips", "expected an object of name: clip");
    for (auto& [name, j] : root["clips"].items()) c.clips.push_back(ReadClip(name, j, c.file));
}

int ClipIndex(const AnimatorController& c, const std::string& name) {
    for (size_t i = 0; i < c.clips.size(); ++i)
        if (c.clips[i].name == name) return int(i);
    return -1;
}

// Needs the parameters and clips read first, since names are turned into indices here. States keep
// their file order, and that decides the default state.
void ReadStates(const json& root, AnimatorController& c) {
    if (!root.contains("states") || !root["states"].is_array() || root["states"].empty())
        Fail(c.file, "states", "needs a list of states");
    for (size_t i = 0; i < root["states"].size(); ++i) {
        const json& s = root["states"][i];
        std::string where = "state " + std::to_string(i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) Fail(c.file, where, "needs a \"name\"");
        AnimatorState st;
        st.name = s["name"].get<std::string>();
        where = "state '" + st.name + "'";
        if (IsAnyState(st.name)) Fail(c.file, where, "the name is kept for transitions from any state");
        // The new state isn't in the list yet, so a match can only be an earlier state with the
        // same name.
        if (c.FindState(st.name) >= 0) Fail(c.file, where, "listed twice");
        // A state without a clip is accepted; a clip name that can't be found is not.
        if (s.contains("clip")) {
            if (!s["clip"].is_string()) Fail(c.file, where + ".clip", "expected a clip name");
            std::string clip = s["clip"].get<std::string>();
            st.clip = ClipIndex(c, clip);
            if (st.clip < 0) Fail(c.file, where, "no clip '" + clip + "'");
        }
        if (s.contains("speed")) st.speed = Number(s["speed"], c.file, where + ".speed");
        // Zero is allowed.
        if (st.speed < 0) Fail(c.file, where, "speed must not be negative");
        if (s.contains("speedParameter")) {
            std::string p = s["speedParameter"].is_string() ? s["speedParameter"].get<std::string>() : "";
            st.speedParameter = c.FindParameter(p);
            // The index test has to come first: -1 means no such parameter and would read outside
            // the list.
            if (st.speedParameter < 0 || c.parameters[st.speedParameter].type != ParameterType::Float)
                Fail(c.file, where, "speedParameter must name a float parameter");
        }
        c.states.push_back(st);
    }
    // The first listed state is the default unless "defaultState" names another. The list has at
    // least one entry, as an empty one was refused above.
    c.defaultState = 0;
    if (root.contains("defaultState")) {
        std::string d = root["defaultState"].is_string() ? root["defaultState"].get<std::string>() : "";
        c.defaultState = c.FindState(d);
        if (c.defaultState < 0) Fail(c.file, "defaultState", "no state '" + d + "'");
    }
}

// Turns one JSON condition into a parameter index, a mode and, for numbers, a threshold. Which
// tests are allowed depends on the declared type, so a mismatch is reported at load time.
TransitionCondition ReadCondition(const json& j, const AnimatorController& c, const std::string& where) {
    using M = TransitionCondition::Mode;
    if (!j.is_object() || !j.contains("param") || !j["param"].is_string())
        Fail(c.file, where, "needs {\"param\": name, ...}");
    std::string name = j["param"].get<std::string>();
    TransitionCondition cond;
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) Fail(c.file, where, "no parameter '" + name + "'");
    ParameterType type = c.parameters[cond.parameter].type;
    // Each contains() adds 0 or 1: {"param": "speed", "greater": 0.1, "less": 2} counts 2 and is
    // refused, so those tests have to be written as two conditions.
    int tests = int(j.contains("equals")) + int(j.contains("notEquals")) + int(j.contains("greater")) + int(j.contains("less"));
    if (tests > 1) Fail(c.file, where, "one test per condition");
    switch (type) {
        case ParameterType::Trigger:
            if (tests) Fail(c.file, where, "trigger '" + name + "' takes no test: it holds when set");
            cond.mode = M::If;
            break;
        case ParameterType::Bool:
            if (j.contains("notEquals") || j.contains("greater") || j.contains("less"))
                Fail(c.file, where, "bool '" + name + "' only takes \"equals\"");
            // A bool named without a test means "is true"; "equals": false turns it into IfNot.
            // Only real booleans are accepted, so 1 is an error here although Number would take
            // true for 1.
            cond.mode = M::If;
            if (j.contains("equals")) {
                if (!j["equals"].is_boolean()) Fail(c.file, where, "bool '" + name + "' equals true or false");
                cond.mode = j["equals"].get<bool>() ? M::If : M::IfNot;
            }
            break;
        case ParameterType::Float:
        case ParameterType::Int:
            if (!tests) Fail(c.file, where, "'" + name + "' needs a test: equals, notEquals, greater or less");
            // A float that changes from frame to frame would rarely hit an exact value, so
            // equality tests are kept for ints.
            if (type == ParameterType::Float && (j.contains("equals") || j.contains("notEquals")))
                Fail(c.file, where, "float '" + name + "' takes greater or less");
            // At most one of these four lines applies, because more than one test was refused
            // above. For a float only the last two can.
            if (j.contains("equals")) { cond.mode = M::Equals; cond.threshold = Number(j["equals"], c.file, where); }
            if (j.contains("notEquals")) { cond.mode = M::NotEqual; cond.threshold = Number(j["notEquals"], c.file, where); }
            if (j.contains("greater")) { cond.mode = M::Greater; cond.threshold = Number(j["greater"], c.file, where); }
            if (j.contains("less")) { cond.mode = M::Less; cond.threshold = Number(j["less"], c.file, where); }
            break;
    }
    return cond;
}

// Returns -1 for "any state" when allowAny is set. For "to" it isn't, so "Any" is looked up like
// other names and fails, since ReadStates doesn't allow a state to be called that.
int StateOrFail(const AnimatorController& c, const json& j, const char* key, const std::string& where, bool allowAny) {
    if (!j.contains(key) || !j[key].is_string()) Fail(c.file, where, std::string("needs \"") + key + "\": a state name");
    std::string s = j[key].get<std::string>();
    if (allowAny && IsAnyState(s)) return -1;
    int i = c.FindState(s);
    if (i < 0) Fail(c.file, where, "no state '" + s + "'");
    return i;
}

// Runs last, as it needs states and parameters as indices. The partition at the end is stable:
// within both groups, transitions keep their file order.
void ReadTransitions(const json& root, AnimatorController& c) {
    if (!root.contains("transitions")) return;
    if (!root["transitions"].is_array()) Fail(c.file, "transitions", "expected a list");
    for (size_t i = 0; i < root["transitions"].size(); ++i) {
        const json& j = root["transitions"][i];
        std::string where = "transition " + std::to_string(i);
        if (!j.is_object()) Fail(c.file, where, "expected an object");
        AnimatorTransition t;
        // Can be -1 for any state, so `from` must be tested before it is used to index the states,
        // as the message below does. `to` is a valid index.
        t.from = StateOrFail(c, j, "from", where, true);
        t.to = StateOrFail(c, j, "to", where, false);
        where += " (" + (t.from < 0 ? std::string("Any") : c.states[t.from].name) + " -> " + c.states[t.to].name + ")";
        if (j.contains("conditions")) {
            if (!j["conditions"].is_array()) Fail(c.file, where + ".conditions", "expected a list");
            for (size_t k = 0; k < j["conditions"].size(); ++k)
                t.conditions.push_back(ReadCondition(j["conditions"][k], c, where + ": condition " + std::to_string(k)));
        }
        if (j.contains("hasExitTime")) {
            if (!j["hasExitTime"].is_boolean()) Fail(c.file, where + ".hasExitTime", "expected true or false");
            t.hasExitTime = j["hasExitTime"].get<bool>();
        }
        if (j.contains("exitTime")) {
            // Giving an exit time switches it on, even next to "hasExitTime": false. The reverse
            // also works: "hasExitTime": true alone keeps the default exitTime of
            // AnimatorTransition.
            t.hasExitTime = true;
            t.exitTime = Number(j["exitTime"], c.file, where + ".exitTime");
            if (t.exitTime < 0) Fail(c.file, where, "exitTime must not be negative");
        }
        if (j.contains("duration")) t.duration = Number(j["duration"], c.file, where + ".duration");
        if (j.contains("offset")) t.offset = Number(j["offset"], c.file, where + ".offset");
        if (t.duration < 0) Fail(c.file, where, "duration must not be negative");
        if (t.offset < 0 || t.offset > 1) Fail(c.file, where, "offset is a normalised time 0..1");
        if (j.contains("canTransitionToSelf")) {
            if (!j["canTransitionToSelf"].is_boolean()) Fail(c.file, where + ".canTransitionToSelf", "expected true or false");
            t.canTransitionToSelf = j["canTransitionToSelf"].get<bool>();
        }
        // Without either the transition would fire every frame.
        if (t.conditions.empty() && !t.hasExitTime) Fail(c.file, where, "needs a condition or an exit time");
        // Together with the check above, this means each transition from any state has at least
        // one condition.
        if (t.from < 0 && t.hasExitTime) Fail(c.file, where, "a transition from any state has no exit time");
        c.transitions.push_back(std::move(t));
    }
    // Any State transitions are checked before the current state's own.
    std::stable_partition(c.transitions.begin(), c.transitions.end(), [](const AnimatorTransition& t) { return t.from < 0; });
}

// A static inside a function is created on first use and in a thread-safe way, so it doesn't
// depend on the order in which other files' globals are set up.
std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

// Touch this only while holding CacheMutex. Keys are the path strings exactly as passed to Load,
// so two spellings of one path make two entries. Shared ownership keeps a controller alive for its
// users after its entry is gone.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> c;
    return c;
}

}  // namespace

// Gives the index or -1, comparing names exactly. ReadStates also calls it while the list is still
// growing, to find duplicates.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

// Works on the text alone and leaves the cache untouched; `file` is kept in the controller and
// used in messages. On any error it throws and the half-built controller is dropped, so callers
// get a complete one or none.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& file) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // JSON errors are rethrown as DataError so that callers have one error type to handle for
        // a bad file.
        throw DataError(file + ": bad JSON: " + e.what());
    }
    if (!root.is_object()) throw DataError(file + ": expected an object with states");
    auto c = std::make_shared<AnimatorController>();
    c->file = file;
    try {
        // This order is required because names are resolved to indices on the way: states look up
        // clips and parameters, transitions look up states and parameters.
        ReadParameters(root, *c);
        ReadClips(root, *c);
        ReadStates(root, *c);
        ReadTransitions(root, *c);
    } catch (const json::exception& e) {
        // Every shape is checked above; this only keeps an overlooked one from escaping.
        throw DataError(file + ": " + e.what());
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    {
        // The lock covers only the lookup and ends with this block, so reading and parsing one
        // file doesn't hold up threads that want another.
        std::lock_guard<std::mutex> lock(CacheMutex());
        if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    }
    // If this throws, nothing is stored and the next Load tries again. Two threads that both miss
    // the same path will both parse it; the later one replaces the entry, and the earlier result
    // stays valid for whoever holds it.
    std::shared_ptr<const AnimatorController> c = Parse(Assets::ReadText(path), path);
    std::lock_guard<std::mutex> lock(CacheMutex());
    Cache()[path] = c;
    return c;
}

// Drops only the cache's own references. Controllers still held elsewhere live on unchanged, and
// the next Load of a path reads its file again.
void AnimatorController::ClearCache() {
    std::lock_guard<std::mutex> lock(CacheMutex());
    Cache().clear();
}

}  // namespace eng
