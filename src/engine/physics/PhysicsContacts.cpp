// Contact bookkeeping: Box2D reports touches during the step (and when fixtures go
// away); they are buffered per collider pair and sent to the behaviours afterwards, so
// callbacks may change the world freely.
#include <algorithm>
#include <cstring>

#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/core/SceneObject.h"

namespace eng {

namespace {
bool Listens(const SceneObject* o);

// Whether anyone on the object hears contacts, worked out again only after a component
// list changed somewhere (a count of the object's own list would miss one component
// swapped for another).
bool Cached(const SceneObject* o, unsigned long long& key, bool& value) {
    if (!o) return false;
    if (Component::listsVersion() != key) {
        key = Component::listsVersion();
        value = Listens(o);
    }
    return value;
}

bool Hears(Collider* c, SceneObject* bodyObject) {
    SceneObject* own = c->gameObject();
    if (Cached(own, c->state->listenKey, c->state->listens)) return true;
    if (!bodyObject || bodyObject == own) return false;
    Rigidbody* rb = c->state->rigidbody;
    if (rb && rb->gameObject() == bodyObject && rb->state->registered)
        return Cached(bodyObject, rb->state->listenKey, rb->state->listens);
    return Listens(bodyObject);
}

Vec2 BodyVelocity(const Collider* c) {
    b2Body* b = c->state->body;
    return b ? FromB2(b->GetLinearVelocity()) : Vec2{};
}
}  // namespace

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b || !a->gameObject() || !b->gameObject()) return true;
    if (Physics::GetIgnoreLayerCollision(a->gameObject()->layer, b->gameObject()->layer)) return false;
    // Bodies joined by a joint that does not collide connected are filtered by Box2D itself.
    return true;
}

namespace {
SceneObject* BodyObject(const Collider* c) {
    Rigidbody* rb = c->state->rigidbody;
    return rb && rb->state->registered ? rb->gameObject() : nullptr;
}
}  // namespace

PhysicsWorld::Event PhysicsWorld::MakeEvent(EventKind kind, const Pair& p) const {
    Event e{kind, p.id, p.a, p.b, p.a->lifetime(), p.b->lifetime(), p.trigger, {}, {}};
    e.bodyA.Reset(BodyObject(p.a));
    e.bodyB.Reset(BodyObject(p.b));
    return e;
}

PhysicsWorld::Pair& PhysicsWorld::NewPair(const PairKey& key, bool trigger) {
    Pair& p = pairs_[key];
    p.id = nextPairId_++;
    p.a = const_cast<Collider*>(key.a);
    p.b = const_cast<Collider*>(key.b);
    p.trigger = trigger;
    p.enteredStep = stepCount_;
    p.enterVelocityA = BodyVelocity(p.a);
    p.enterVelocityB = BodyVelocity(p.b);
    p.manual = false;
    p.contacts.clear();
    p.pointsKeys.clear();
    p.heardAt = ~0ull;
    pendingEnters_.insert(p.id);
    order_.emplace(p.id, &p);
    events_.push_back(MakeEvent(EventKind::Enter, p));
    return p;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    PairKey key = KeyOf(a, b);
    auto it = pairs_.find(key);
    if (it != pairs_.end() && it->second.manual) {
        // A kinematic body turned dynamic: Box2D takes over the overlap we were tracking.
        it->second.manual = false;
        manual_.erase(key);
    }
    Pair& p = it != pairs_.end() ? it->second
                                 : NewPair(key, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor());
    p.contacts.push_back(contact);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    auto it = pairs_.find(KeyOf(a, b));
    if (it == pairs_.end() || it->second.manual) return;
    Pair& p = it->second;
    p.contacts.erase(std::remove(p.contacts.begin(), p.contacts.end(), contact), p.contacts.end());
    if (!p.contacts.empty()) return;
    if (stepping_) endedInStep_.insert(p.id);
    order_.erase(p.id);
    events_.push_back(MakeEvent(EventKind::Exit, p));
    pairs_.erase(it);
    ++pairErasures_;
}

