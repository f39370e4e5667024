// Reads JSON scenes and templates into object trees. The only engine file that parses
// them, so the JSON library stays out of every header.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

#include "engine/data/Assets.h"
#include "engine/data/NumberLimits.h"
#include "engine/core/Log.h"
#include "engine/data/Prefabs.h"
#include "engine/core/Scene.h"

namespace eng {

using json = nlohmann::json;

namespace {

// A reference read from the file but not yet pointed at its target. slot is the raw address of the
// field inside its component, struct or list element, so that storage must not move or be freed
// before ResolvePending writes to it. context is kept because a missing target is noticed long
// after the value was read.
struct PendingRef {
    Component* owner;
    void* slot;
    // Tells ResolvePending whether to store the object itself or to pick a component from it.
    const FieldInfo* info;
    std::string path;
    std::string context;
};

// Collects reference fields while a file is built; they resolve once the whole tree exists.
thread_local std::vector<PendingRef>* g_pending = nullptr;

// Templates being read right now, outermost first: a template met again inside itself is a cycle.
thread_local std::vector<std::string> g_templateChain;
// How deep the object being built sits below its file's root (children, and templates inside templates).
thread_local int g_nodeDepth = 0;

// Object trees deeper than this are refused: no level nests so deep, and building,
// copying and destroying such a tree recurses once per level.
constexpr int kMaxNodeDepth = 64;
// JSON nested deeper than this is refused while it is parsed, before anything walks it.
constexpr int kMaxJsonDepth = 256;

// Being [[noreturn]] lets ReadVec and ReadColor end in a Fail call with no return value after it.
[[noreturn]] void Fail(const std::string& context, const std::string& what) { throw DataError(context + ": " + what); }

const char* KindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool: return "a boolean";
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: case FieldKind::Double: return "a number";
        case FieldKind::String: return "a string";
        case FieldKind::Vec2: return "a 2D vector [x, y]";
        case FieldKind::Vec3: return "a vector [x, y, z]";
        case FieldKind::Color: return "a colour \"#rrggbb[aa]\" or [r, g, b, a]";
        case FieldKind::Enum: return "an enum name";
        case FieldKind::ObjectRef: case FieldKind::ComponentRef: return "a reference {\"ref\": \"path\"}";
        case FieldKind::Asset: return "an asset path";
        case FieldKind::Struct: return "an object of fields";
        case FieldKind::List: return "a list";
    }
    return "?";
}

// A number that fits the field: finite and at most `magnitude` either way.
double CheckedNumber(const json& v, const std::string& ctx, double magnitude) {
    // The type is tested first because get<double>() on a string would throw the JSON library's
    // own exception, which lacks the field's place in the file.
    if (!v.is_number()) Fail(ctx, "expected a number, got " + v.dump());
    double d = v.get<double>();
    if (!limits::Within(d, magnitude)) Fail(ctx, limits::OutOfRange(d, magnitude));
    return d;
}

// The range check runs on the double, before the narrowing, so 1e300 is refused while it is still
// a finite number.
float Num(const json& v, const std::string& ctx, double magnitude = limits::kFieldMagnitude) {
    return float(CheckedNumber(v, ctx, magnitude));
}

// Takes a list of two or three numbers, or an object with x, y and maybe z; a missing z becomes 0.
// three changes just the wording of the error: a 3D field accepts [1, 2] as (1, 2, 0), and a 2D
// field accepts [1, 2, 3] and drops the 3 in WriteValue.
Vec3 ReadVec(const json& v, const std::string& ctx, bool three, double magnitude = limits::kFieldMagnitude) {
    if (v.is_array() && (v.size() == 2 || v.size() == 3))
        return {Num(v[0], ctx, magnitude), Num(v[1], ctx, magnitude), v.size() == 3 ? Num(v[2], ctx, magnitude) : 0.0f};
    if (v.is_object() && v.contains("x") && v.contains("y"))
        return {Num(v["x"], ctx, magnitude), Num(v["y"], ctx, magnitude),
                v.contains("z") ? Num(v["z"], ctx, magnitude) : 0.0f};
    Fail(ctx, std::string("expected ") + (three ? "[x, y, z]" : "[x, y]") + ", got " + v.dump());
}

