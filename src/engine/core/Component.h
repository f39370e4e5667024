// Components attach to scene objects. Behaviours are the game's scripts: they get
// the lifecycle callbacks, contacts and timed routines.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace eng {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// Registered component class: its name, factory, copier and field table.
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::shared_ptr<FieldTableBase> fields;
};

class Component : public Object {
public:
    Component() = default;
    // Copies keep the field values and the enabled flag, never the owner or lifecycle state.
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    ~Component() override = default;

    virtual const TypeInfo& type() const = 0;

    SceneObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults mark the phase idle: a class that does not override one is
    // left out of that phase's frame loop from then on.
    virtual void FixedUpdate() { MarkIdle(kIdleFixedUpdate); }
    virtual void Update() { MarkIdle(kIdleUpdate); }
    virtual void LateUpdate() { MarkIdle(kIdleLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool focused) {}

    // Contacts: the other collider, and for solid contacts the collision details. The
    // empty defaults mark the callback deaf: physics calls it no more on this component.
    virtual void OnCollisionEnter2D(const Collision& c) { deafContacts_ |= kDeafCollisionEnter; }
    virtual void OnCollisionStay2D(const Collision& c) { deafContacts_ |= kDeafCollisionStay; }
    virtual void OnCollisionExit2D(const Collision& c) { deafContacts_ |= kDeafCollisionExit; }
    virtual void OnTriggerEnter2D(Collider* other) { deafContacts_ |= kDeafTriggerEnter; }
    virtual void OnTriggerStay2D(Collider* other) { deafContacts_ |= kDeafTriggerStay; }
    virtual void OnTriggerExit2D(Collider* other) { deafContacts_ |= kDeafTriggerExit; }
    enum : unsigned char {
        kDeafCollisionEnter = 1, kDeafCollisionStay = 2, kDeafCollisionExit = 4,
        kDeafTriggerEnter = 8, kDeafTriggerStay = 16, kDeafTriggerExit = 32
    };
    // Whether the contact callback `callback` (one kDeaf bit) is known to do nothing.
    bool DeafTo(unsigned char callback) const { return (deafContacts_ & callback) != 0; }

    // A field was written through the field table while the component lives (an
    // animation keying it): components that cache what their fields make hear it here.
    virtual void FieldWritten() {}

    // Called by animation events and buttons by method name; return false if unknown.
    // Behaviours answer from one table of the names their data uses (BoundMethods.h).
    virtual bool InvokeMethod(const std::string& name) { return false; }

    // Grows whenever a component or object is added, started, idled or freed anywhere:
    // a lookup remembered at the same count still holds.
    static unsigned long long listsVersion() { return listsVersion_; }

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool callbacksOn_ = false;  // OnEnable called without a matching OnDisable
    bool destroyQueued_ = false;
    enum : unsigned char { kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4 };
    unsigned char idlePhases_ = 0;  // phases whose empty default has run
    unsigned char deafContacts_ = 0;  // contact callbacks whose empty default has run
    void MarkIdle(unsigned char phase) {
        idlePhases_ |= phase;
        ListsChanged();
    }
    // The scenes keep each frame phase's list of components and rebuild it only after
    // something changed who is in it: a component added, started, idle or freed, an
    // object added or freed.
    static inline unsigned long long listsVersion_ = 0;
    static void ListsChanged() { ++listsVersion_; }
};

// A game script. Routines run on it and stop when its object is destroyed or deactivated.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o) {}

    // Runs the routine to its first wait now, then each frame as its waits allow.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines();
};

// Registry of component classes by name.
class TypeRegistry {
public:
    static const TypeInfo* Find(const std::string& name);
    static void Add(TypeInfo info);
    static std::vector<std::string> Names();
};

template <class T>
struct TypeRegistrar {
    explicit TypeRegistrar(const char* name);
};

}  // namespace eng

// Inside a component class: gives it its TypeInfo. Pair with ROLLIVAN_REGISTER in the .cpp.
#define ROLLIVAN_COMPONENT(Class)                     \
public:                                               \
    static const ::eng::TypeInfo& StaticType();       \
    const ::eng::TypeInfo& type() const override { return StaticType(); }

// In the component's .cpp: registers the class by name with its field table
// (a static `Reflect(eng::FieldTable<Class>&)` when the class has one).
#define ROLLIVAN_REGISTER(Class)                                           \
    const ::eng::TypeInfo& Class::StaticType() {                           \
        static const ::eng::TypeInfo& info = ::eng::MakeTypeInfo<Class>(#Class); \
        return info;                                                       \
    }                                                                      \
    static ::eng::TypeRegistrar<Class> rollivan_registrar_##Class(#Class);

namespace eng {

template <class T>
const TypeInfo& MakeTypeInfo(const char* name) {
    static TypeInfo info = [&] {
        TypeInfo i;
        i.name = name;
        i.create = [] { return std::unique_ptr<Component>(new T()); };
        i.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
        auto table = std::make_shared<FieldTable<T>>();
        if constexpr (Reflectable<T>) T::Reflect(*table);
        i.fields = table;
        return i;
    }();
    return info;
}

template <class T>
TypeRegistrar<T>::TypeRegistrar(const char* name) {
    TypeRegistry::Add(T::StaticType());
}

}  // namespace eng
