/*
 * Keeps the live objects and takes them from creation to release, along with the type registry and
 * tree cloning they rely on. New trees enter through Adopt, which gives each object its owner in
 * objects_ and activates the tree; queued components then get Start and join the lists the update
 * phases walk. Destroy only queues a target. ProcessDestroys later runs the callbacks, expires
 * lifetimes so references read as null, and frees the memory last.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/data/Prefabs.h"
#include "engine/core/Time.h"

namespace eng {

// ---- type registry ----

static std::map<std::string, TypeInfo>& Types() {
    // Built on first use, so types can be added during static initialisation in whatever order the
    // files run.
    static std::map<std::string, TypeInfo> types;
    return types;
}
const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}
// Adding a name again overwrites the info in its existing map node, so pointers handed out by Find
// stay valid.
void TypeRegistry::Add(TypeInfo info) { Types()[info.name] = std::move(info); }
std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, _] : Types()) out.push_back(n);
    return out;
}

const FieldInfo* FieldTableBase::Find(const std::string& name) const {
    for (auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

// ---- cloning ----

namespace {

using CloneMap = std::unordered_map<const Object*, Object*>;

// Copies one object and, recursively, its children, noting each original and its copy in map.
// References in the copied components are left for RemapTable, because their targets may not be
// copied yet.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& src, CloneMap& map) {
    auto dst = std::make_unique<SceneObject>(src.name);
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->SetActive(src.activeSelf());
    const Transform& st = src.transform();
    dst->transform().setLocalPosition(st.localPosition());
    dst->transform().setLocalRotation(st.localRotation());
    dst->transform().setLocalScale(st.localScale());
    map[&src] = dst.get();
    for (auto& c : src.components()) {
        Component* copy = dst->AddComponent(c->type().clone(*c));
        map[c.get()] = copy;
    }
    for (Transform* ch : st.children()) {
        auto child = CloneTree(*ch->gameObject(), map);
        // Ownership leaves the unique_ptr here: until Adopt wraps every node again, a child is
        // reached only through its parent's transform.
        child.release()->transform().SetParent(&dst->transform(), false);
    }
    return dst;
}

void RemapField(const FieldInfo& f, void* p, const CloneMap& map);

// The access functions cast owner straight to the component or struct class, so it must be the
// address of that whole object.
void RemapTable(const FieldTableBase& table, void* owner, const CloneMap& map) {
    for (auto& f : table.fields) RemapField(f, f.access(owner), map);
}

void RemapField(const FieldInfo& f, void* p, const CloneMap& map) {
    switch (f.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            auto* r = static_cast<RefBase*>(p);
            // A target outside the copied tree, or null, is not in the map and stays as it is. If
            // a component points at its child B and at an outside object C, the copy points at the
            // new B and the same C.
            auto it = map.find(r->GetObject());
            if (it != map.end()) r->Reset(it->second);
            break;
        }
        case FieldKind::List:
            // Only element kinds that can hold references are walked; lists of plain values are
            // skipped whole.
            if (f.element->kind == FieldKind::ObjectRef || f.element->kind == FieldKind::ComponentRef ||
                f.element->kind == FieldKind::Struct || f.element->kind == FieldKind::List)
                for (size_t i = 0, n = f.listSize(p); i < n; ++i) RemapField(*f.element, f.listAt(p, i), map);
            break;
        case FieldKind::Struct: RemapTable(*f.structFields, p, map); break;
        default: break;
    }
}

}  // namespace

// ---- the world ----

Scene& Scene::Current() {
    static Scene scene;
    return scene;
}

void Scene::AddSubtree(SceneObject* o) {
    o->scene_ = this;
    for (Transform* ch : o->transform().children()) AddSubtree(ch->gameObject());
}

// Takes over a detached tree: a root with two children adds three entries to objects_, each owning
// one object. The scene pointer and parent are set before activation, so waking components see
// their final place in the world.
SceneObject* Scene::Adopt(std::unique_ptr<SceneObject> root, Transform* parent) {
    SceneObject* raw = root.get();
    std::vector<SceneObject*> all;
    CollectSubtree(raw, all);
    // Released only after the walk, as the loop below gives every node, the root included, its own
    // unique_ptr.
    root.release();
    for (SceneObject* o : all) objects_.emplace_back(o);
    Component::ListsChanged();
    if (parent) raw->transform().SetParent(parent, false);
    AddSubtree(raw);
    // Under an inactive parent this is false, and the tree enters the world without being
    // activated.
    if (raw->activeInHierarchy()) raw->PropagateActivation(true);
    return raw;
}

void Scene::CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (Transform* ch : o->transform().children()) CollectSubtree(ch->gameObject(), out);
}

SceneObject* Scene::CreateObject(const std::string& name, Transform* parent) {
    return Adopt(std::make_unique<SceneObject>(name), parent);
}

std::unique_ptr<SceneObject> CloneObjectTree(const SceneObject& original) {
    CloneMap map;
    auto copy = CloneTree(original, map);
    // Runs after the whole tree is copied, so a field may point at any object or component in it,
    // whatever the copying order.
    for (auto& [from, to] : map)
        if (auto* c = dynamic_cast<Component*>(to)) RemapTable(*c->type().fields, c, map);
    return copy;
}

SceneObject* Scene::Instantiate(const SceneObject& original, Transform* parent) {
    auto copy = CloneObjectTree(original);
    // Parent first (the copy is not live yet), so creation code sees where it is.
    if (parent) copy->transform().SetParent(parent, false);
    return Adopt(std::move(copy), nullptr);
}

SceneObject* Scene::Instantiate(const SceneObject& original, Vec3 position, float rotation, Transform* parent) {
    auto copy = CloneObjectTree(original);
    if (parent) copy->transform().SetParent(parent, false);
    // Set after parenting: these are world values, and attaching with false afterwards would
    // reinterpret them as local to the parent.
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    return Adopt(std::move(copy), nullptr);
}

SceneObject* Scene::Instantiate(const std::string& prefabPath, Vec3 position, float rotation, Transform* parent) {
    std::string error;
    const SceneObject* proto = Prefabs::Get(prefabPath, &error);
    if (!proto) {
        LogError(error);
        return nullptr;
    }
    return Instantiate(*proto, position, rotation, parent);
}

void Scene::QueueStart(Component* c) { pendingStarts_.emplace_back(c); }

void Scene::DontDestroyOnLoad(SceneObject* o) {
    if (!o) return;
    // Only whole trees survive: a child moves out to the root first.
    if (o->transform().parent()) o->transform().SetParent(nullptr, true);
    // The mark sits on the root alone; UnloadNonSurviving checks only roots, so children share
    // their root's fate.
    o->survives_ = true;
}

void Scene::Destroy(Object* target, float delay) {
    if (!target || target->IsDestroyed()) return;
    if (delay > 0) {
        // A delay of 0.5 asked for at frame time 12 is due at 12.5. The reference lets
        // ProcessDestroys notice a target that has gone by then.
        delayed_.push_back({RefBase(target), Time::frameTime() + delay});
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        // Templates are never queued. A delayed request for one is dropped here too, when it comes
        // due and calls Destroy again.
        if (o->isPrototype()) return;
        o->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        c->destroyQueued_ = true;
    }
    queued_.emplace_back(target);
}

Component* Scene::FindObjectOfTypeName(const std::string& typeName) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy())
            if (Component* c = o->GetComponentByName(typeName)) return c;
    return nullptr;
}

SceneObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

SceneObject* Scene::Find(const std::string& nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        for (auto& o : objects_)
            if (o->name == nameOrPath && o->activeInHierarchy()) return o.get();
        return nullptr;
    }
    std::string rootName = nameOrPath.substr(0, slash);
    // "Canvas/Panel" splits into root "Canvas" and the rest "Panel". If one root of that name has
    // no active match, later roots with the same name are still tried.
    for (auto& o : objects_) {
        if (o->transform().parent() || o->name != rootName) continue;
        if (Transform* t = o->transform().Find(nameOrPath.substr(slash + 1)))
            if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

// ---- frame phases ----

template <class F>
void Scene::ForEachLiveComponent(unsigned char idleBit, F&& f) {
    // The phase's list is a snapshot: objects created during the phase wait for the next
    // frame. Components whose class has nothing to do in this phase are left out. It is
    // rebuilt only when the membership may have changed since it was made.
    PhaseList& phase = phases_[PhaseIndex(idleBit)];
    // Enabling or disabling needs no rebuild, because those flags are tested at each call;
    // starting or removing a component does, and changes the version.
    if (phase.version != Component::listsVersion_ || phase.running) {
        snapshot_.clear();
        for (auto& o : objects_)
            for (auto& c : o->components_)
                if (c->started_ && !(c->idlePhases_ & idleBit)) snapshot_.push_back(c.get());
        if (phase.running) {
            // A phase run again from inside itself walks its own copy.
            std::vector<Component*> nested;
            // Taken out of the shared buffer, since a callback may enter yet another phase that
            // refills snapshot_. The outer phase's list is left untouched while it is being
            // walked.
            nested.swap(snapshot_);
            for (Component* c : nested)
                if (c->callbacksOn_ && c->enabled_ && !c->IsDestroyed()) f(*c);
            return;
        }
        // The swap also hands the old list's storage back to snapshot_ for the next rebuild.
        phase.list.swap(snapshot_);
        phase.version = Component::listsVersion_;
    }
    phase.running = true;
    // Flags are read just before each call, so a component switched off by an earlier callback is
    // skipped in the same pass.
    for (Component* c : phase.list)
        if (c->callbacksOn_ && c->enabled_ && !c->IsDestroyed()) f(*c);
    phase.running = false;
}

void Scene::RunStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> batch;
        // Start may queue more components; they go into the emptied queue and are started by the
        // next turn of the outer loop, within this same call.
        batch.swap(pendingStarts_);
        for (auto& r : batch) {
            Component* c = r.get();
            // A component skipped here has left the queue and gets Start only if it is queued
            // again.
            if (!c || c->started_ || !c->callbacksOn_ || !c->enabled_) continue;
            // Set before the call, so a second queue entry for the same component does nothing.
            c->started_ = true;
            Component::ListsChanged();
            c->Start();
        }
    }
}

void Scene::RunFixedUpdate() {
    ForEachLiveComponent(Component::kIdleFixedUpdate, [](Component& c) { c.FixedUpdate(); });
}
void Scene::RunUpdate() { ForEachLiveComponent(Component::kIdleUpdate, [](Component& c) { c.Update(); }); }
void Scene::RunLateUpdate() {
    ForEachLiveComponent(Component::kIdleLateUpdate, [](Component& c) { c.LateUpdate(); });
}

void Scene::BroadcastApplicationQuit() {
    // By index, because a handler may create objects and make objects_ reallocate; those added are
    // visited as well.
    for (size_t i = 0; i < objects_.size(); ++i)
        for (auto& c : objects_[i]->components_)
            if (c->awoken_) c->OnApplicationQuit();
}

void Scene::BroadcastApplicationFocus(bool focused) {
    for (size_t i = 0; i < objects_.size(); ++i)
        for (auto& c : objects_[i]->components_)
            if (c->callbacksOn_) c->OnApplicationFocus(focused);
}

void Scene::ProcessDestroys() {
    const double now = Time::frameTime();
    for (size_t i = 0; i < delayed_.size();) {
        if (now + 1e-9 >= delayed_[i].due) {
            if (Object* o = delayed_[i].target.GetObject()) {
                // The last entry fills the gap, so i stays put to examine it next. The entry is
                // removed before Destroy, which moves the target to queued_ for the loop below.
                delayed_[i] = delayed_.back();
                delayed_.pop_back();
                Destroy(o, 0);
                continue;
            }
            delayed_[i] = delayed_.back();
            delayed_.pop_back();
            continue;
        }
        ++i;
    }
    // OnDestroy may destroy more: loop until the queue stays empty.
    while (!queued_.empty()) {
        std::vector<RefBase> batch;
        batch.swap(queued_);
        for (auto& r : batch) {
            Object* o = r.GetObject();
            // The target may have gone since it was queued, for example with its parent earlier in
            // this batch.
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) DestroyNow(so);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
        }
    }
    FreeDestroyed();
}

// Order matters: OnDisable comes first and only if callbacks were on, then routines stop, then
// OnDestroy runs if the component ever woke. References expire before the memory goes, and c is
// dangling once the erase is done.
void Scene::DestroyComponentNow(Component* c) {
    SceneObject* o = c->owner_;
    if (c->callbacksOn_) { c->callbacksOn_ = false; c->OnDisable(); }
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllRoutines();
    if (c->awoken_) c->OnDestroy();
    c->ExpireLifetime();
    auto& list = o->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Freed at once: nothing can hold a raw pointer past the end of frame.
        list.erase(it);
        Component::ListsChanged();
    }
}

// Ends a whole tree but frees nothing; the objects stay in objects_ until FreeDestroyed, so
// pointers to them hold while the callbacks run.
void Scene::DestroyNow(SceneObject* o) {
    if (o->IsDestroyed()) return;
    std::vector<SceneObject*> tree;
    CollectSubtree(o, tree);
    // The tree is switched off as a whole before the first OnDestroy; one that is already inactive
    // needs no second pass.
    if (o->activeInHierarchy()) {
        o->activeSelf_ = false;
        o->PropagateActivation(false);
    }
    for (SceneObject* s : tree)
        for (auto& c : s->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->StopAllRoutines();
            if (c->awoken_) c->OnDestroy();
        }
    // Lifetimes expire only after every OnDestroy has run, so handlers can still reach other
    // members of the tree through references.
    for (SceneObject* s : tree) {
        for (auto& c : s->components_) c->ExpireLifetime();
        s->ExpireLifetime();
    }
    // Removes the link from a parent that lives on, which would otherwise keep pointing at a freed
    // child.
    o->transform().DetachFromParent();
}

void Scene::FreeDestroyed() {
    // Partition, not remove_if: the removed pointers must stay intact to be freed.
    auto it = std::stable_partition(objects_.begin(), objects_.end(), [](auto& p) { return !p->IsDestroyed(); });
    if (it == objects_.end()) return;
    // Children of a destroyed tree are freed in the same pass, so nothing dangles.
    std::vector<std::unique_ptr<SceneObject>> dead(std::make_move_iterator(it), std::make_move_iterator(objects_.end()));
    objects_.erase(it, objects_.end());
    // Cached phase lists hold raw component pointers, so they must be rebuilt before their next
    // walk.
    Component::ListsChanged();
    for (auto& d : dead) {
        // Links are cut before dead goes out of scope, so no object is released while still
        // pointing at one freed earlier in the pass.
        d->transform_.parent_ = nullptr;
        d->transform_.children_.clear();
    }
}

void Scene::UnloadNonSurviving() {
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->survives_ && !o->IsDestroyed()) roots.push_back(o.get());
    // Roots are gathered first because OnDestroy may create objects and change objects_ during the
    // walk.
    for (SceneObject* r : roots) DestroyNow(r);
    queued_.clear();
    // Delayed destroys and pending starts of surviving objects are kept; only entries whose target
    // is gone are dropped.
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](auto& d) { return !d.target.GetObject(); }), delayed_.end());
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), [](auto& r) { return !r; }), pendingStarts_.end());
    FreeDestroyed();
}

void Scene::Clear() {
    // Without the mark, every remaining root counts as non-surviving in the unload below.
    for (auto& o : objects_) o->survives_ = false;
    UnloadNonSurviving();
    ProcessDestroys();
    pendingStarts_.clear();
    delayed_.clear();
    buildIndex = -1;
    properties.clear();
}

}  // namespace eng
