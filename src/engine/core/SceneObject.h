// An entity of the scene: name, tag, layer, active flag, a transform and components.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

// A scene object's layer (0..31): reads and writes as an int, and counts the writes that
// change a value anywhere, so physics can tell at a glance that no layer has changed.
class LayerIndex {
public:
    LayerIndex(int value = 0) : value_(value) {}
    LayerIndex(const LayerIndex& o) : value_(o.value_) {}
    LayerIndex& operator=(int value) {
        if (value != value_) value_ = value, ++changes_;
        return *this;
    }
    LayerIndex& operator=(const LayerIndex& o) { return *this = o.value_; }
    operator int() const { return value_; }
    static unsigned long long changesAnywhere() { return changes_; }

private:
    int value_;
    static inline unsigned long long changes_ = 0;
};

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    LayerIndex layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    bool CompareTag(const std::string& t) const { return tag == t; }

    // Adds a component; if the object is live and active it wakes at once.
    template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T()))); }
    Component* AddComponent(std::unique_ptr<Component> c);
    Component* AddComponentByName(const std::string& typeName);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponentByName(const std::string& typeName) const;
    // Drops the named component classes from this detached copy and its children, before
    // it ever wakes (a ball shown on a menu keeps its look but not its controller).
    // Returns how many were removed; does nothing on an object already in a scene.
    int StripComponents(const std::vector<std::string>& typeNames);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine side.
    void OnParentChanged(bool wasActiveInHierarchy);
    bool isPrototype() const { return scene_ == nullptr; }
    bool destroyQueued() const { return destroyQueued_; }
    bool survivesSceneLoad() const { return survives_; }

private:
    friend class Scene;
    // Runs the callbacks for a change of this subtree's active-in-hierarchy state.
    void PropagateActivation(bool nowActive);
    void WakeComponent(Component& c);
    void EnableCallbacks(Component& c);
    void DisableCallbacks(Component& c);

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    bool survives_ = false;
};

// dynamic_cast<T*>(c), remembered per concrete class of c: components are looked up by
// type many times a frame, and every failed dynamic_cast compares type names. With no
// virtual bases, a class's T part always sits at the same offset. The classes seen are
// kept in a small open-addressed table per T (past its size, casts are not remembered).
template <class T>
T* ComponentCast(Component* c) {
    constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    constexpr size_t kSlots = 256;
    struct Known {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNotA;  // of the T part, or kNotA
    };
    static Known known[kSlots];
    static size_t used = 0;
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
    for (size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) % kSlots) {
        const Known& k = known[slot];
        if (k.type == type)
            return k.offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset);
        if (!k.type) break;
    }
    T* t = dynamic_cast<T*>(c);
    if (!known[slot].type && used < kSlots / 2) {
        known[slot] = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA};
        ++used;
    }
    return t;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy() && !isPrototype()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children()) {
        SceneObject* o = ch->gameObject();
        if (!includeInactive && !o->activeSelf()) continue;
        if (T* t = o->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeSelf_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* ch : transform_.children())
        for (T* t : ch->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return owner_ ? owner_->GetComponent<T>() : nullptr; }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return owner_ ? owner_->GetComponentInChildren<T>(inc) : nullptr; }
template <class T> T* Component::GetComponentInParent() const { return owner_ ? owner_->GetComponentInParent<T>() : nullptr; }

template <class T>
Component* PickComponent(SceneObject* o) { return o ? o->GetComponent<T>() : nullptr; }

}  // namespace eng
