#include "enemies/EnemyContract.h"

#include "engine/core/SceneObject.h"

namespace enemies {

namespace {

// Shorthands for the table.
Candidate Self(const char* c) { return {c, Search::Self}; }
Candidate Up(const char* c) { return {c, Search::SelfAndParents}; }

eng::Component* Look(eng::SceneObject* o, const Candidate& c) {
    if (c.search == Search::Self) return o->GetComponentByName(c.className);
    for (eng::Transform* t = &o->transform(); t; t = t->parent())
        if (eng::Component* found = t->gameObject()->GetComponentByName(c.className)) return found;
    return nullptr;
}

Enemy* AsEnemy(eng::Component* c) { return dynamic_cast<Enemy*>(c); }

}  // namespace

const std::vector<TagRoute>& TagTable() {
    // Stomps look on the object and its parents (the turtle and the cannon plant on the
    // object only); crushers on the object; water on the object, and a snake's parents
    // too, since its body is made of several parts. The piranha cannot be stomped; only
    // walkers and snakes drown. A plant is first looked for as a cannon plant.
    static const std::vector<TagRoute> table = {
        // tag, stomp, crusher, water, then the exceptions: crushed at any speed, bounce after the kill
        {"TurtleEnemy",    {Self("TurtleEnemy")},    {Self("TurtleEnemy")},    {Self("TurtleEnemy")}},
        {"SnailEnemy",     {Up("SnailEnemy")},       {Self("SnailEnemy")},     {Self("SnailEnemy")}},
        {"HedgehogEnemy",  {Up("HedgehogEnemy")},    {Self("HedgehogEnemy")},  {Self("HedgehogEnemy")}},
        {"MushroomEnemy",  {Up("MushroomEnemy")},    {Self("MushroomEnemy")},  {Self("MushroomEnemy")}},
        {"CentipedeEnemy", {Up("CentipedeEnemy")},   {Self("CentipedeEnemy")}, {}, true},
        {"BatEnemy",       {Up("BatEnemy")},         {Self("BatEnemy")},       {}},
        {"SnakeEnemy",     {Up("SnakeEnemy")},       {Self("SnakeEnemy")},     {Up("SnakeEnemy")}},
        {"PlantEnemy",
         {Self("CanonPlantEnemy"), Up("CarnivorPlantEnemy")},
         {Self("CanonPlantEnemy"), Self("CarnivorPlantEnemy")},
         {},
         false,
         true},
        {"Pirana",         {},                       {Self("PiranaFishEnemy")}, {}},
    };
    return table;
}

const TagRoute* FindRoute(const std::string& tag) {
    for (const TagRoute& r : TagTable())
        if (r.tag == tag) return &r;
    return nullptr;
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
    Enemy* e = AsEnemy(FindEnemy(hit, caller));
    if (!e) return false;
    e->EnemyKill(i);
    return true;
}

bool StompEnemy(eng::SceneObject* hit, const std::function<void()>& cheerAndBounce) {
    const TagRoute* route = hit ? FindRoute(hit->tag) : nullptr;
    if (!route || route->stomp.empty()) return false;
    if (!route->stompBounceAfterKill) cheerAndBounce();
    KillEnemy(hit, Caller::Stomp, 0);  // 0: a kill by the ball
    if (route->stompBounceAfterKill) cheerAndBounce();
    return true;
}

bool CrushEnemy(eng::SceneObject* hit, float speedSquared) {
    const TagRoute* route = hit ? FindRoute(hit->tag) : nullptr;
    if (!route || (!route->crushedAtAnySpeed && speedSquared < kCrushSpeedSquared)) return false;
    return KillEnemy(hit, Caller::Crusher, 0);
}

bool PressEnemy(eng::SceneObject* hit, float normalImpulse) {
    if (normalImpulse <= kCrushImpulse) return false;
    return KillEnemy(hit, Caller::Crusher, 0);
}

bool DrownEnemy(eng::SceneObject* hit, eng::Behaviour& water) {
    Enemy* e = AsEnemy(FindEnemy(hit, Caller::Water));
    if (!e) return false;
    water.StartRoutine(e->EnemyDrown());
    return true;
}

}  // namespace enemies
