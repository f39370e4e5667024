// A fresh world for each engine test, stepped at a fixed 60 frames a second.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Engine::Get().ResetWorld(); }
    void TearDown() override { eng::Engine::Get().ResetWorld(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(1.0 / 60.0);
    }
    eng::Scene& scene() { return eng::Scene::Current(); }
};