// A string needs # and then 6 or 8 hex digits, so "#ff8000" passes, while "#f80" and "#ff80zz"
// fall through to the error at the end. FromHex therefore gets well-formed text. List values are
// bounded by kFieldMagnitude, not by 0..1, and an alpha missing from a list is 1.
Color ReadColor(const json& v, const std::string& ctx) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
            return Color::FromHex(s.c_str());
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        return {Num(v[0], ctx), Num(v[1], ctx), Num(v[2], ctx), v.size() == 4 ? Num(v[3], ctx) : 1.0f};
    }
    Fail(ctx, "expected a colour \"#rrggbb[aa]\" or [r, g, b, a], got " + v.dump());
}

void WriteValue(Component& owner, const FieldInfo& f, void* p, const json& v, const std::string& ctx);

// Calls back into WriteValue for each key, so structs and lists can nest in each other. Fields the
// JSON leaves out keep the value they had, and an unknown key is an error, which catches misspelt
// names.
void WriteStruct(Component& owner, const FieldTableBase& table, void* p, const json& v, const std::string& ctx) {
    if (!v.is_object()) Fail(ctx, "expected an object of fields, got " + v.dump());
    for (auto& [key, val] : v.items()) {
        const FieldInfo* f = table.Find(key);
        if (!f) Fail(ctx, "unknown field '" + key + "'");
        WriteValue(owner, *f, f->access(p), val, ctx + "." + key);
    }
}

void WriteValue(Component& owner, const FieldInfo& f, void* p, const json& v, const std::string& ctx) {
    auto wrong = [&] { Fail(ctx, std::string("expected ") + KindName(f.kind) + ", got " + v.dump()); };
    switch (f.kind) {
        // Besides true and false, the integers 0 and 1 are taken; 2 and 1.0 are refused.
        case FieldKind::Bool:
            if (v.is_boolean()) *static_cast<bool*>(p) = v.get<bool>();
            else if (v.is_number_integer() && (v == 0 || v == 1)) *static_cast<bool*>(p) = v.get<int>() != 0;
            else wrong();
            break;
        case FieldKind::Int: {
            if (!v.is_number()) wrong();
            // The limit of 1e9 is below the largest 32-bit int, 2147483647, so the cast below
            // can't overflow. A whole number written as 3.0 is accepted and 3.5 is refused.
            double d = CheckedNumber(v, ctx, limits::kIntMagnitude);
            if (d != std::floor(d)) wrong();
            *static_cast<int*>(p) = int(d);
            break;
        }
        case FieldKind::Float: if (!v.is_number()) wrong(); *static_cast<float*>(p) = Num(v, ctx); break;
        case FieldKind::Double: if (!v.is_number()) wrong(); *static_cast<double*>(p) = CheckedNumber(v, ctx, limits::kFieldMagnitude); break;
        case FieldKind::String: if (!v.is_string()) wrong(); *static_cast<std::string*>(p) = v.get<std::string>(); break;
        case FieldKind::Asset: {
            if (!v.is_string()) wrong();
            if (std::string why = Assets::CheckDataPath(v.get<std::string>()); !why.empty()) Fail(ctx, why);
            static_cast<AssetPath*>(p)->path = v.get<std::string>();
            break;
        }
        case FieldKind::Vec2: { Vec3 r = ReadVec(v, ctx, false); *static_cast<Vec2*>(p) = r.xy(); break; }
        case FieldKind::Vec3: *static_cast<Vec3*>(p) = ReadVec(v, ctx, true); break;
        case FieldKind::Color: *static_cast<Color*>(p) = ReadColor(v, ctx); break;
        case FieldKind::Enum: {
            // -1 means no name has matched yet. With the names Idle, Walk and Run, "Walk" gives 1,
            // and a number has to be the integer 0, 1 or 2.
            int value = -1;
            if (v.is_string()) {
                auto& names = f.enumNames->names;
                for (size_t i = 0; i < names.size(); ++i)
                    if (names[i] == v.get<std::string>()) value = int(i);
                if (value < 0) {
                    std::string all;
                    for (auto& n : names) all += (all.empty() ? "" : ", ") + n;
                    Fail(ctx, "unknown value " + v.dump() + " (one of: " + all + ")");
                }
            } else if (v.is_number_integer()) {
                double d = v.get<double>();
                if (d < 0 || d >= double(f.enumNames->names.size())) Fail(ctx, "enum value " + v.dump() + " is out of range");
                value = int(d);
            } else {
                wrong();
            }
            // Stores at the enum's own width; a wider store would overwrite the member next to it.
            if (f.enumSize == 1) *static_cast<int8_t*>(p) = int8_t(value);
            else if (f.enumSize == 2) *static_cast<int16_t*>(p) = int16_t(value);
            else *static_cast<int32_t*>(p) = value;
            break;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            // null clears the reference at once and needs no lookup, so it works even when no
            // pending list is set.
            if (v.is_null()) { static_cast<RefBase*>(p)->Reset(nullptr); break; }
            if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) wrong();
            // LoadObjectFile, LoadSceneFile and SetField set g_pending. A bare BuildObject call
            // outside them ends here when a node holds a reference.
            if (!g_pending) Fail(ctx, "references can only be set while a file is loading");
            g_pending->push_back({&owner, p, &f, v["ref"].get<std::string>(), ctx});
            break;
        case FieldKind::Struct: WriteStruct(owner, *f.structFields, p, v, ctx); break;
        case FieldKind::List:
            if (!v.is_array()) wrong();
            // Resized before the elements are written, because a queued reference keeps the
            // address listAt returns and growing the list later could move it. The list ends up as
            // long as the JSON one, so [] empties it.
            f.listResize(p, v.size());
            for (size_t i = 0; i < v.size(); ++i)
                WriteValue(owner, *f.element, f.listAt(p, i), v[i], ctx + "[" + std::to_string(i) + "]");
            break;
    }
}

