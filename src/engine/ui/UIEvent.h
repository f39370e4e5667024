// The event of a button, toggle, slider or scroll view: calls bound in data (persistent
// calls, see PersistentCall.h) plus listeners added in code. Invoke runs the persistent
// calls first, then the listeners, each in the order it was added. Copies (templates
// instantiated) keep the persistent calls but not the code listeners.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/PersistentCall.h"

namespace eng {

namespace detail {
inline MethodArgument ArgumentOfValue() { return {}; }
inline MethodArgument ArgumentOfValue(bool v) { MethodArgument a; a.kind = MethodArgument::Kind::Bool; a.boolValue = v; return a; }
inline MethodArgument ArgumentOfValue(float v) { MethodArgument a; a.kind = MethodArgument::Kind::Float; a.floatValue = v; return a; }
inline MethodArgument ArgumentOfValue(int v) { MethodArgument a; a.kind = MethodArgument::Kind::Int; a.intValue = v; return a; }
// Values with no method-argument form (a scroll position) pass nothing to bound calls.
template <class T> MethodArgument ArgumentOfValue(const T&) { return {}; }
}  // namespace detail

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent& o) : persistentCalls(o.persistentCalls) {}
    UIEvent& operator=(const UIEvent& o) {
        persistentCalls = o.persistentCalls;
        return *this;
    }

    std::vector<PersistentCall> persistentCalls;

    void AddListener(Listener f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) { InvokeFrom("UI event", args...); }
    // `context` names the owner in error lines of calls that cannot be made.
    void InvokeFrom(const std::string& context, Args... args) {
        PersistentCall::InvokeAll(persistentCalls, detail::ArgumentOfValue(args...), context);
        // A copy: a listener may add listeners or destroy the owner.
        std::vector<Listener> copy = listeners_;
        for (auto& f : copy) f(args...);
    }

private:
    std::vector<Listener> listeners_;
};

// Lists an event's persistent calls as a field: "onClick": [ {call}, ... ].
template <class Owner, class C, class... A>
void ReflectEvent(FieldTable<Owner>& t, const std::string& name, UIEvent<A...> C::*ev) {
    static_assert(std::is_base_of_v<C, Owner>);
    FieldInfo f;
    f.name = name;
    DescribeType<std::vector<PersistentCall>>(f);
    f.access = [ev](void* o) -> void* { return &(static_cast<Owner*>(o)->*ev).persistentCalls; };
    t.fields.push_back(std::move(f));
}

}  // namespace eng
