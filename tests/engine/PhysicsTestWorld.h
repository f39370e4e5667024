// A fresh physics world per test, stepped one fixed step (0.02 s) per frame, with
// helpers to build bodies and a component that records the contacts it hears.
#pragma once
#include <string>
#include <vector>

#include "engine/TestWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

// Writes "<object>:<event>:<other object>" lines into a shared log.
class ContactLog : public eng::Behaviour {
    ROLLIVAN_COMPONENT(ContactLog)
public:
    std::vector<std::string>* log = nullptr;
    std::vector<eng::Collision> collisions;  // every solid report heard, in order
    void Note(const char* what, eng::Collider* other) {
        if (log) log->push_back(gameObject()->name + ":" + what + ":" + (other ? other->gameObject()->name : "?"));
    }
    void OnCollisionEnter2D(const eng::Collision& c) override { Note("enter", c.collider), collisions.push_back(c); }
    void OnCollisionStay2D(const eng::Collision& c) override { Note("stay", c.collider), collisions.push_back(c); }
    void OnCollisionExit2D(const eng::Collision& c) override { Note("exit", c.collider), collisions.push_back(c); }
    void OnTriggerEnter2D(eng::Collider* o) override { Note("tenter", o); }
    void OnTriggerStay2D(eng::Collider* o) override { Note("tstay", o); }
    void OnTriggerExit2D(eng::Collider* o) override { Note("texit", o); }
};

class PhysicsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        eng::PhysicsSystem::Install();
        eng::Physics::ResetLayerMatrix();
        eng::Physics::gravity = {0, -9.81f};
    }
    // One physics step per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(0.02);
    }
    eng::SceneObject* Object(const std::string& name, eng::Vec2 pos, eng::Transform* parent = nullptr) {
        eng::SceneObject* o = scene().CreateObject(name, parent);
        o->transform().setPosition(pos);
        return o;
    }
    // A box collider; with a body type it gets a Rigidbody too.
    eng::SceneObject* Box(const std::string& name, eng::Vec2 pos, eng::Vec2 size, const eng::BodyType* type = nullptr) {
        eng::SceneObject* o = Object(name, pos);
        if (type) o->AddComponent<eng::Rigidbody>()->bodyType = *type;
        o->AddComponent<eng::BoxCollider>()->size = size;
        return o;
    }
    eng::SceneObject* Ground(eng::Vec2 pos = {0, -0.5f}, eng::Vec2 size = {40, 1}) { return Box("Ground", pos, size); }
    eng::SceneObject* Ball(const std::string& name, eng::Vec2 pos, float radius = 0.5f) {
        eng::SceneObject* o = Object(name, pos);
        o->AddComponent<eng::Rigidbody>();
        o->AddComponent<eng::CircleCollider>()->radius = radius;
        return o;
    }
    ContactLog* Listen(eng::SceneObject* o) {
        auto* l = o->AddComponent<ContactLog>();
        l->log = &log;
        return l;
    }
    int Count(const std::string& line) const { return int(std::count(log.begin(), log.end(), line)); }
    std::vector<std::string> log;
};
