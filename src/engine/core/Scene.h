// The live world: every object of the loaded scene plus the ones that survive loads.
// There is one world; loading a scene replaces its non-surviving objects.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace eng {

class Scene {
public:
    static Scene& Current();

    // A new empty live object (active; wakes its components as they are added).
    SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);

    // Copies a template or a live object with its children; references inside the
    // copied tree point at the copies. The copy keeps its local placement under parent.
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    // Same, placed at a world position and Z rotation.
    SceneObject* Instantiate(const SceneObject& original, Vec3 position, float rotation, Transform* parent = nullptr);
    // Template by path under assets/ ("prefabs/balls/Pellino.json"); null (and a log line) if it fails to load.
    SceneObject* Instantiate(const std::string& prefabPath, Vec3 position, float rotation = 0, Transform* parent = nullptr);

    // Takes effect at the end of the frame; a delay counts scaled seconds.
    void Destroy(Object* target, float delay = 0);
    void DontDestroyOnLoad(SceneObject* o);

    template <class T> T* FindObjectOfType() const;
    template <class T> std::vector<T*> FindObjectsOfType() const;
    Component* FindObjectOfTypeName(const std::string& typeName) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag) const;
    // An active object by name, or by a path of names from a root ("Canvas/Panel").
    SceneObject* Find(const std::string& nameOrPath) const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // Frame phases, called by the frame loop.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroys();
    void BroadcastApplicationQuit();
    void BroadcastApplicationFocus(bool focused);

    // Scene change: destroys every object not marked to survive.
    void UnloadNonSurviving();
    // Destroys everything at once (tests, shutdown).
    void Clear();

    // The loaded scene's build index and its properties (a level's map properties).
    int buildIndex = -1;
    std::string path;
    std::map<std::string, std::string> properties;

    // Engine side: puts a freshly built tree into the world and wakes it.
    SceneObject* Adopt(std::unique_ptr<SceneObject> root, Transform* parent);
    void QueueStart(Component* c);

private:
    template <class F> void ForEachLiveComponent(unsigned char idleBit, F&& f);
    void DestroyNow(SceneObject* o);
    void DestroyComponentNow(Component* c);
    void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out);
    void AddSubtree(SceneObject* o);
    void FreeDestroyed();

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Ref<Component>> pendingStarts_;
    struct Doomed { RefBase target; double due; };
    std::vector<Doomed> delayed_;
    std::vector<RefBase> queued_;
    std::vector<Component*> snapshot_;
    struct PhaseList {
        std::vector<Component*> list;
        unsigned long long version = ~0ull;
        bool running = false;
    };
    PhaseList phases_[3];  // fixed update, update, late update
    static int PhaseIndex(unsigned char idleBit) { return idleBit == 1 ? 0 : idleBit == 2 ? 1 : 2; }
};

template <class T>
T* Scene::FindObjectOfType() const {
    for (auto& o : objects_)
        if (o->activeInHierarchy())
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto& o : objects_)
        if (o->activeInHierarchy())
            for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

// A detached copy of a tree whose inner references point at the copies.
std::unique_ptr<SceneObject> CloneObjectTree(const SceneObject& original);

// Shorthands game code uses everywhere.
inline void Destroy(Object* o, float delay = 0) { Scene::Current().Destroy(o, delay); }
template <class T> T* FindObjectOfType() { return Scene::Current().FindObjectOfType<T>(); }
template <class T> std::vector<T*> FindObjectsOfType() { return Scene::Current().FindObjectsOfType<T>(); }

}  // namespace eng
