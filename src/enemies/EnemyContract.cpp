#include "enemies/EnemyContract.h"

#include <map>

#include "engine/core/SceneObject.h"

namespace enemies {

namespace {

std::map<std::string, EnemyHooks>& Registry() {
    static std::map<std::string, EnemyHooks> r;
    return r;
}

// Shorthands for the table.
Candidate Self(const char* c) { return {c, Search::Self}; }
Candidate Up(const char* c) { return {c, Search::SelfAndParents}; }

eng::Component* Look(eng::SceneObject* o, const Candidate& c) {
    if (c.search == Search::None || !o) return nullptr;
    if (c.search == Search::Self) return o->GetComponentByName(c.className);
    for (eng::Transform* t = &o->transform(); t; t = t->parent())
        if (eng::Component* found = t->gameObject()->GetComponentByName(c.className)) return found;
    return nullptr;
}

}  // namespace

const std::vector<TagRoute>& TagTable() {
    // Stomps look on the object and its parents (the turtle and the cannon plant on the
    // object only); crushers on the object; water on the object, and a snake's parents
    // too, since its body is made of several parts. The piranha cannot be stomped; only
    // walkers and snakes drown.
    static const std::vector<TagRoute> table = {
        {"TurtleEnemy", {Self("TurtleEnemy")}, {Self("TurtleEnemy")}, {Self("TurtleEnemy")}},
        {"SnailEnemy", {Up("SnailEnemy")}, {Self("SnailEnemy")}, {Self("SnailEnemy")}},
        {"HedgehogEnemy", {Up("HedgehogEnemy")}, {Self("HedgehogEnemy")}, {Self("HedgehogEnemy")}},
        {"MushroomEnemy", {Up("MushroomEnemy")}, {Self("MushroomEnemy")}, {Self("MushroomEnemy")}},
        {"CentipedeEnemy", {Up("CentipedeEnemy")}, {Self("CentipedeEnemy")}, {}},
        {"BatEnemy", {Up("BatEnemy")}, {Self("BatEnemy")}, {}},
        {"SnakeEnemy", {Up("SnakeEnemy")}, {Self("SnakeEnemy")}, {Up("SnakeEnemy")}},
        {"PlantEnemy",
         {Self("CanonPlantEnemy"), Up("CarnivorPlantEnemy")},
         {Self("CanonPlantEnemy"), Self("CarnivorPlantEnemy")},
         {}},
        {"Pirana", {}, {Self("PiranaFishEnemy")}, {}},
    };
    return table;
}

const TagRoute* FindRoute(const std::string& tag) {
    for (const TagRoute& r : TagTable())
        if (r.tag == tag) return &r;
    return nullptr;
}

void RegisterEnemyClass(const std::string& className, EnemyHooks hooks) { Registry()[className] = std::move(hooks); }

const EnemyHooks* HooksOf(const std::string& className) {
    auto it = Registry().find(className);
    return it == Registry().end() ? nullptr : &it->second;
}

eng::Component* FindEnemy(eng::SceneObject* hit, Caller caller) {
    if (!hit) return nullptr;
    const TagRoute* route = FindRoute(hit->tag);
    if (!route) return nullptr;
    for (const Candidate& c : route->For(caller))
        if (eng::Component* e = Look(hit, c)) return e;
    return nullptr;
}

bool KillEnemy(eng::SceneObject* hit, Caller caller, int i) {
    eng::Component* e = FindEnemy(hit, caller);
    const EnemyHooks* h = e ? HooksOf(e->type().name) : nullptr;
    if (!h || !h->kill) return false;
    h->kill(*e, i);
    return true;
}

bool DrownEnemy(eng::SceneObject* hit, eng::Behaviour& host) {
    eng::Component* e = FindEnemy(hit, Caller::Water);
    const EnemyHooks* h = e ? HooksOf(e->type().name) : nullptr;
    if (!h || !h->drown) return false;
    host.StartRoutine(h->drown(*e));
    return true;
}

}  // namespace enemies
