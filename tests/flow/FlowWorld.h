// A fresh world for the level-flow tests: an in-memory store, clean flow singletons and
// an assets folder whose scene list the test chooses (the real art, templates and sounds
// are linked in beside it).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/RunReport.h"
#include "engine/data/Assets.h"
#include "engine/core/Engine.h"
#include "engine/data/Prefabs.h"
#include "engine/core/Scene.h"
#include "engine/data/Store.h"
#include "engine/core/Time.h"

class FlowWorld : public ::testing::Test {
protected:
    void SetUp() override {
        realRoot_ = eng::Assets::Root();
        eng::Engine::Get().ResetWorld();
        eng::Store::Open("");
        RunReport::Get() = RunReport{};
    }
    void TearDown() override {
        eng::Engine::Get().ResetWorld();
        if (!tempRoot_.empty()) {
            eng::Assets::SetRoot(realRoot_);
            eng::Prefabs::ClearCache();
            std::filesystem::remove_all(tempRoot_);
        }
    }

    // Frames at 60 a second, the headless pace.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(1.0 / 60.0);
    }
    // Runs frames until `seconds` of game time have passed since the call.
    void RunFor(double seconds) {
        double end = eng::Time::time() + seconds - 1e-9;
        while (eng::Time::time() < end) Frames(1);
    }
    eng::Scene& scene() { return eng::Scene::Current(); }

    // Serves assets from a temporary folder: the real folders linked, plus the given
    // levels as scene files scenes/levelNN.json (so the scene count is levels + 1).
    void UseLevels(int levels, const std::string& levelBody = R"({"objects": []})") {
        namespace fs = std::filesystem;
        tempRoot_ = fs::temp_directory_path() / ("rollivan-flow-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(tempRoot_);
        fs::create_directories(tempRoot_ / "scenes");
        for (auto& entry : fs::directory_iterator(realRoot_)) {
            std::string name = entry.path().filename().string();
            if (name == "scenes" || name == "levels") continue;
            fs::create_directory_symlink(entry.path(), tempRoot_ / name);
        }
        std::ofstream(tempRoot_ / "scenes" / "menu.json") << R"({"objects": []})";
        for (int i = 1; i <= levels; ++i) {
            char file[32];
            std::snprintf(file, sizeof file, "level%02d.json", i);
            std::ofstream(tempRoot_ / "scenes" / file) << levelBody;
        }
        eng::Assets::SetRoot(tempRoot_.string());
        eng::Prefabs::ClearCache();
    }
    std::string tempRoot() const { return tempRoot_.string(); }

private:
    std::string realRoot_;
    std::filesystem::path tempRoot_;
};