// The reverse of WriteValue, but for showing values rather than saving them: a reference comes out
// as the target's name, not as a {"ref": path} object that WriteValue could read back.
json ReadValue(const FieldInfo& f, const void* cp) {
    // The const is cast away so that the same accessors serve reading and writing; nothing here
    // writes through p.
    void* p = const_cast<void*>(cp);
    switch (f.kind) {
        case FieldKind::Bool: return *static_cast<bool*>(p);
        case FieldKind::Int: return *static_cast<int*>(p);
        case FieldKind::Float: return *static_cast<float*>(p);
        case FieldKind::Double: return *static_cast<double*>(p);
        case FieldKind::String: return *static_cast<std::string*>(p);
        case FieldKind::Asset: return static_cast<AssetPath*>(p)->path;
        case FieldKind::Vec2: { auto v = *static_cast<Vec2*>(p); return json::array({v.x, v.y}); }
        case FieldKind::Vec3: { auto v = *static_cast<Vec3*>(p); return json::array({v.x, v.y, v.z}); }
        case FieldKind::Color: { auto c = *static_cast<Color*>(p); return json::array({c.r, c.g, c.b, c.a}); }
        case FieldKind::Enum: {
            // Read at the width WriteValue stored. A value with no matching name is reported as
            // its number instead of failing.
            int v = f.enumSize == 1 ? *static_cast<int8_t*>(p) : f.enumSize == 2 ? *static_cast<int16_t*>(p) : *static_cast<int32_t*>(p);
            if (v >= 0 && size_t(v) < f.enumNames->names.size()) return f.enumNames->names[v];
            return v;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            Object* o = static_cast<RefBase*>(p)->GetObject();
            if (!o) return nullptr;
            if (auto* so = dynamic_cast<SceneObject*>(o)) return so->name;
            if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject() ? c->gameObject()->name : "";
            return nullptr;
        }
        case FieldKind::Struct: {
            json out = json::object();
            for (auto& sf : f.structFields->fields) out[sf.name] = ReadValue(sf, sf.access(p));
            return out;
        }
        case FieldKind::List: {
            json out = json::array();
            for (size_t i = 0, n = f.listSize(p); i < n; ++i) out.push_back(ReadValue(*f.element, f.listAt(p, i)));
            return out;
        }
    }
    return nullptr;
}

