// A shipped level played in this process: the real map, the level's base scene and every
// template as they ship, with the engine's systems wired in as the game wires them. The
// helpers press keys, click buttons where they sit on screen and wear the ball down.
#pragma once
#include <string>

#include "FlowWorld.h"
#include "core/AppSystems.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "player/PlayerHealth.h"

class ShippedLevel : public FlowWorld {
protected:
    static void SetUpTestSuite() {
        static bool installed = false;
        static GameWindow window;
        if (!installed) installed = InstallSystems(true, 320, 180, false, window);
        ASSERT_TRUE(installed);
    }
    void TearDown() override {
        eng::Input::ReleaseAll(&keys);
        eng::Time::setTimeScale(1);
        FlowWorld::TearDown();
    }

    // Loads scene `buildIndex` (0 the main menu, N level N) and runs its first frame.
    void Load(int buildIndex) {
        eng::SceneManager::LoadSceneNow(buildIndex);
        Frames(1);
    }
    template <class F>
    bool FramesUntil(F pred, double seconds) {
        for (int i = 0; i < int(seconds * 60) && !pred(); ++i) Frames(1);
        return pred();
    }
    // Runs frames for `seconds` of real (unscaled) time, paused or not.
    void RealFor(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) Frames(1);
    }

    void TapKey(int code) {
        eng::Input::TapKey(&keys, code);
        Frames(1);
    }
    void Hold(int code, bool down) {
        if (down) eng::Input::PressKey(&keys, code);
        else eng::Input::ReleaseKey(&keys, code);
    }

    // The object at a path below a named root object of the scene ("ExitDoor/CompleteCanvas/...").
    eng::SceneObject* At(const std::string& path) {
        size_t slash = path.find('/');
        eng::SceneObject* root = scene().Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        eng::Transform* t = root->transform().Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }

    // A finger press and release on the middle of an interface element, as a player taps it.
    void Tap(eng::SceneObject* element) {
        ASSERT_NE(element, nullptr);
        auto* rect = element->GetComponent<eng::RectTransform>();
        ASSERT_NE(rect, nullptr);
        eng::Vec2 c[4];
        rect->GetScreenCorners(c);
        eng::Vec2 middle = (c[0] + c[2]) * 0.5f;
        eng::UISystem::Get().PointerDown(0, middle);
        eng::UISystem::Get().PointerUp(0, middle);
        Frames(1);
    }

    // Hits the ball until its hearts are gone (each hit waits out the ball's short guard).
    void WearDownBall() {
        for (int i = 0; i < 3; ++i) {
            PlayerHealth* h = PlayerHealth::playerHealth;
            ASSERT_NE(h, nullptr);
            h->HealthDamageTimer = 0;
            h->HealthDamage();
            Frames(3);
        }
    }

    eng::InputFeed keys;
};
