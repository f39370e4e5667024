// The store and other low-level code ask for a scene change through this hook; the
// loading screen, which runs every transition, answers it. Keeps src/core free of
// the level flow's classes.
#pragma once
#include <functional>

class SceneLoadRequest {
public:
    static void SetHandler(std::function<void(int buildIndex)> h) { Handler() = std::move(h); }
    static void ClearHandler() { Handler() = nullptr; }
    // False when nothing can run the transition (no loading screen in the game).
    static bool Load(int buildIndex) {
        if (!Handler()) return false;
        Handler()(buildIndex);
        return true;
    }

private:
    static std::function<void(int)>& Handler() {
        static std::function<void(int)> h;
        return h;
    }
};