// Finds an object by a path relative to the file: "" is the first root, "A/B" walks names.
SceneObject* ResolveInFile(const std::vector<SceneObject*>& roots, const std::string& path) {
    if (roots.empty()) return nullptr;
    if (path.empty() || path == ".") return roots[0];
    size_t slash = path.find('/');
    // For "Tank/Turret/Gun" head is "Tank", and the rest, "Turret/Gun", goes to Find. Without a
    // slash, substr takes the whole path.
    std::string head = path.substr(0, slash);
    for (SceneObject* r : roots) {
        if (r->name != head) continue;
        if (slash == std::string::npos) return r;
        // A miss doesn't return, so another root with the same name gets its turn.
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return t->gameObject();
    }
    // Template files: paths start below their single root.
    if (roots.size() == 1)
        if (Transform* t = roots[0]->transform().Find(path)) return t->gameObject();
    return nullptr;
}

// A missing target or component throws instead of leaving the field empty; references earlier in
// the list have been set by then. The list is emptied at the end, after all of them succeeded.
void ResolvePending(std::vector<PendingRef>& pending, const RefResolver& resolve) {
    for (auto& r : pending) {
        SceneObject* target = resolve(r.path);
        if (!target) Fail(r.context, "reference to a missing object '" + r.path + "'");
        auto* slot = static_cast<RefBase*>(r.slot);
        if (r.info->kind == FieldKind::ObjectRef) {
            slot->Reset(target);
        } else {
            // The path names an object even for a component field; pickComponent then looks on it
            // for a component of the field's type.
            Component* c = r.info->pickComponent(target);
            if (!c) Fail(r.context, "object '" + r.path + "' has no component of the field's type");
            slot->Reset(c);
        }
    }
    pending.clear();
}

