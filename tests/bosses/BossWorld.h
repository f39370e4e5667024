// A walled pit with the frog and a live ball, stepped at 60 frames a second: the frog's
// skeleton and its attacks are watched frame by frame.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "bosses/LevelBoss.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

class BossWorld : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Store::Open("");
        eng::Engine::Get().ResetWorld();
        eng::Physics::ResetLayerMatrix();
    }
    void TearDown() override { eng::Engine::Get().ResetWorld(); }

    // The pit; the ball, when asked for, stands at `ballAt`.
    void Load(bool withBall = true, eng::Vec2 ballAt = {-6, 0.5f}) {
        eng::SceneManager::LoadSceneFileNow(std::string(ROLLIVAN_FIXTURE_DIR) + "/bosses/frog_pit.json", 14);
        if (withBall) SpawnBall(ballAt);
        Frames(1);
        frog = eng::FindObjectOfType<LevelBoss>();
        ASSERT_NE(frog, nullptr);
    }
    void SpawnBall(eng::Vec2 at) {
        eng::SceneObject* b = eng::Scene::Current().Instantiate("prefabs/balls/Pellino.json", eng::Vec3(at, 0), 0);
        ASSERT_NE(b, nullptr);
        if (auto* p = b->GetComponent<Player>()) p->setEnabled(true);
        if (auto* h = b->GetComponent<PlayerHealth>()) {
            h->setEnabled(true);
            h->HealthDamageTimer = 0;  // hits count from the first frame
        }
        if (auto* rb = b->GetComponent<eng::Rigidbody>()) {
            rb->setBodyType(eng::BodyType::Dynamic);
            rb->setSimulated(true);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    // Steps until pred holds; false after `seconds`.
    template <class F>
    bool Within(double seconds, F pred) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    // A stunned frog, `left` seconds of stun to go.
    void Stun(float left) {
        frog->isWalk = false;
        frog->isStoneAttack = false;
        frog->isConfused = true;
        frog->hamleTimer = left;
    }
    float FrogX() const { return frog->transform()->position().x; }

    LevelBoss* frog = nullptr;
};