namespace {

// Overlapping fixtures whose pair Box2D never tests: a kinematic body's fixtures against
// static or kinematic ones, where one side is a trigger.
struct KinematicQuery : b2QueryCallback {
    b2Fixture* fixture = nullptr;
    int child = 0;
    b2ContactFilter* filter = nullptr;
    std::vector<std::pair<Collider*, Collider*>>* found = nullptr;
    bool ReportFixture(b2Fixture* other) override {
        b2Body* mine = fixture->GetBody();
        b2Body* theirs = other->GetBody();
        if (theirs == mine || theirs->GetType() == b2_dynamicBody || !theirs->IsEnabled()) return true;
        if (!fixture->IsSensor() && !other->IsSensor()) return true;
        // Two kinematic bodies: the one at the lower address does the test.
        if (theirs->GetType() == b2_kinematicBody && theirs < mine) return true;
        Collider* a = ColliderOf(fixture);
        Collider* b = ColliderOf(other);
        if (!a || !b || a == b || !filter->ShouldCollide(fixture, other)) return true;
        for (int j = 0; j < other->GetShape()->GetChildCount(); ++j)
            if (b2TestOverlap(fixture->GetShape(), child, other->GetShape(), j, mine->GetTransform(), theirs->GetTransform())) {
                found->push_back({a, b});
                break;
            }
        return true;
    }
};

}  // namespace

// The kinematic fixtures' overlaps with still fixtures into `found`: from the still
// fixtures near each one on the layers it touches, or (with `treeOnly`) from Box2D's
// tree, whose walk gives them in the order the tree holds them.
void PhysicsWorld::FindKinematicOverlaps(std::vector<std::pair<Collider*, Collider*>>& found, bool treeOnly) {
    found.clear();
    KinematicQuery q;
    q.filter = this;
    q.found = &found;
    for (Rigidbody* rb : bodies_) {
        b2Body* b = rb->state->body;
        if (!b || !b->IsEnabled() || b->GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            const Collider* mine = ColliderOf(f);
            int layer = mine && mine->gameObject() ? int(mine->gameObject()->layer) : -1;
            uint64_t layers = strips::kNoObject | strips::kOddLayer |
                              (layer >= 0 && layer < 32 ? uint32_t(Physics::GetLayerCollisionMask(layer)) : ~0u);
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                q.fixture = f;
                q.child = i;
                if (treeOnly) world_->QueryAABB(&q, f->GetAABB(i));
                else ForEachProxyNear(f->GetAABB(i), layers, true, !f->IsSensor(), [&](b2Fixture* other, int) { q.ReportFixture(other); });
            }
        }
    }
}

void PhysicsWorld::UpdateKinematicTriggers() {
    std::vector<std::pair<Collider*, Collider*>>& found = kinematicFound_;
    FindKinematicOverlaps(found, false);
    // The overlaps that begin now are made in the order of a set of the overlaps found
    // in the tree's order: with one new pair or none that order cannot matter.
    PairKey fresh{};
    bool oneFresh = true, anyFresh = false;
    for (auto& [a, b] : found) {
        PairKey key = KeyOf(a, b);
        if (manual_.count(key) || pairs_.count(key) || (anyFresh && key == fresh)) continue;
        if (anyFresh) oneFresh = false;
        anyFresh = true;
        fresh = key;
    }
    auto isFound = [&](const PairKey& key) {
        return std::any_of(found.begin(), found.end(), [&](auto& ab) { return KeyOf(ab.first, ab.second) == key; });
    };
    if (!oneFresh) {
        FindKinematicOverlaps(found, true);
        std::unordered_set<PairKey, PairKeyHash> now;
        for (auto& [a, b] : found) now.insert(KeyOf(a, b));
        for (const PairKey& key : now) {
            if (manual_.count(key) || pairs_.count(key)) continue;
            NewPair(key, true).manual = true;
            manual_.insert(key);
        }
    } else if (anyFresh) {
        NewPair(fresh, true).manual = true;
        manual_.insert(fresh);
    }
    if (manual_.empty()) return;
    std::vector<PairKey> gone;
    for (const PairKey& key : manual_)
        if (!isFound(key)) gone.push_back(key);
    for (const PairKey& key : gone) {
        manual_.erase(key);
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        order_.erase(it->second.id);
        endedInStep_.insert(it->second.id);
        events_.push_back(MakeEvent(EventKind::Exit, it->second));
        pairs_.erase(it);
        ++pairErasures_;
    }
}