// Adds or updates one component. The lookup is by type name, so listing a type twice in
// "components" changes one component twice rather than adding two. Fields the node doesn't name
// are left alone.
Component* ApplyComponentNode(SceneObject& obj, const json& node, const std::string& ctx) {
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
        Fail(ctx, "a component needs a \"type\" name");
    std::string typeName = node["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) Fail(ctx, "unknown component class '" + typeName + "'");
    // A component already on the object (from its template) takes the new values.
    Component* c = obj.GetComponentByName(typeName);
    if (!c) c = obj.AddComponent(type->create());
    std::string cctx = ctx + ": " + typeName;
    // The library's default object type keeps its keys sorted, so fields are written in
    // alphabetical order, not in file order.
    for (auto& [key, val] : node.items()) {
        // "type" and "enabled" are handled before the field table is searched, so a component
        // field with either name can't be set from a component node.
        if (key == "type") continue;
        if (key == "enabled") {
            if (!val.is_boolean()) Fail(cctx + ".enabled", "expected a boolean");
            c->setEnabled(val.get<bool>());
            continue;
        }
        const FieldInfo* f = type->fields->Find(key);
        if (!f) Fail(cctx, "unknown field '" + key + "'");
        WriteValue(*c, *f, f->access(c), val, cctx + "." + key);
    }
    return c;
}

std::unique_ptr<SceneObject> BuildNode(const json& node, const std::string& file, const std::string& parentPath);

// Applies a node's keys to an object that exists already: a new one, a template's clone, or a
// child reached by an override. Keys left out change nothing, which lets a node list just its
// differences from a template.
void ApplyNodeBody(SceneObject& obj, const json& node, const std::string& file, const std::string& ctx) {
    // Keys outside this list are refused, so a typo such as "postion" stops the load instead of
    // being ignored. A new node key has to be added here as well as below.
    static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                  "prefab", "components", "children", "override"};
    for (auto& [key, _] : node.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) Fail(ctx, "unknown key '" + key + "'");
    }
    if (node.contains("name")) {
        if (!node["name"].is_string()) Fail(ctx + ".name", "expected a string");
        obj.name = node["name"].get<std::string>();
    }
    if (node.contains("tag")) {
        if (!node["tag"].is_string()) Fail(ctx + ".tag", "expected a string");
        obj.tag = node["tag"].get<std::string>();
    }
    if (node.contains("layer")) {
        const json& l = node["layer"];
        if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31) Fail(ctx + ".layer", "expected a layer 0..31");
        obj.layer = l.get<int>();
    }
    if (node.contains("active")) {
        if (!node["active"].is_boolean()) Fail(ctx + ".active", "expected a boolean");
        obj.SetActive(node["active"].get<bool>());
    }
    Transform& t = obj.transform();
    if (node.contains("position"))
        t.setLocalPosition(ReadVec(node["position"], ctx + ".position", true, limits::kWorldExtent));
    if (node.contains("rotation")) t.setLocalRotation(Num(node["rotation"], ctx + ".rotation", limits::kRotationMagnitude));
    if (node.contains("scale")) {
        const json& s = node["scale"];
        // One number scales x and y and leaves z at 1: 2 gives (2, 2, 1).
        if (s.is_number()) {
            float k = Num(s, ctx + ".scale", limits::kScaleMagnitude);
            t.setLocalScale({k, k, 1});
        } else {
            Vec3 v = ReadVec(s, ctx + ".scale", true, limits::kScaleMagnitude);
            // ReadVec fills a missing z with 0, which would flatten the object, so 1 is used
            // instead: [2, 3] gives (2, 3, 1).
            t.setLocalScale({v.x, v.y, s.size() == 3 ? v.z : 1.0f});
        }
    }
    if (node.contains("components")) {
        if (!node["components"].is_array()) Fail(ctx + ".components", "expected a list");
        for (auto& cn : node["components"]) ApplyComponentNode(obj, cn, ctx);
    }
    // Overrides reach into a template's children by path: {"Child/Path": {node keys}}.
    if (node.contains("override")) {
        if (!node["override"].is_object()) Fail(ctx + ".override", "expected an object of child paths");
        // Paths come in sorted order, so "Arm" is handled before "Arm/Hand". The body goes through
        // this same function, so it can hold components, children and further overrides.
        for (auto& [path, body] : node["override"].items()) {
            Transform* ch = obj.transform().Find(path);
            if (!ch) Fail(ctx + ".override", "no child '" + path + "'");
            ApplyNodeBody(*ch->gameObject(), body, file, ctx + "/" + path);
        }
    }
    // Built after the overrides, so an override in this node can't reach the children added here;
    // their settings belong in their own nodes.
    if (node.contains("children")) {
        if (!node["children"].is_array()) Fail(ctx + ".children", "expected a list");
        for (auto& cn : node["children"]) {
            auto child = BuildNode(cn, file, ctx);
            child.release()->transform().SetParent(&t, false);
        }
    }
}

// Counts one level of object nesting for as long as it lives.
struct NodeDepth {
    // A constructor that throws gets no destructor call, so the count is taken back by hand before
    // Fail; otherwise one refused file would leave g_nodeDepth too high for later loads. Level 64
    // passes and level 65 is refused.
    explicit NodeDepth(const std::string& ctx) {
        if (++g_nodeDepth > kMaxNodeDepth) {
            --g_nodeDepth;
            Fail(ctx, "objects nest deeper than " + std::to_string(kMaxNodeDepth) + " levels");
        }
    }
    ~NodeDepth() { --g_nodeDepth; }
};

// Makes one object, by cloning a template or from nothing, and lays the node's own keys on top.
// The recursion runs through ApplyNodeBody, which calls back here for each child.
std::unique_ptr<SceneObject> BuildNode(const json& node, const std::string& file, const std::string& parentPath) {
    if (!node.is_object()) Fail(parentPath, "an object node must be a JSON object");
    NodeDepth depth(parentPath);
    // Checked before value(), which would throw the library's type error for a name that isn't a
    // string. The fallback "Object" names a new object, but a template instance without a name
    // keeps the one its clone has, because ApplyNodeBody sets a name just when the key is there.
    if (node.contains("name") && !node["name"].is_string()) Fail(parentPath, "an object's \"name\" must be a string");
    std::string name = node.value("name", std::string("Object"));
    // Grows by one name per level, so errors show places such as "scenes/a.json/Tank/Turret".
    std::string ctx = parentPath + "/" + name;
    std::unique_ptr<SceneObject> obj;
    if (node.contains("prefab")) {
        if (!node["prefab"].is_string()) Fail(ctx + ".prefab", "expected a template path");
        if (std::string why = Assets::CheckDataPath(node["prefab"].get<std::string>()); !why.empty())
            Fail(ctx + ".prefab", why);
        std::string err;
        // This may load another file in the middle of the current one. LoadObjectFile then swaps
        // in its own g_pending, so references inside the template resolve within the template, not
        // in this file.
        const SceneObject* proto = Prefabs::Get(node["prefab"].get<std::string>(), &err);
        if (!proto) Fail(ctx + ".prefab", err);
        // Later instances copy the same cached template, so this node's changes must go to a
        // clone.
        obj = CloneObjectTree(*proto);
    } else {
        obj = std::make_unique<SceneObject>(name);
    }
    ApplyNodeBody(*obj, node, file, ctx);
    return obj;
}

