// How the rest of the game reaches an enemy: the ball's stomp, a falling crusher and
// water all come through here. The table below knows, for every enemy tag, which class
// answers each caller and where on the object it is looked for; each enemy class
// registers its own EnemyKill / EnemyDrown once (ROLLIVAN_ENEMY in its .cpp), so the
// enemies share no base class and never know each other.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class SceneObject;
}

namespace enemies {

// Who is asking.
enum class Caller { Stomp, Crusher, Water };

// Where a class is looked for on the object that carries the tagged collider.
enum class Search { None, Self, SelfAndParents };

struct Candidate {
    std::string className;
    Search search = Search::Self;
};

// One row of the tag table: the classes each caller tries, in order.
struct TagRoute {
    std::string tag;
    std::vector<Candidate> stomp, crusher, water;
    const std::vector<Candidate>& For(Caller c) const {
        return c == Caller::Stomp ? stomp : c == Caller::Crusher ? crusher : water;
    }
};

// The whole table, one row per enemy tag.
const std::vector<TagRoute>& TagTable();
const TagRoute* FindRoute(const std::string& tag);

// What an enemy class offers the contract.
struct EnemyHooks {
    std::function<void(eng::Component&, int)> kill;
    std::function<eng::Routine(eng::Component&)> drown;  // empty: the class cannot drown
};
void RegisterEnemyClass(const std::string& className, EnemyHooks hooks);
const EnemyHooks* HooksOf(const std::string& className);

// The enemy behaviour that `caller` addresses on `hit` (the object of the tagged
// collider), or null when the tag is not an enemy's, the caller has no route for it, or
// the object carries no such class.
eng::Component* FindEnemy(eng::SceneObject* hit, Caller caller);

// Calls EnemyKill(i) on the enemy found for `caller`; false when there is none.
bool KillEnemy(eng::SceneObject* hit, Caller caller, int i = 0);

// Starts the enemy's EnemyDrown routine hosted by `host` (the water), so it runs on while
// the enemy's own behaviour is disabled; false when the object cannot drown.
bool DrownEnemy(eng::SceneObject* hit, eng::Behaviour& host);

template <class T>
struct EnemyRegistrar {
    explicit EnemyRegistrar(const char* name) {
        EnemyHooks h;
        h.kill = [](eng::Component& c, int i) { static_cast<T&>(c).EnemyKill(i); };
        if constexpr (requires(T& t) { t.EnemyDrown(); })
            h.drown = [](eng::Component& c) { return static_cast<T&>(c).EnemyDrown(); };
        RegisterEnemyClass(name, std::move(h));
    }
};

}  // namespace enemies

// In an enemy's .cpp, beside ROLLIVAN_REGISTER: joins the class to the contract.
#define ROLLIVAN_ENEMY(Class) static ::enemies::EnemyRegistrar<Class> rollivan_enemy_##Class(#Class);
