// Plays a fixture level in this process, headless at 60 frames a second, with a fresh
// save file, so tests can steer the ball and read its fields frame by frame.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/AppSystems.h"
#include "core/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"
#include "engine/core/Time.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

inline std::string FixturePath(const std::string& name) { return std::string(ROLLIVAN_FIXTURE_DIR) + "/" + name; }

// Presses keys and moves the axis like a player would.
struct TestPad : eng::InputFeed {
    void Axis(float a) { eng::Input::SetAxis(this, "Horizontal", a); }
    void Press(int code) { eng::Input::PressKey(this, code); }
    void Release(int code) { eng::Input::ReleaseKey(this, code); }
};

class BallWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool installed = false;
        static GameWindow window;
        if (!installed) installed = InstallSystems(true, 320, 180, false, window);
        ASSERT_TRUE(installed);
    }

    void SetUp() override {
        eng::Engine::Get().ResetWorld();
        RunReport::Get() = RunReport{};
        store_ = (std::filesystem::temp_directory_path() / ("ball-test-" + std::to_string(::getpid()) + ".db")).string();
        std::filesystem::remove(store_);
        std::filesystem::remove(store_ + "-wal");
        eng::Store::Open(store_);
    }

    void TearDown() override {
        pad.Axis(0);
        eng::Input::ReleaseAll(&pad);
        eng::Engine::Get().ResetWorld();
    }

    // Loads a fixture map as the given build index (-1: its "level" property).
    void Load(const std::string& fixture, int buildIndex = -1) {
        eng::SceneManager::LoadSceneFileNow(FixturePath(fixture), buildIndex);
        Frames(1);  // the ball wakes and starts
        ASSERT_NE(Player::player, nullptr);
        ASSERT_NE(PlayerHealth::playerHealth, nullptr);
    }

    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(dt);
    }
    // Steps until the game clock reaches t seconds.
    void Until(double t) {
        while (eng::Time::time() + 1e-9 < t) Frames(1);
    }
    // Steps until pred holds; false after maxFrames.
    template <class F>
    bool FramesUntil(F pred, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }

    Player& ball() { return *Player::player; }
    PlayerHealth& health() { return *PlayerHealth::playerHealth; }
    eng::Rigidbody& body() { return *ball().Rb; }
    eng::Vec2 ballPos() { return ball().transform()->position().xy(); }
    // Lets the ball settle on the ground after the drop from its start point.
    void Settle() {
        ASSERT_TRUE(FramesUntil([&] { return ball().grounded() && std::abs(body().velocity().y) < 0.05f; }, 240));
    }

    TestPad pad;
    std::string store_;
};
