// A fixture level for the enemy tests: a long floor on layer 8 and the progress object,
// with helpers to place templates, step seconds and read what happened.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerBilgiler.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"
#include "engine/core/Time.h"

// Gives each test an emptied world and moves it forward by hand, in frames of a fixed 1/60 s.
// SetUp clears the world and the layer matrix, Load brings in a scene and steps one frame, and a
// test then spawns templates and lets time pass. A test with several cases calls SetUp again
// before each one, so pointers from the case before must not be used after it.
class EnemyWorld : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Store::Open("");
        eng::Engine::Get().ResetWorld();
        eng::Physics::ResetLayerMatrix();
    }
    void TearDown() override { eng::Engine::Get().ResetWorld(); }

    void Load(const std::string& fixture) {
        eng::SceneManager::LoadSceneFileNow(std::string(ROLLIVAN_FIXTURE_DIR) + "/" + fixture, 1);
        Frames(1);
    }
    eng::SceneObject* Spawn(const std::string& prefab, eng::Vec2 at) {
        return eng::Scene::Current().Instantiate(prefab, eng::Vec3(at, 0), 0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(1.0 / 60.0);
    }
    // Rounds to the nearest whole frame, so 0.45 s is 27 frames.
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    double Now() const { return eng::Time::time(); }
    // -1 means no progress object, which keeps it apart from zero coins.
    int Coins() const { return PlayerBilgiler::playerbilgisi ? PlayerBilgiler::playerbilgisi->bolumdetoplanancoin : -1; }
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (auto& o : eng::Scene::Current().objects())
            if (o->name == name && !o->destroyQueued()) ++n;
        return n;
    }
};