// A file written by a generator names it in a top-level "generatedBy" (edit the script,
// not the file); the mark is for people and the generator checks, not for the loader.
json ParseFile(const std::string& path) {
    std::string text = Assets::ReadText(path);
    json doc = loader::ParseJsonText(text, path);
    if (doc.is_object() && doc.contains("generatedBy")) {
        if (!doc["generatedBy"].is_string()) throw DataError(path + ".generatedBy: expected a string (the generator's path)");
        // Removed because the top level of a template file is itself an object node, and
        // ApplyNodeBody would refuse the key as unknown.
        doc.erase("generatedBy");
    }
    return doc;
}

}  // namespace

namespace loader {

json ParseJsonText(const std::string& text, const std::string& path) {
    bool tooDeep = false;
    // Returning false makes the parser drop the value, but it neither stops the parse nor raises
    // an error, so tooDeep records the fact for the test below. Once it is set, nothing more is
    // kept.
    auto limitDepth = [&](int depth, json::parse_event_t, json&) {
        if (depth > kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        json doc = json::parse(text, limitDepth);
        // DataError is not a json::exception, so the handler below lets it through unchanged.
        if (tooDeep) throw DataError(path + ": JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return doc;
    } catch (const json::exception& e) {
        // Syntax errors, and numbers past a double (5e308) which the reader reports as out of range.
        throw DataError(path + ": bad JSON: " + e.what());
    }
}

// Sets up no pending list of its own. References in the node are queued for the load under way on
// this thread, and that load resolves them.
std::unique_ptr<SceneObject> BuildObject(const json& node, const std::string& context) {
    return BuildNode(node, context, context);
}

// Builds the tree, then resolves its references against that tree alone. Loads nest, since a node
// with a template comes back here through Prefabs::Get. So the outer load's g_pending is saved and
// must be restored on each way out, or it would be left pointing at a local list that is gone.
std::unique_ptr<SceneObject> LoadObjectFile(const std::string& path) {
    json doc = ParseFile(path);
    std::vector<PendingRef> pending;
    auto* saved = g_pending;
    g_pending = &pending;
    try {
        auto root = BuildNode(doc, path, path);
        std::vector<SceneObject*> roots{root.get()};
        ResolvePending(pending, [&](const std::string& p) { return ResolveInFile(roots, p); });
        g_pending = saved;
        return root;
    } catch (const json::exception& e) {
        g_pending = saved;
        throw DataError(path + ": malformed template: " + e.what());
    } catch (...) {
        g_pending = saved;
        throw;
    }
}

ScenePrototype LoadSceneFile(const std::string& path) {
    json doc = ParseFile(path);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw DataError(path + ": a scene file needs an \"objects\" list");
    ScenePrototype scene;
    scene.path = path;
    if (doc.contains("properties")) {
        if (!doc["properties"].is_object()) throw DataError(path + ".properties: expected an object");
        // Properties are kept as text: a string as it is, other values as their JSON, so 3 becomes
        // "3" and true becomes "true".
        for (auto& [k, v] : doc["properties"].items()) scene.properties[k] = v.is_string() ? v.get<std::string>() : v.dump();
    }
    std::vector<PendingRef> pending;
    auto* saved = g_pending;
    g_pending = &pending;
    try {
        // All roots share one pending list, so a reference in the first object can name something
        // under the last one.
        for (auto& node : doc["objects"]) scene.roots.push_back(BuildNode(node, path, path));
        std::vector<SceneObject*> roots;
        for (auto& r : scene.roots) roots.push_back(r.get());
        ResolvePending(pending, [&](const std::string& p) { return ResolveInFile(roots, p); });
        g_pending = saved;
    } catch (const json::exception& e) {
        // A value of the wrong JSON type that no check above caught: still the file's fault.
        g_pending = saved;
        throw DataError(path + ": malformed scene: " + e.what());
    } catch (...) {
        g_pending = saved;
        throw;
    }
    return scene;
}

// Not all or nothing: when one field fails, those written before it keep their new values.
void ApplyFields(Component& c, const json& fields, const RefResolver& resolve, const std::string& context) {
    if (!fields.is_object()) Fail(context, "expected an object of fields");
    for (auto& [key, val] : fields.items()) SetField(c, key, val, resolve, context);
}

// Uses a pending list of its own even inside a running load, so references are resolved through
// `resolve` before the call returns instead of waiting for the whole file.
void SetField(Component& c, const std::string& field, const json& value, const RefResolver& resolve,
              const std::string& context) {
    const FieldInfo* f = c.type().fields->Find(field);
    std::string ctx = context + ": " + c.type().name + "." + field;
    if (!f) Fail(context, "unknown field '" + field + "' of " + c.type().name);
    std::vector<PendingRef> pending;
    auto* saved = g_pending;
    g_pending = &pending;
    try {
        WriteValue(c, *f, f->access(&c), value, ctx);
        ResolvePending(pending, resolve);
        g_pending = saved;
    } catch (...) {
        g_pending = saved;
        throw;
    }
}

// An unknown field and an unset reference both come back as null, so the result can't tell them
// apart.
json ReadField(const Component& c, const std::string& field) {
    const FieldInfo* f = c.type().fields->Find(field);
    if (!f) return nullptr;
    return ReadValue(*f, f->access(const_cast<Component*>(&c)));
}

}  // namespace loader

// ---- template cache ----

static std::unordered_map<std::string, std::unique_ptr<SceneObject>>& Cache() {
    // Holding unique_ptr keeps a template at the same address when the map rehashes, which the raw
    // pointers handed out by Get depend on.
    static std::unordered_map<std::string, std::unique_ptr<SceneObject>> cache;
    return cache;
}

// "a.json -> b.json -> a.json": the templates that led back to path.
static std::string ChainTo(const std::string& path) {
    std::string chain;
    for (auto& p : g_templateChain) chain += p + " -> ";
    return chain + path;
}

// Looks in the cache, then for a cycle, then reads the file. The key is the path text as given, so
// two spellings of one file make two templates. A failed load isn't cached, and the next call
// reads the file again. The cache owns the result.
const SceneObject* Prefabs::Get(const std::string& path, std::string* error) {
    auto it = Cache().find(path);
    if (it != Cache().end()) return it->second.get();
    // If a.json uses b.json and b.json uses a.json, the second request for a.json finds it in the
    // chain and fails here. Without this test the loads would nest until the depth limit stopped
    // them, with a less useful message.
    if (std::find(g_templateChain.begin(), g_templateChain.end(), path) != g_templateChain.end()) {
        if (error) *error = path + ": the template contains itself (" + ChainTo(path) + ")";
        return nullptr;
    }
    g_templateChain.push_back(path);
    // Declared after the push, so the path is popped on each exit from here, exceptions included.
    struct PopChain { ~PopChain() { g_templateChain.pop_back(); } } pop;
    try {
        auto obj = loader::LoadObjectFile(path);
        const SceneObject* raw = obj.get();
        // Stored once the load has succeeded. raw was taken first because obj is empty after the
        // move.
        Cache()[path] = std::move(obj);
        return raw;
    } catch (const DataError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

const SceneObject& Prefabs::Require(const std::string& path) {
    std::string err;
    const SceneObject* p = Get(path, &err);
    if (!p) throw DataError(err);
    return *p;
}

// Destroys the templates, so pointers and references from Get and Require are dead afterwards and
// must be fetched again.
void Prefabs::ClearCache() { Cache().clear(); }

}  // namespace eng
