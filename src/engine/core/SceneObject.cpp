/*
 * Turns changes of an object's active state into callbacks on its components and its subtree.
 * SetActive and OnParentChanged compare activeInHierarchy before and after a change, and
 * PropagateActivation runs when the result has flipped and the object is in a scene. On the way,
 * awoken_ lets Awake run once, callbacksOn_ pairs OnEnable with OnDisable, and a component not yet
 * started is queued with the scene. Without a scene the object is a prototype whose tree can be
 * built, stripped and deleted without these callbacks.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace eng {

SceneObject::SceneObject(std::string n) : name(std::move(n)), transform_(this) {}

SceneObject::~SceneObject() {
    // A template tree owns its children; live objects are owned by the scene.
    if (scene_) return;
    // Deleting a child runs this destructor again, so a detached tree goes down to its leaves. A
    // child's Transform does not remove itself from children_, so the loop stays valid.
    for (Transform* ch : transform_.children()) {
        ch->parent_ = nullptr;
        delete ch->gameObject();
    }
}

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Read before the flag changes. Under an inactive parent both readings are false, so only the
    // flag is stored.
    bool was = activeInHierarchy();
    activeSelf_ = on;
    bool now = activeInHierarchy();
    if (scene_ && was != now) PropagateActivation(now);
}

void SceneObject::OnParentChanged(bool wasActiveInHierarchy) {
    bool now = activeInHierarchy();
    if (scene_ && now != wasActiveInHierarchy) PropagateActivation(now);
}

void SceneObject::WakeComponent(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so an Awake that toggles its own object cannot run twice.
    c.awoken_ = true;
    c.Awake();
}

void SceneObject::EnableCallbacks(Component& c) {
    if (c.callbacksOn_ || !c.enabled_) return;
    c.callbacksOn_ = true;
    c.OnEnable();
    if (!c.started_ && scene_) scene_->QueueStart(&c);
}

void SceneObject::DisableCallbacks(Component& c) {
    if (!c.callbacksOn_) return;
    c.callbacksOn_ = false;
    c.OnDisable();
}

void SceneObject::PropagateActivation(bool nowActive) {
    // Callbacks may add components or change activity; index loops see the changes.
    for (size_t i = 0; i < components_.size(); ++i) {
        // A callback may have flipped the state back; that nested change has already sent its own
        // callbacks, so this pass must stop.
        if (activeInHierarchy() != nowActive) return;
        Component& c = *components_[i];
        if (nowActive) {
            WakeComponent(c);
            // Awake may have deactivated the object, in which case OnEnable must not follow.
            if (activeInHierarchy()) EnableCallbacks(c);
        } else {
            DisableCallbacks(c);
            if (auto* b = dynamic_cast<Behaviour*>(&c)) b->StopAllRoutines();
        }
    }
    // Copied because callbacks may re-parent children while the loop runs.
    std::vector<Transform*> kids = transform_.children();
    for (Transform* t : kids) {
        SceneObject* ch = t->gameObject();
        // A child that is off by itself was inactive before and still is, so nothing changed for
        // its subtree.
        if (ch->activeSelf_ && ch->activeInHierarchy() == nowActive) ch->PropagateActivation(nowActive);
    }
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner must be set before Awake, which may already ask for the transform or sibling
    // components.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    Component::ListsChanged();
    if (scene_ && activeInHierarchy()) {
        WakeComponent(*raw);
        if (activeInHierarchy()) EnableCallbacks(*raw);
    }
    return raw;
}

Component* SceneObject::AddComponentByName(const std::string& typeName) {
    const TypeInfo* t = TypeRegistry::Find(typeName);
    return t ? AddComponent(t->create()) : nullptr;
}

Component* SceneObject::GetComponentByName(const std::string& typeName) const {
    for (auto& c : components_)
        if (c->type().name == typeName) return c.get();
    return nullptr;
}

int SceneObject::StripComponents(const std::vector<std::string>& typeNames) {
    if (!isPrototype()) return 0;
    int removed = 0;
    for (auto it = components_.begin(); it != components_.end();) {
        bool drop = std::find(typeNames.begin(), typeNames.end(), (*it)->type().name) != typeNames.end();
        if (drop) {
            it = components_.erase(it);
            Component::ListsChanged();
            ++removed;
        } else {
            ++it;
        }
    }
    for (Transform* child : transform_.children()) removed += child->gameObject()->StripComponents(typeNames);
    return removed;
}

// Component helpers that need the full object.
Transform* Component::transform() const { return owner_ ? &owner_->transform() : nullptr; }
const std::string& Component::tag() const {
    static const std::string none;
    return owner_ ? owner_->tag : none;
}
bool Component::CompareTag(const std::string& t) const { return owner_ && owner_->tag == t; }

bool Component::isActiveAndEnabled() const { return enabled_ && awoken_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Here the flag alone is stored; EnableCallbacks reads it when the object next becomes active.
    if (!owner_ || !owner_->scene() || !awoken_ || !owner_->activeInHierarchy()) return;
    if (on) {
        callbacksOn_ = true;
        OnEnable();
        if (!started_) owner_->scene()->QueueStart(this);
    } else if (callbacksOn_) {
        callbacksOn_ = false;
        OnDisable();
    }
}

}  // namespace eng