void PhysicsWorld::EndManualPairs(const Collider* c) {
    std::vector<PairKey> gone;
    for (const PairKey& key : manual_)
        if (key.a == c || key.b == c) gone.push_back(key);
    for (const PairKey& key : gone) {
        manual_.erase(key);
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        order_.erase(it->second.id);
        events_.push_back(MakeEvent(EventKind::Exit, it->second));
        pairs_.erase(it);
        ++pairErasures_;
    }
}

bool PhysicsWorld::Touching(const Collider* a, const Collider* b) const { return pairs_.count(KeyOf(a, b)) > 0; }

bool PhysicsWorld::TouchingLayers(const Collider* c, int mask) const {
    for (auto& [key, p] : pairs_) {
        const Collider* other = key.a == c ? key.b : key.b == c ? key.a : nullptr;
        if (other && other->gameObject() && (mask & LayerMask(other->gameObject()->layer))) return true;
    }
    return false;
}

void PhysicsWorld::Flush() {
    if (flushing_) return;  // the running flush picks up what callbacks add
    flushing_ = true;
    for (size_t i = 0; i < events_.size(); ++i) {
        Event e = events_[i];
        if (e.lifeA.expired() || e.lifeB.expired()) {
            pendingEnters_.erase(e.pairId);
            continue;
        }
        if (e.kind == EventKind::Enter) {
            // A pair that ended before its enter went out (a callback switched one side
            // off) is never announced; its exit stays pending so it is dropped as well.
            // A touch that began and ended inside one step is still told, enter then exit.
            auto it = pairs_.find(KeyOf(e.a, e.b));
            bool live = it != pairs_.end() && it->second.id == e.pairId;
            if (!live && !endedInStep_.count(e.pairId)) continue;
            if (pendingEnters_.erase(e.pairId) == 0) continue;
            Dispatch(e.kind, false, e.a, e.b, e.trigger, live ? &it->second : nullptr,
                     static_cast<SceneObject*>(e.bodyA.GetObject()), static_cast<SceneObject*>(e.bodyB.GetObject()));
        } else {
            bool announced = pendingEnters_.erase(e.pairId) == 0;
            if (!announced) continue;  // began and ended before anyone heard of it
            Dispatch(e.kind, false, e.a, e.b, e.trigger, nullptr, static_cast<SceneObject*>(e.bodyA.GetObject()),
                     static_cast<SceneObject*>(e.bodyB.GetObject()));
        }
    }
    events_.clear();
    endedInStep_.clear();
    flushing_ = false;
}

void PhysicsWorld::WorkOutHearing(Pair& p) {
    if (p.heardAt == Component::listsVersion()) return;
    p.heardA = Hears(p.a, BodyObject(p.a));
    p.heardB = Hears(p.b, BodyObject(p.b));
    p.heardAt = Component::listsVersion();
}

void PhysicsWorld::DispatchStays() {
    // Oldest pair first keeps runs repeatable whatever the hash order. Pairs nobody
    // hears (crates resting on plain ground) are left out before any callback runs.
    auto& items = stayItems_;
    items.clear();
    for (auto& [id, p] : order_) {
        WorkOutHearing(*p);
        if (p->heardA || p->heardB) items.emplace_back(id, p);
    }
    unsigned long long erasures = pairErasures_;
    for (auto [id, p] : items) {
        // A callback that ended pairs may have ended this one: look it up again.
        if (pairErasures_ != erasures) {
            auto live = order_.find(id);
            if (live == order_.end()) continue;
            p = live->second;
        }
        if (p->enteredStep == stepCount_) continue;
        Dispatch(EventKind::Enter, true, p->a, p->b, p->trigger, p, BodyObject(p->a), BodyObject(p->b));
    }
}

