/*
 * Carries out calls that were bound in data by method name. Invoke looks up the target, builds the
 * argument from the call's mode, and offers the method to the target's components in order until
 * one accepts it. A call that finds no target or no method is logged and reported as false, so
 * InvokeAll carries on with the next one.
 */
#include "engine/core/PersistentCall.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {

void PersistentCall::Reflect(FieldTable<PersistentCall>& t) {
    t.FIELD(target)
        .FIELD(method)
        .FIELD(component)
        .FIELD(mode)
        .FIELD(objectArgument)
        .FIELD(intArgument)
        .FIELD(floatArgument)
        .FIELD(stringArgument)
        .FIELD(boolArgument);
}

namespace {

MethodArgument ArgumentOf(const PersistentCall& c, const MethodArgument& dynamic) {
    MethodArgument a;
    using K = MethodArgument::Kind;
    switch (c.mode) {
        case CallMode::None: break;
        // A destroyed object still gives kind Object, but with a null pointer, so receivers must
        // check for it.
        case CallMode::Object: a.kind = K::Object; a.object = c.objectArgument.get(); break;
        case CallMode::Int: a.kind = K::Int; a.intValue = c.intArgument; break;
        case CallMode::Float: a.kind = K::Float; a.floatValue = c.floatArgument; break;
        case CallMode::String: a.kind = K::String; a.stringValue = c.stringArgument; break;
        case CallMode::Bool: a.kind = K::Bool; a.boolValue = c.boolArgument; break;
        case CallMode::Dynamic: a = dynamic; break;
    }
    return a;
}

bool CallOn(Component& comp, const std::string& method, const MethodArgument& a) {
    // The argument's kind decides here, not the call's mode: a Dynamic call whose event carries no
    // value also ends up in InvokeMethod.
    if (a.kind == MethodArgument::Kind::None) return comp.InvokeMethod(method);
    // The receiver is a separate base class beside Component, so only a dynamic_cast finds it; the
    // result is null for components that do not derive from it.
    auto* r = dynamic_cast<MethodArgumentReceiver*>(&comp);
    return r && r->InvokeMethodWithArgument(method, a);
}

}  // namespace

bool PersistentCall::Invoke(const MethodArgument& dynamic, const std::string& context) const {
    SceneObject* t = target.get();
    if (!t) {
        LogError(context + ": the call to '" + method + "' has no target (missing or destroyed)");
        return false;
    }
    MethodArgument a = ArgumentOf(*this, dynamic);
    // Copy the list: the method may add or remove components.
    std::vector<Component*> comps;
    for (auto& c : t->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!component.empty() && c->type().name != component) continue;
        if (CallOn(*c, method, a)) return true;
    }
    LogError(context + ": no " + (component.empty() ? std::string("component") : component) + " on '" + t->name +
             "' has a method '" + method + "'" + (a.kind == MethodArgument::Kind::None ? "" : " taking this argument"));
    return false;
}

void PersistentCall::InvokeAll(const std::vector<PersistentCall>& calls, const MethodArgument& dynamic,
                               const std::string& context) {
    // A copy: a call may destroy the owner (and its list) or rebuild the list.
    std::vector<PersistentCall> copy = calls;
    // Results are dropped because Invoke has already logged failures. The copied references still
    // read as null if an earlier call destroyed their target.
    for (auto& c : copy) c.Invoke(dynamic, context);
}

}  // namespace eng
