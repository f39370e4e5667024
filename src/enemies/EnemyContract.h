// How the rest of the game reaches an enemy. The ball's stomp, a falling crusher and the
// water all come through here and through nothing else: one table row per enemy tag says
// which enemy class each of them addresses, where on the tagged object it looks for it,
// and the few rules that differ between enemies. Every enemy class implements `Enemy`,
// so the calls themselves are typed; the enemies never know each other.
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

// What every enemy offers the game.
class Enemy {
public:
    // Kills the enemy (a turtle or snail out of its shell only goes into it). 0 pays the
    // kill reward, any other value kills without it.
    virtual void EnemyKill(int i) = 0;
    // The drowning, started by the water and hosted by it, so it runs on while the
    // enemy's own behaviour is disabled. Only enemies whose row lets water reach them are
    // ever asked.
    virtual eng::Routine EnemyDrown() { co_return; }

protected:
    ~Enemy() = default;
};

// Who is asking.
enum class Caller { Stomp, Crusher, Water };

// Where a class is looked for on the object that carries the tagged collider.
enum class Search { Self, SelfAndParents };

struct Candidate {
    std::string className;
    Search search = Search::Self;
};

// One row of the table: the classes each caller tries, in order, and the enemy's own rules.
struct TagRoute {
    std::string tag;
    std::vector<Candidate> stomp, crusher, water;  // empty: that caller leaves the enemy alone
    bool crushedAtAnySpeed = false;                // a crusher's touch is enough, however slow
    bool stompBounceAfterKill = false;             // the ball cheers and bounces after the kill, not before
    const std::vector<Candidate>& For(Caller c) const {
        return c == Caller::Stomp ? stomp : c == Caller::Crusher ? crusher : water;
    }
};

// The whole table, one row per enemy tag.
const std::vector<TagRoute>& TagTable();
const TagRoute* FindRoute(const std::string& tag);

// The enemy that `caller` addresses on `hit` (the object of the tagged collider), or null
// when the tag is not an enemy's, the caller has no route for it, or the object carries
// no such class.
eng::Component* FindEnemy(eng::SceneObject* hit, Caller caller);

// A crusher kills what it hits at this squared speed or more (about 2.13 units a second),
// and what it presses on with more than this normal impulse, whatever its speed.
constexpr float kCrushSpeedSquared = 4.55f;
constexpr float kCrushImpulse = 7.55f;

// The ball's stomp landed on `hit`. For an enemy tag the ball stomps, `cheerAndBounce`
// runs (before the lookup, so even when no enemy stands behind the tag, unless the row
// says after) and the enemy gets EnemyKill(0). False for any tag the ball does not stomp.
bool StompEnemy(eng::SceneObject* hit, const std::function<void()>& cheerAndBounce);

// A crusher's contact with `hit` began at `speedSquared`: EnemyKill(0) when that is fast
// enough for the enemy. True when an enemy was killed.
bool CrushEnemy(eng::SceneObject* hit, float speedSquared);

// A crusher keeps pressing on `hit` with `normalImpulse`: EnemyKill(0) above the press
// limit. True when an enemy was killed.
bool PressEnemy(eng::SceneObject* hit, float normalImpulse);

// Starts the enemy's EnemyDrown routine hosted by `water`; false when nothing on the
// object drowns. The water itself decides when an enemy is below its line.
bool DrownEnemy(eng::SceneObject* hit, eng::Behaviour& water);

// Calls EnemyKill(i) on the enemy found for `caller`, with no rule of its own; false when
// there is none.
bool KillEnemy(eng::SceneObject* hit, Caller caller, int i = 0);

}  // namespace enemies