namespace {

// Contact points oriented for pair side `a` into `out`: normals point from b towards a.
void PointsFor(const std::vector<b2Contact*>& contacts, const Collider* a, std::vector<ContactPoint>& out) {
    out.clear();
    for (b2Contact* c : contacts) {
        if (!c->IsTouching()) continue;
        const b2Manifold* m = c->GetManifold();
        if (m->pointCount == 0) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B.
        float sign = ColliderOf(c->GetFixtureA()) == a ? -1.0f : 1.0f;
        for (int i = 0; i < m->pointCount; ++i)
            out.push_back({FromB2(wm.points[i]), FromB2(wm.normal) * sign, m->points[i].normalImpulse,
                           m->points[i].tangentImpulse});
    }
}

bool Active(const b2Body* b) { return b->IsAwake() && b->GetType() != b2_staticBody; }

}  // namespace

void PhysicsWorld::PointsOfPair(Pair& pair, const Collider* side, std::vector<ContactPoint>& out) {
    const auto& contacts = pair.contacts;
    bool resting = std::all_of(contacts.begin(), contacts.end(), [](const b2Contact* c) {
        return !Active(c->GetFixtureA()->GetBody()) && !Active(c->GetFixtureB()->GetBody());
    });
    if (!resting || contacts.empty()) {
        pair.pointsKeys.clear();
        PointsFor(contacts, side, out);
        return;
    }
    auto sameKey = [](const PointsKey& k, const b2Contact* c) {
        const b2Contact* m = c;
        return k.touching == m->IsTouching() &&
               std::memcmp(&k.manifold, const_cast<b2Contact*>(m)->GetManifold(), sizeof(b2Manifold)) == 0 &&
               std::memcmp(&k.poseA, &m->GetFixtureA()->GetBody()->GetTransform(), sizeof(b2Transform)) == 0 &&
               std::memcmp(&k.poseB, &m->GetFixtureB()->GetBody()->GetTransform(), sizeof(b2Transform)) == 0;
    };
    bool same = pair.pointsKeys.size() == contacts.size();
    for (size_t i = 0; same && i < contacts.size(); ++i) same = sameKey(pair.pointsKeys[i], contacts[i]);
    if (!same) {
        PointsFor(contacts, pair.a, pair.points);
        pair.pointsKeys.clear();
        for (const b2Contact* c : contacts)
            pair.pointsKeys.push_back({c->IsTouching(), *c->GetManifold(), c->GetFixtureA()->GetBody()->GetTransform(),
                                       c->GetFixtureB()->GetBody()->GetTransform()});
    }
    out.assign(pair.points.begin(), pair.points.end());
    if (side != pair.a)
        for (auto& p : out) p.normal = -p.normal;
}

namespace {

// The body a report names: the collider's own when its object is the body object.
Rigidbody* ReportedBody(const Collider* c, SceneObject* bodyObject) {
    if (!bodyObject) return nullptr;
    Rigidbody* rb = c->state->rigidbody;
    if (rb && rb->state->registered && rb->gameObject() == bodyObject) return rb;
    return bodyObject->GetComponent<Rigidbody>();
}

}  // namespace

