// A call bound in data: a method of a behaviour on a target object, by name, with an
// optional argument. Buttons, toggles and sliders keep lists of them:
//
//   "onClick": [ {"target": {"ref": "Canvas/Menu"}, "method": "PlayButton"},
//                {"target": {"ref": "Canvas/Rate"}, "method": "StarClicked",
//                 "mode": "Object", "objectArgument": {"ref": "Canvas/Rate/Stars/Star_2"}} ]
//
// mode None calls InvokeMethod(name); the other modes pass their argument through
// MethodArgumentReceiver. "Dynamic" passes the event's own value (a toggle's new
// state, a slider's new value). "component" (a class name) picks one component of the
// target; otherwise each component is asked in turn until one knows the method.
#pragma once
#include <string>
#include <vector>

#include "engine/core/MethodArgument.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace eng {

class SceneObject;

enum class CallMode { None, Object, Int, Float, String, Bool, Dynamic };

struct PersistentCall {
    static void Reflect(FieldTable<PersistentCall>& t);

    Ref<SceneObject> target;
    std::string method;
    std::string component;
    CallMode mode = CallMode::None;
    Ref<SceneObject> objectArgument;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    bool boolArgument = false;

    // Makes the call; `dynamic` is the event's value for mode Dynamic. Returns false (and
    // logs a line naming `context`) when the target is missing or no component has the method.
    bool Invoke(const MethodArgument& dynamic, const std::string& context) const;
    // Every call in order.
    static void InvokeAll(const std::vector<PersistentCall>& calls, const MethodArgument& dynamic,
                          const std::string& context);
};

}  // namespace eng

ROLLIVAN_ENUM_NAMES(eng::CallMode, "None", "Object", "Int", "Float", "String", "Bool", "Dynamic")
