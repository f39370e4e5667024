// Faces of the ball: neutral in a level, a random face cycle on the menu ball, sad on
// a panel ball, using the shipped ball template and its animator.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/data/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Store.h"
#include "player/PlayerAnimatorManager.h"

namespace {

const char* kFaces[] = {"isOkey", "isSquint", "isSuprised", "isCherry", "isSad"};

class FacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Store::Open("");
        eng::Engine::Get().ResetWorld();
        eng::Random::SetSeed(3);
    }
    void TearDown() override { eng::Engine::Get().ResetWorld(); }
    // A copy of the shipped ball with its look and faces but no controller, health or body.
    PlayerAnimatorManager* Ball(int buildIndex) {
        eng::Scene::Current().buildIndex = buildIndex;
        auto copy = eng::CloneObjectTree(eng::Prefabs::Require("prefabs/balls/Pellino.json"));
        EXPECT_GE(copy->StripComponents({"Player", "PlayerHealth", "Rigidbody", "CircleCollider"}), 4);
        eng::SceneObject* o = eng::Scene::Current().Adopt(std::move(copy), nullptr);
        animator = o->GetComponent<eng::Animator>();
        EXPECT_EQ(o->GetComponentByName("Player"), nullptr);
        return o->GetComponent<PlayerAnimatorManager>();
    }
    int FacesOn() {
        int n = 0;
        for (const char* f : kFaces) n += animator->GetBool(f);
        return n;
    }
    std::string Face() {
        for (const char* f : kFaces)
            if (animator->GetBool(f)) return f;
        return "neutral";
    }
    void Seconds(double s) {
        for (int i = 0; i < int(s * 60); ++i) eng::Engine::Get().Frame(1.0 / 60.0);
    }
    eng::Animator* animator = nullptr;
};

TEST_F(FacesTest, LevelBallStartsNeutral) {
    Ball(3);
    animator->SetBool("isCherry", true);  // left over from a template default
    Seconds(0.1);
    EXPECT_EQ(FacesOn(), 0);
    Seconds(10);
    EXPECT_EQ(FacesOn(), 0);
}

TEST_F(FacesTest, MenuBallChangesFaceEveryFourToSixSecondsUntilMadeSad) {
    PlayerAnimatorManager* faces = Ball(0);
    Seconds(0.05);
    // Watch a minute of the cycle: one face at a time, and each shown for 4-6 s (8-12 s
    // when a neutral draw repeats its wait, or longer when a draw repeats a face).
    std::string last = Face();
    double since = 0, shortest = 1e9;
    int changes = 0;
    for (int f = 0; f < 60 * 60; ++f) {
        eng::Engine::Get().Frame(1.0 / 60.0);
        since += 1.0 / 60.0;
        EXPECT_LE(FacesOn(), 1);
        if (Face() != last) {
            shortest = std::min(shortest, since);
            since = 0;
            last = Face();
            ++changes;
        }
    }
    EXPECT_GE(changes, 4);
    EXPECT_GE(shortest, 4.0 - 1e-6);

    faces->UpdateAnimSad();
    Seconds(15);
    EXPECT_EQ(Face(), "isSad");
    EXPECT_EQ(FacesOn(), 1);
}

}  // namespace
