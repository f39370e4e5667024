/*
 * Connects animation curves to live values. ResolveBinding comes first: it finds the object,
 * component and reflected field a binding names, stores references to them and saves the rest
 * value. The read and write functions then work through those references, with numbers, colours
 * and text written separately. Each writer compares the current value with the new one and skips
 * the store when they are equal. FindMissingPieces makes the same lookups for a whole controller
 * without binding anything and returns its findings as text.
 */
#include "engine/anim/internal/AnimatorPieces.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {
namespace anim {

namespace {

bool TypeMatches(const std::string& wanted, const std::string& actual) {
    if (wanted == actual) return true;
    // "Collider" stands for whichever collider shape the piece has.
    const std::string suffix = "Collider";
    // The size check comes first so that the subtraction cannot wrap. "BoxCollider" has 11
    // letters, and the 8 from index 3 on match.
    return wanted == suffix && actual.size() > suffix.size() &&
           actual.compare(actual.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Reads or writes a number through a reflected field; false if the kind can't hold one.
bool FieldNumber(const FieldInfo& f, void* p, int channel, float* read, const float* write) {
    // The read comes before the write, so a call with both pointers gets the old value. Either
    // pointer may be null.
    auto io = [&](float& v) {
        if (read) *read = v;
        if (write && v != *write) v = *write;
    };
    switch (f.kind) {
        case FieldKind::Float: io(*static_cast<float*>(p)); return true;
        case FieldKind::Double: {
            auto& d = *static_cast<double*>(p);
            float v = float(d);
            io(v);
            if (write) d = v;
            return true;
        }
        case FieldKind::Int: {
            auto& i = *static_cast<int*>(p);
            if (read) *read = float(i);
            // Rounds to the nearest whole number, halves away from zero: 2.5 is stored as 3 and
            // -2.5 as -3.
            if (write) i = int(std::lround(*write));
            return true;
        }
        case FieldKind::Bool: {
            auto& b = *static_cast<bool*>(p);
            if (read) *read = b ? 1.0f : 0.0f;
            if (write) b = *write >= 0.5f;
            return true;
        }
        case FieldKind::Vec2: {
            auto& v = *static_cast<Vec2*>(p);
            if (channel == 0) { io(v.x); return true; }
            if (channel == 1) { io(v.y); return true; }
            return false;
        }
        case FieldKind::Color: {
            auto& c = *static_cast<Color*>(p);
            float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
            if (channel < 0) return false;
            io(*ch[channel]);
            return true;
        }
        default: return false;
    }
}

}  // namespace

// With length 1, if time 2.25 gave 0.25, time 2.5 adds the step of 0.25 and gives 0.5. A jump from
// 2.25 to 3.25 would make the sum 1.25, past the end, so fmod answers 0.25. Going back in time
// also takes fmod. The length is not stored, so one PassTime must stay with one length.
double PassTime::Of(double time, double length) {
    if (time == at) return value;
    double sum = value + (time - at);
    bool carried = at > 0 && time > at && time <= 2 * at && sum < length;
    value = carried ? sum : std::fmod(time, length);
    at = time;
    return value;
}

// The set is never emptied, so a key answers true once per run. The lock lets several threads ask.
bool FirstTime(const std::string& key) {
    static std::mutex m;
    static std::set<std::string> seen;
    std::lock_guard<std::mutex> lock(m);
    return seen.insert(key).second;
}

// Value type is not compared, and neither is the clip, so curves of different clips can share a
// binding. The channel is, so x and y of one field stay separate.
bool SameTarget(const Binding& b, const Curve& c) {
    return b.path == c.path && b.target.kind == c.target.kind && b.target.component == c.target.component &&
           b.target.field == c.target.field && b.target.channel == c.target.channel;
}

Component* FindComponent(SceneObject* o, const std::string& type) {
    for (auto& c : o->components())
        if (TypeMatches(type, c->type().name)) return c.get();
    return nullptr;
}

// An empty path means the owner itself. Each early exit leaves resolved false, though object or
// component may already be set by then, so test resolved rather than those.
void ResolveBinding(SceneObject* owner, const std::string& file, Binding& b) {
    using K = CurveTarget::Kind;
    SceneObject* o = owner;
    if (!b.path.empty()) {
        Transform* t = owner->transform().Find(b.path);
        o = t ? t->gameObject() : nullptr;
    }
    auto missing = [&](const std::string& what) {
        // The key leaves out the owner's name, so many objects running the same controller share
        // one log line per fault.
        if (FirstTime("bind:" + file + ":" + b.path + ":" + what))
            Log("animator: " + file + " keys " + what + " of '" + (b.path.empty() ? owner->name : b.path) + "' on '" +
                owner->name + "', which is missing");
    };
    if (!o) return missing("a piece");
    b.object = o;
    if (b.target.kind == K::Enabled || b.target.kind == K::Field) {
        Component* comp = FindComponent(o, b.target.component);
        if (!comp) return missing("the " + b.target.component);
        b.component = comp;
        if (b.target.kind == K::Field) {
            b.field = comp->type().fields ? comp->type().fields->Find(b.target.field) : nullptr;
            if (!b.field) return missing(b.target.component + "." + b.target.field);
            bool fits = false;
            void* p = b.field->access(comp);
            switch (b.valueType) {
                case Curve::ValueType::Color: fits = b.field->kind == FieldKind::Color; break;
                case Curve::ValueType::Text: fits = b.field->kind == FieldKind::Asset || b.field->kind == FieldKind::String; break;
                // A read into a scratch value tests kind and channel together without changing the
                // field.
                case Curve::ValueType::Number: { float probe; fits = FieldNumber(*b.field, p, b.target.channel, &probe, nullptr); break; }
            }
            if (!fits) {
                if (FirstTime("kind:" + file + ":" + b.target.component + "." + b.target.field))
                    LogError("animator: " + file + ": " + b.target.component + "." + b.target.field +
                             " can't take the keyed values");
                // With the field cleared, ReadNumber and the writers return early for this
                // binding.
                b.field = nullptr;
                return;
            }
        }
    }
    // Transform properties and Active get here with just the object set, as they need no
    // component.
    b.resolved = true;
    // Remember the rest value.
    switch (b.valueType) {
        case Curve::ValueType::Number: ReadNumber(b, b.restNumber); break;
        case Curve::ValueType::Color: b.restColor = *static_cast<Color*>(b.field->access(b.component.get())); break;
        case Curve::ValueType::Text: {
            void* p = b.field->access(b.component.get());
            b.restText = b.field->kind == FieldKind::Asset ? static_cast<AssetPath*>(p)->path : *static_cast<std::string*>(p);
            break;
        }
    }
}

// Returns false and leaves out as it was when the object or component has gone since binding, or
// the field was cleared.
bool ReadNumber(const Binding& b, float& out) {
    using K = CurveTarget::Kind;
    SceneObject* o = b.object.get();
    if (!o) return false;
    Transform& t = o->transform();
    switch (b.target.kind) {
        case K::PositionX: out = t.localPosition().x; return true;
        case K::PositionY: out = t.localPosition().y; return true;
        case K::Rotation: out = t.localRotation(); return true;
        case K::ScaleX: out = t.localScale().x; return true;
        case K::ScaleY: out = t.localScale().y; return true;
        case K::Active: out = o->activeSelf() ? 1.0f : 0.0f; return true;
        case K::Enabled: {
            Component* c = b.component.get();
            if (!c) return false;
            out = c->enabled() ? 1.0f : 0.0f;
            return true;
        }
        case K::Field: {
            Component* c = b.component.get();
            if (!c || !b.field) return false;
            return FieldNumber(*b.field, b.field->access(c), b.target.channel, &out, nullptr);
        }
    }
    return false;
}

void WriteNumber(const Binding& b, float v) {
    using K = CurveTarget::Kind;
    SceneObject* o = b.object.get();
    if (!o) return;
    Transform& t = o->transform();
    // The setters take whole vectors, so the axes this curve does not key are passed back
    // unchanged.
    Vec3 p = t.localPosition(), s = t.localScale();
    switch (b.target.kind) {
        case K::PositionX: if (p.x != v) t.setLocalPosition({v, p.y, p.z}); break;
        case K::PositionY: if (p.y != v) t.setLocalPosition({p.x, v, p.z}); break;
        case K::Rotation: if (t.localRotation() != v) t.setLocalRotation(v); break;
        case K::ScaleX: if (s.x != v) t.setLocalScale({v, s.y, s.z}); break;
        case K::ScaleY: if (s.y != v) t.setLocalScale({s.x, v, s.z}); break;
        // Half is the cut: 0.5 switches the object on, 0.49 switches it off.
        case K::Active: if (o->activeSelf() != (v >= 0.5f)) o->SetActive(v >= 0.5f); break;
        case K::Enabled:
            if (Component* c = b.component.get(); c && c->enabled() != (v >= 0.5f)) c->setEnabled(v >= 0.5f);
            break;
        case K::Field:
            if (Component* c = b.component.get(); c && b.field) {
                // NaN equals nothing, so a failed read cannot pass for a match in the comparison
                // below.
                float was = std::numeric_limits<float>::quiet_NaN();
                FieldNumber(*b.field, b.field->access(c), b.target.channel, &was, nullptr);
                if (was == v) break;
                FieldNumber(*b.field, b.field->access(c), b.target.channel, nullptr, &v);
                c->FieldWritten();
            }
            break;
    }
}

// The field is set for Field targets alone, so transform properties answer false and may blend.
bool IsDiscrete(const Binding& b) {
    using K = CurveTarget::Kind;
    return b.target.kind == K::Active || b.target.kind == K::Enabled ||
           (b.field && (b.field->kind == FieldKind::Bool || b.field->kind == FieldKind::Int));
}

void WriteColor(const Binding& b, Color v) {
    Component* c = b.component.get();
    if (!c || !b.field) return;
    auto& field = *static_cast<Color*>(b.field->access(c));
    if (!(field == v)) field = v, c->FieldWritten();
}

void WriteText(const Binding& b, const std::string& v) {
    Component* c = b.component.get();
    if (!c || !b.field) return;
    void* p = b.field->access(c);
    // An Asset keeps its text inside an AssetPath, so the cast must match the kind. ResolveBinding
    // accepts just Asset and String fields for text, which leaves a plain string for the other
    // branch.
    std::string& field = b.field->kind == FieldKind::Asset ? static_cast<AssetPath*>(p)->path : *static_cast<std::string*>(p);
    if (field != v) field = v, c->FieldWritten();
}

}  // namespace anim

// An empty result means every lookup succeeded. Whether a field can hold the curve's values is not
// checked here; ResolveBinding does that.
std::vector<std::string> FindMissingPieces(const SceneObject& root, const AnimatorController& c) {
    using K = CurveTarget::Kind;
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const AnimationClip& clip : c.clips) {
        for (const Curve& curve : clip.curves) {
            std::string where = c.file + ": clip '" + clip.name + "' keys " + curve.property + " of '" +
                                (curve.path.empty() ? root.name : curve.path) + "' on '" + root.name + "'";
            // Path and property are remembered across clips, so when two clips key the same
            // missing piece, just the first is named.
            if (!seen.insert(curve.path + "|" + curve.property).second) continue;
            const SceneObject* o = &root;
            if (!curve.path.empty()) {
                Transform* t = root.transform().Find(curve.path);
                o = t ? t->gameObject() : nullptr;
            }
            if (!o) { out.push_back(where + ": no such piece"); continue; }
            // Transform properties and Active need nothing beyond the piece itself.
            if (curve.target.kind != K::Enabled && curve.target.kind != K::Field) continue;
            Component* comp = anim::FindComponent(const_cast<SceneObject*>(o), curve.target.component);
            if (!comp) { out.push_back(where + ": the piece has no " + curve.target.component); continue; }
            if (curve.target.kind == K::Field && (!comp->type().fields || !comp->type().fields->Find(curve.target.field)))
                out.push_back(where + ": " + curve.target.component + " has no field " + curve.target.field);
        }
    }
    return out;
}

}  // namespace eng
