// Calls by method name with one argument: a button bound to `StarClicked(star)` with the
// star's own object, a toggle passing its new state, a slider its value.
//
// Component::InvokeMethod(name) covers methods without arguments. A behaviour with
// methods that take one also derives from MethodArgumentReceiver:
//
//   class StarsPopup : public eng::Behaviour, public eng::MethodArgumentReceiver {
//       bool InvokeMethodWithArgument(const std::string& n, const eng::MethodArgument& a) override {
//           if (n == "StarClicked" && a.kind == eng::MethodArgument::Kind::Object) { StarClicked(a.object); return true; }
//           return false;
//       }
//   };
#pragma once
#include <string>

namespace eng {

class SceneObject;

struct MethodArgument {
    enum class Kind { None, Object, Int, Float, String, Bool };
    Kind kind = Kind::None;
    SceneObject* object = nullptr;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool boolValue = false;
};

class MethodArgumentReceiver {
public:
    virtual ~MethodArgumentReceiver() = default;
    // Returns false when the name (with this kind of argument) is not a method of the class.
    virtual bool InvokeMethodWithArgument(const std::string& name, const MethodArgument& arg) = 0;
};

}  // namespace eng