void PhysicsWorld::Dispatch(EventKind kind, bool stay, Collider* a, Collider* b, bool trigger, Pair* pair,
                            SceneObject* bodyA, SceneObject* bodyB) {
    int phase = stay ? 1 : kind == EventKind::Enter ? 0 : 2;
    // A stay names the pair's own bodies: the pair's hearing, if still current, holds.
    if (stay) WorkOutHearing(*pair);
    bool hearA = stay ? pair->heardA : Hears(a, bodyA), hearB = stay ? pair->heardB : Hears(b, bodyB);
    if (!hearA && !hearB) return;  // plain ground against a plain crate: nobody to tell
    // When both sides hear, the first side's callbacks may destroy either collider.
    std::weak_ptr<void> lifeA, lifeB;
    if (hearA && hearB) lifeA = a->lifetime(), lifeB = b->lifetime();
    auto bothAlive = [&] { return !hearA || (!lifeA.expired() && !lifeB.expired()); };
    if (trigger) {
        if (hearA) SendTo(a, bodyA, b, phase, nullptr);
        if (hearB && bothAlive()) SendTo(b, bodyB, a, phase, nullptr);
        return;
    }
    // Both sides' reports are made before any callback runs: a callback may end the pair.
    // The outermost dispatch reuses the reports' contact storage from step to step.
    Collision localA, localB;
    bool outermost = reportsInUse_ == 0;
    Collision& forA = outermost ? reportA_ : localA;
    Collision& forB = outermost ? reportB_ : localB;
    ++reportsInUse_;
    struct Release {
        int& n;
        ~Release() { --n; }
    } release{reportsInUse_};
    // Contact points only for the sides that hear (most stays have one: a crate on plain
    // ground); the other side's are the same points with the normals turned round.
    if (!pair) forA.contacts.clear(), forB.contacts.clear();
    else if (hearA) PointsOfPair(*pair, a, forA.contacts);
    else PointsOfPair(*pair, b, forB.contacts);
    // An enter tells the speeds of the impact, not what the solver left.
    bool enter = !stay && kind == EventKind::Enter && pair;
    Vec2 va = enter ? pair->enterVelocityA : BodyVelocity(a), vb = enter ? pair->enterVelocityB : BodyVelocity(b);
    forA.collider = b;
    forA.otherCollider = a;
    forA.gameObject = b->gameObject();
    forA.rigidbody = ReportedBody(b, bodyB);
    forA.relativeVelocity = vb - va;
    forB.collider = a;
    forB.otherCollider = b;
    forB.gameObject = a->gameObject();
    forB.rigidbody = ReportedBody(a, bodyA);
    forB.relativeVelocity = va - vb;
    if (pair && hearA && hearB) {
        forB.contacts.assign(forA.contacts.begin(), forA.contacts.end());
        for (auto& p : forB.contacts) p.normal = -p.normal;
    }
    if (hearA) SendTo(a, bodyA, b, phase, &forA);
    if (hearB && bothAlive()) SendTo(b, bodyB, a, phase, &forB);
}

namespace {

// Contacts are for behaviours: engine components never listen.
bool Listens(const SceneObject* o) {
    if (!o) return false;
    for (auto& c : o->components())
        if (dynamic_cast<const Behaviour*>(c.get())) return true;
    return false;
}

void Call(Component& comp, int phase, Collider* other, const Collision* collision) {
    if (collision) {
        if (phase == 0) comp.OnCollisionEnter2D(*collision);
        else if (phase == 1) comp.OnCollisionStay2D(*collision);
        else comp.OnCollisionExit2D(*collision);
    } else {
        if (phase == 0) comp.OnTriggerEnter2D(other);
        else if (phase == 1) comp.OnTriggerStay2D(other);
        else comp.OnTriggerExit2D(other);
    }
}

unsigned char DeafBit(int phase, bool collision) {
    static constexpr unsigned char kBits[2][3] = {
        {Component::kDeafTriggerEnter, Component::kDeafTriggerStay, Component::kDeafTriggerExit},
        {Component::kDeafCollisionEnter, Component::kDeafCollisionStay, Component::kDeafCollisionExit}};
    return kBits[collision][phase];
}

// Every component of an active object hears it; the list may grow while we call. A
// component whose callback is the empty default is passed over (calling it does nothing).
void CallAll(SceneObject* o, int phase, Collider* other, const Collision* collision) {
    if (!o || o->IsDestroyed()) return;
    unsigned char deaf = DeafBit(phase, collision != nullptr);
    auto life = o->lifetime();
    for (size_t i = 0; i < o->components().size(); ++i) {
        if (life.expired()) return;
        Component* c = o->components()[i].get();
        if (c->DeafTo(deaf)) continue;
        if (!o->activeInHierarchy()) return;
        if (!c->IsDestroyed()) Call(*c, phase, other, collision);
    }
}

}  // namespace

void PhysicsWorld::SendTo(Collider* self, SceneObject* bodyObject, Collider* other, int phase, const Collision* collision) {
    SceneObject* own = self->gameObject();
    CallAll(own, phase, other, collision);
    if (bodyObject && bodyObject != own) CallAll(bodyObject, phase, other, collision);
}

}  // namespace eng
